"""The level designer: writes content/levels/skewpoise1.txt, skewpoise2.txt and skewpoise3.txt.

Every game gets a plan of points and bodies per level, worked out so that its level maxima add up to
its end screen maximum, its unlock thresholds come in reach pack by pack, and its body count is what
the game's facts say. The three quoted texts and the levels made by hand (handmade.py) stand as they
are; the others are composed by compose.py from the site kinds of library.py (structures on
terrain, each with the move that clears it) to meet their share of the plan exactly, and played in
the game: each keeps a drawing whose intended solution strikes, that rests untouched and that the
naive players do not strike. The generated levels' intended solutions are stored in
content/solutions/ and the designer's records of every level in content/levels/notes/.
Everything is seeded by game and level, so a rerun writes the same files.

Usage: design.py [-jN] [GAME ...] [OUTPUT_DIR]   (needs a built game, see levels.py)
"""

import math
import random
import sys

import levelkit as kit
import levelquality

GAP = 0.0125  # laid this far apart, blocks rest where the contact skins of the physics put them
# Three levels adjust one kind of block right after loading: each must hold one such block where
# the player meets it, on the playfield.
ADJUSTED = {(1, 39): 75, (2, 37): 20, (3, 38): 46}


class Entry:
    def __init__(self, body_id, x, y, angle=0.0, scale=None, width=None, height=None, speed=None, role="start"):
        self.id, self.x, self.y, self.angle = body_id, x, y, angle
        self.scale, self.width, self.height, self.speed, self.role = scale, width, height, speed, role
        self.force, self.text, self.keep, self.cap = 0.0, None, False, False
        self.zone, self.pedestal = None, False  # the structure it belongs to; a fulcrum under a board

    def half(self):
        b = kit.Body(self.id, self.x, self.y, self.angle, self.scale, self.width, self.height)
        return b.extent()


# ---- curriculum ---------------------------------------------------------------------------------

BASIC = {
    1: [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 19, 20, 21, 22, 23, 24, 29, 30, 31, 32, 33,
        37, 38, 39, 40, 43, 61],
    2: [1, 2, 3, 4, 5, 7, 8, 9, 10, 12, 13, 15, 16, 19, 20, 21, 22, 23, 24, 29, 30, 31, 33, 37, 38, 39, 40, 42,
        43, 64],
    3: [1, 2, 3, 4, 5, 10, 11, 12, 15, 16, 18, 19, 20, 21, 22, 23, 24, 29, 30, 31, 33, 37, 39, 40, 42, 43, 61],
}
EASY = {1: [1, 2, 3, 4, 5, 9, 10, 13, 19, 20, 21, 22, 23, 24, 30], 2: [1, 2, 3, 4, 5, 9, 10, 13, 19, 20, 21, 22, 23,
        24, 30], 3: [1, 2, 3, 4, 5, 10, 19, 20, 21, 22, 23, 24, 30]}

# mechanic: (ids it brings, level where it starts) per game; the level is its tip's level where one exists.
MECHANICS = {
    1: {"gravity": ({66, 67, 68, 69, 70, 71}, 3), "heavy": ({46, 47, 48, 49}, 4), "helium": (kit.HELIUM, 8),
        "bomb": ({79}, 10), "glass": ({72, 73, 74, 75, 76}, 11), "hinge": ({58, 65}, 25), "hammer": ({80}, 52)},
    2: {"bomb": ({79}, 3), "glass": ({72, 73, 74, 75, 76}, 6), "cart": ({83, 84}, 9), "helium": (kit.HELIUM, 12),
        "gravity": ({67, 68, 69, 71}, 15), "field": ({81, 82}, 18), "heavy": ({46, 47, 48, 49}, 20),
        "hammer": ({80}, 24), "motorhinge": ({87, 88, 90}, 27), "wheel": ({91}, 30), "motorcart": ({85, 86}, 33)},
    3: {"flame": ({94, 95, 96}, 2), "ice": ({98}, 4), "gravitypiece": ({92}, 6), "bomb": ({79}, 9),
        "blackhole": ({93}, 12), "helium": ({52, 55}, 15), "heavy": ({46, 47, 48, 49}, 16),
        "hammer": ({80, 72, 73, 74, 75, 76}, 18), "gravity": ({66, 67, 68, 71}, 21), "motorcart": ({85, 86}, 24),
        "wheel": ({91}, 27)},
}


def mechanics_open(game, level):
    return [m for m, (_, start) in MECHANICS[game].items() if start <= level]


# ---- plan of points and bodies --------------------------------------------------------------------

def spread(total, weights, low=None, high=None, fixed=None):
    """Whole numbers proportional to weights that add up to total; fixed entries keep their value."""
    fixed = fixed or {}
    free = [i for i in range(len(weights)) if i not in fixed]
    rest = total - sum(fixed.values())
    wsum = sum(weights[i] for i in free)
    raw = {i: rest * weights[i] / wsum for i in free}
    values = {i: int(math.floor(raw[i])) for i in free}
    if low is not None:
        values = {i: max(low, min(high, v)) for i, v in values.items()}
    order = sorted(free, key=lambda i: raw[i] - math.floor(raw[i]), reverse=True)
    k = 0
    while sum(values.values()) != rest:
        i = order[k % len(order)]
        step = 1 if sum(values.values()) < rest else -1
        if low is None or low <= values[i] + step <= high:
            values[i] += step
        k += 1
    out = [0] * len(weights)
    for i in free:
        out[i] = values[i]
    for i, v in fixed.items():
        out[i] = v
    return out


def plan(game, quoted):
    """Target maximum points and body count of every level of a game."""
    facts = kit.GAMES[game]
    n = facts.levels
    packs = n // 3
    rng = random.Random(f"plan{game}")
    # Points: each pack carries its share of the climb to the next threshold, the final stretch
    # included, so that the maxima of the packs played so far always lie a fair way above the next
    # threshold.
    limits = facts.limits
    climbs = [limits[p + 1] - limits[p] for p in range(packs)]
    pack_weights = [c + 6 for c in climbs]
    fixed_points = {lvl: kit.level_points(kit.read_level(game, t)) for lvl, t in quoted.items()}
    level_weights = []
    for lvl in range(n):
        pack, pos = divmod(lvl, 3)
        level_weights.append(pack_weights[pack] * (0.86, 1.0, 1.14)[pos])
    points = spread(facts.maximum, level_weights, 14, 62, fixed_points)
    # Bodies: in step with the points (most bodies carry points), with a little noise.
    low, high = facts.bodies
    fixed_bodies = {lvl: len(kit.read_level(game, t)) for lvl, t in quoted.items()}
    body_weights = [max(1.0, (points[lvl] - kit.STRIKE_BONUS) * rng.uniform(0.93, 1.07)) for lvl in range(n)]
    bodies = spread(facts.total, body_weights, low + 1, high - 1, fixed_bodies)
    # The range's ends occur: the smallest on an early breather, the largest late in the game.
    free = [i for i in range(n) if i not in quoted]
    ends = []
    if low not in bodies:
        i = min(free[:6], key=lambda i: bodies[i])
        bodies[free[-5]] += bodies[i] - low
        bodies[i] = low
        ends.append((i, (low - 5) // 2))
    if high not in bodies:
        j = max(free[-9:], key=lambda i: bodies[i])
        k = [i for i in free[-24:] if i != j and bodies[i] > low + 4]
        diff = high - bodies[j]
        bodies[j] = high
        while diff > 0:
            for i in k:
                if diff and bodies[i] > low + 3:
                    bodies[i] -= 1
                    diff -= 1
        ends.append((j, -4))
    # A level at an end of the range gets the points its bodies can carry: few starting blocks on
    # the smallest, much terrain on the largest (points = bonus + bodies + blocks beyond the
    # terrain); the points it gives up or takes go to the free levels before it.
    for i, beyond in ends:
        diff = points[i] - (kit.STRIKE_BONUS + bodies[i] + beyond)
        points[i] -= diff
        before = [l for l in reversed(free) if l < i] or [l for l in free if l != i]
        step = 1 if diff > 0 else -1
        while diff:
            for l in before:
                if diff and 14 <= points[l] + step <= 62:
                    points[l] += step
                    diff -= step
    # The blocks beyond the terrain (points - bonus - bodies) are what the sites must carry: they
    # are shared among the free levels in step with their bodies (a level with more bodies has room
    # for more blocks and for the shapes that knock them), the ends of the range as set above; the
    # game's total stays, and so does every pack's threshold.
    ends_at = {i for i, _ in ends}
    share = [l for l in free if l not in ends_at]
    total = sum(points[l] - kit.STRIKE_BONUS - bodies[l] for l in share)
    weights = [max(1.0, bodies[l] - 4.0) for l in share]
    even = spread(total, weights)
    trial = list(points)
    for l, d in zip(share, even):
        trial[l] = kit.STRIKE_BONUS + bodies[l] + d
    if all(sum(trial[:3 * p]) >= facts.limits[p] for p in range(1, len(facts.limits))) and \
            all(14 <= trial[l] <= 62 for l in share):
        points = trial
    # what a level still cannot carry (more blocks beyond the terrain than its bodies leave shapes
    # for: three sites on four pieces of terrain want three shapes) goes to the nearest free level
    # that has room, an earlier one first; a later one only while every pack's threshold still holds
    def surplus(l):
        return points[l] - kit.STRIKE_BONUS - bodies[l] - (bodies[l] - 11)

    def may_move(l, k):
        return k < l or all(sum(points[:3 * p]) - 1 >= facts.limits[p]
                            for p in range(1, len(facts.limits)) if l < 3 * p <= k)
    for l in share:
        while surplus(l) > 0:
            takers = sorted((k for k in share if k != l and surplus(k) < -1 and points[k] < 62 and may_move(l, k)),
                            key=lambda k: (abs(k - l), k > l))
            if not takers:
                break
            points[l] -= 1
            points[takers[0]] += 1
    return points, bodies


# ---- building -------------------------------------------------------------------------------------

class Builder:
    def __init__(self, game, level, rng, pool):
        self.game, self.level, self.rng, self.pool = game, level, rng, pool
        self.entries = []
        self.kinds = []  # the structures built, as a designer would name them

    def add(self, *args, **kw):
        e = Entry(*args, **kw)
        e.zone = self.zone
        self.entries.append(e)
        return e

    def platform(self, x, top, width, thickness=0.35):
        return self.add(28, x, top - thickness / 2, width=width, height=thickness, role="scenery")

    def count(self, role):
        return sum(1 for e in self.entries if e.role == role)

    # A block laid on a support whose top is at `top`, centred at x.
    def lay(self, body_id, x, top, angle=0.0, scale=None, width=None, height=None, role="start"):
        e = Entry(body_id, x, 0, angle, scale, width, height, role=role)
        e.zone = self.zone
        _, hh = e.half()
        e.y = top + hh + GAP
        self.entries.append(e)
        return e

    def top_of(self, e):
        return e.y + e.half()[1]


def circle_scale(rng):
    return round(rng.uniform(22, 34), 1)


# ---- placing the container ------------------------------------------------------------------------

def place_container(b, waiting, reserved=()):
    """The waiting shapes side by side in the container band, around shapes already placed there."""
    for e in [e for e in b.entries if e.role == "shape" and e not in reserved]:
        b.entries.remove(e)
    items, big = [], []
    for i in waiting:
        s = circle_scale(b.rng) if i in kit.SCALE_IDS and i not in kit.FIXED_RADIUS else None
        w, h = kit.size(i, s)
        if i in kit.FIXED_RADIUS and h > 1.25:
            big.append((i, w, h))  # a large item stands across both rows
            continue
        items.append((i, s, w, h) if h <= 1.25 else (i, s, h, w))
    x = min([6.3] + [e.x - e.half()[0] - 0.2 for e in reserved if e.half()[1] > 0.7])
    for i, w, h in big:
        e = Entry(i, x - w / 2, 3.95, role="shape")
        b.entries.append(e)
        reserved = list(reserved) + [e]
        x -= w + 0.2

    def taken_in(y):
        return sorted((e.x - e.half()[0], e.x + e.half()[0]) for e in reserved
                      if abs(e.y - y) < 0.6 or e.half()[1] > 0.7)
    taken = taken_in(3.5)
    rows = [(3.5, 1.25), (4.62, 0.9)]  # centre and tallest shape of each row
    lines = {y: [] for y, _ in rows}
    used = {y: 0.0 for y, _ in rows}
    free_width = 12.6 - sum(hi - lo + 0.3 for lo, hi in taken)
    for t in items:
        for y, tall in rows:
            room = free_width if y == 3.5 else 12.6 - sum(hi - lo + 0.3 for lo, hi in taken_in(y))
            if t[3] <= tall and used[y] + t[2] + 0.25 <= room:
                lines[y].append(t)
                used[y] += t[2] + 0.25
                break
        else:
            return False
    for y, line in lines.items():
        if not line:
            continue
        blocked = taken_in(y)
        gap = min(0.6, (12.6 - sum(hi - lo + 0.3 for lo, hi in blocked) - sum(t[2] for t in line)) / len(line))
        x = -6.3
        for i, s, w, h in line:
            while True:
                lo, hi = x, x + w
                hit = [bl for bl in blocked if lo < bl[1] + 0.15 and bl[0] - 0.15 < hi]
                if not hit:
                    break
                x = max(bl[1] for bl in hit) + 0.15
            tall = kit.size(i, s)[1] > 1.25
            b.add(i, x + w / 2, y, angle=90.0 if tall else 0.0, scale=s, role="shape")
            x += w + gap
        if x - gap > 6.31:
            return False
    return True


# ---- writing texts --------------------------------------------------------------------------------

def fmt(value, digits):
    text = f"{value:.{digits}f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def entry_text(dialect, e, digits):
    if e.text:
        return e.text
    out = [str(e.id)]
    if dialect.counts:
        out.append("1")
    X, Y = fmt(dialect.text_x(e.x), digits), fmt(dialect.text_y(e.y), digits)
    A = fmt(-math.radians(e.angle), digits) if e.angle else "0"
    if e.id == 27:
        return " ".join(out + [fmt(e.scale, 3), X, Y])
    if e.id in kit.BOX_IDS:
        out += [X, Y, fmt(e.width / kit.SIZE_PER_TEXT, digits), fmt(e.height / kit.SIZE_PER_TEXT, digits), A]
        if e.id == 82:
            out.append(fmt(e.force, 3))
    else:
        if e.id in kit.SCALE_IDS:
            out.append(fmt(e.scale if e.scale is not None else 20, 3))
        out += [X, Y, A]
    if e.speed is not None:
        out += ["SPEED", fmt(-e.speed, 3)]
    return " ".join(out)


def level_text(game, level, entries, digits=4):
    dialect = kit.Dialect(game)
    body = " ".join(entry_text(dialect, e, digits) for e in entries)
    return kit.GAMES[game].header_of(level) + " 1001 0 " + body + " 1000 1.5"


# The first level of each game opens with the bodies its beginning names, written as it names them.
FIRST_OPENING = {
    1: ["20 32.00000000000003 5.5 -9.9 0", "10 11.25 -9.95 0", "19 -0.5 -10.05 0"],
    2: ["13 7.866666666666666 -8 -2.356194490192345"],
    3: ["20 1 37.09999999999997 -12.666666666666666 -8.264583333333334 0"],
}


def opening_entries(game):
    out = []
    for text in FIRST_OPENING[game]:
        body = kit.read_level(game, kit.GAMES[game].header + " 1001 0 " + text + " 1000 1.5")[0]
        e = Entry(body.id, body.x, body.y, body.angle, scale=body.scale, role="shape")
        e.text = text
        out.append(e)
    return out


# ---- one level, one game --------------------------------------------------------------------------


BUILT = {}  # game -> {level: (kinds, verdict)} of the last build


# A site kind's mechanic in the designer's words of the records.
SITE_WORDS = {"bomb": "erase bomb", "hammer": "hammer", "fire": "flame on wood", "ice": "flame on ice",
              "flying shapes": "gravity shapes", "gravity change": "gravity change piece",
              "propeller": "hinged propellers", "lever": "lever", "knock": "dropping shapes", "aim": "dropping shapes",
              "glass": "glass"}

SENTENCES = {
    "tower on a post": "topple the tower off its post with a knock on its top's edge",
    "capped column": "knock the cap off the uprights on the narrow post",
    "board on a rock": "drop a weight on one end of the board balanced on the rock",
    "block on a brink": "knock the stack at the rock's brink outwards, over the edge",
    "sunk block": "the erase bomb takes the block sunk in rock",
    "upturned notch": "turn the sunk block's gravity round so that it falls out upwards",
    "plank bridge": "bomb the plank bridge so that its load drops into the pit",
    "glass bridge": "break the glass bridge with the hammer so that its load drops",
    "glass span": "let a heavy ball fall on the bare glass of the span so that it breaks and its load drops",
    "wooden bridge": "burn the wooden bridge so that its load drops",
    "ice bridge": "melt the ice bridge so that its load drops",
    "wood tower": "set the wooden tower alight",
    "sheltered ledge": "send a gravity box sideways under the roof",
    "see-saw": "a weight on one end of the propeller turns it and throws its blocks off",
    "motor hinge": "mind the motor hinge's arm in the way",
}


def records(game):
    """The designer's record of every level of the game from the last build."""
    import handmade
    import library
    out = []
    kept = KEPT.get(game, {})
    for level in range(kit.GAMES[game].levels):
        if (game, level) in kit.QUOTED:
            r = {"idea": "A quoted level.", "mechanic": "knock", "structures": ["quoted"], "hand": True}
        elif (game, level) in handmade.SHIPPED:
            rec = handmade.build(game, level).record
            r = {k: rec[k] for k in ("idea", "mechanic", "structures", "ending")}
            r["hand"] = True
        elif level in kept:
            r = dict(kept[level], hand=False)
        else:
            kinds, _ = BUILT[game][level]
            mechanics = [library.SITES[k].mechanic for k in kinds]
            main = next((m for m in mechanics if library.SITES[kinds[mechanics.index(m)]].needs), mechanics[0])
            parts = [SENTENCES[k] for k in dict.fromkeys(kinds)]
            idea = (parts[0] if len(parts) == 1 else ", ".join(parts[:-1]) + ", and " + parts[-1]) + "."
            r = {"idea": idea[0].upper() + idea[1:], "mechanic": SITE_WORDS.get(main, "dropping shapes"),
                 "structures": kinds, "hand": False}
        r["index"] = level
        out.append(r)
    return out


def fixed_texts(game):
    """The levels the generator leaves alone: the quoted texts and the levels designed by hand."""
    import handmade
    out = {lvl: t for (g, lvl), t in kit.QUOTED.items() if g == game}
    out.update(handmade.texts(game))
    # a hand-made text outside the game's range of bodies keeps the text the level had
    low, high = kit.GAMES[game].bodies
    for lvl, t in list(out.items()):
        if not low <= len(kit.read_level(game, t)) <= high and (game, lvl) not in kit.QUOTED:
            out[lvl] = kit.read_game(game)[lvl]
            OUT_OF_RANGE.add((game, lvl))
    return out


OUT_OF_RANGE = set()  # hand-made levels whose text broke the body range, kept as they stood


# Tip levels about a piece no site kind is built around (carts, turbines, motors, tyres, black holes,
# propellers) keep the text they have until they are designed by hand; so do the levels that alone
# hold such a piece of their game.
SHOWN_ELSEWHERE = {45, 58, 60, 65, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 93}
KEPT = {}  # game -> {level: record fields} of the levels kept from the texts as they stood


def kept_levels(game, fixed, old_texts):
    import library
    sited = set().union(*(s.needs for s in library.SITES.values()))
    keep = set()
    for (g, level), key in kit.TIPS.items():
        ids = kit.TIP_IDS.get(key, set())
        if g == game and level not in fixed and ids & SHOWN_ELSEWHERE and not ids & sited:
            keep.add(level)
    held = set().union(*({b.id for b in kit.read_level(game, t)} for t in fixed.values()))
    held |= set().union(*({b.id for b in kit.read_level(game, old_texts[l])} for l in keep)) if keep else set()
    for body_id in sorted((kit.GAMES[game].ids & SHOWN_ELSEWHERE) - held - sited):
        for level in range(kit.GAMES[game].levels):
            if level not in fixed and body_id in {b.id for b in kit.read_level(game, old_texts[level])}:
                keep.add(level)
                held |= {b.id for b in kit.read_level(game, old_texts[level])}
                break
    return sorted(keep)


BODIES_PLANNED = {}  # (game, level) -> the bodies the plan gives it


def decoys(game, fixed, generated, rng):
    """Shapes of the game's list that no fixed level holds, each given to a generated level (at or
    after the level its mechanic opens) to wait in the container there."""
    import library
    held = set().union(*({b.id for b in kit.read_level(game, t)} for t in fixed.values()))
    held |= {28, 1}
    out = {l: [] for l in generated}
    for body_id in sorted(kit.GAMES[game].ids - held):
        if body_id == 27:
            # a boulder lies on the terrain of the largest generated level, which has terrain to spare
            out[max(generated, key=lambda l: (BODIES_PLANNED.get((game, l), 0), l))].append(27)
            continue
        if body_id in kit.FIXED or body_id in kit.BOX_IDS or body_id == 95:
            continue
        start = 0
        for _, (ids, level) in MECHANICS[game].items():
            if body_id in ids:
                start = level
        tip = next((l for (g, l), key in kit.TIPS.items() if g == game and body_id in kit.TIP_IDS.get(key, ())), None)
        start = max(start, tip or 0)
        choices = [l for l in generated if l >= max(start, 2) and len(out[l]) < 2]
        if tip is not None and tip in generated and not set(out[tip]) & kit.TIP_IDS[kit.TIPS[(game, tip)]]:
            choices = [tip]  # the tip's level shows one of its pieces first
        if not choices:
            continue
        out[rng.choice(choices)].append(body_id)
    return out


def plan_and_build(game, jobs=6, old_texts=None):
    """The game's texts: fixed levels as they stand, the others composed from the site kinds."""
    import library
    import concurrent.futures
    import compose
    import levelrecords
    facts = kit.GAMES[game]
    fixed = fixed_texts(game)
    old_texts = old_texts or kit.read_game(game)
    keep = kept_levels(game, fixed, old_texts)
    old_records, _ = levelrecords.read(game, old_texts)
    KEPT[game] = {l: {"idea": old_records[l].idea, "mechanic": old_records[l].mechanic,
                      "structures": old_records[l].structures} for l in keep if l in old_records}
    fixed_all = dict(fixed)
    fixed_all.update({l: old_texts[l] for l in keep})
    points, bodies = plan(game, fixed_all)
    generated = [l for l in range(facts.levels) if l not in fixed_all]
    BODIES_PLANNED.update({(game, l): bodies[l] for l in generated})
    rng = random.Random(f"kinds{game}")
    extra = decoys(game, fixed_all, generated, rng)
    in_pack = {}
    for l in fixed_all:
        names = fixed_structures(game, l)
        for n in names:
            in_pack.setdefault(l // 3, {}).setdefault(n, 0)
            in_pack[l // 3][n] += 1
    # how hard the fixed levels are: the generated level before a fixed pack start is at least as
    # hard, the generated pack start after a fixed pack end no harder
    hardness = fixed_difficulty(game, fixed_all, jobs)
    # fixed pieces of the game's list that no fixed level holds stand in a generated level as a
    # site of their own (the motor hinge)
    held = set().union(*({b.id for b in kit.read_level(game, t)} for t in fixed_all.values()))
    showing = {}
    for kind in ("motor hinge",):
        ids = library.SITES[kind].needs
        if ids <= facts.ids and not ids & held:
            start = max(lv for _, (got, lv) in MECHANICS[game].items() if got & ids)
            roomy = max((l for l in generated if l > start), key=lambda l: (bodies[l] - (points[l] - 10 - bodies[l]), -l))
            showing[roomy] = [kind]
    # how the fixed levels look: a drawing much like one of them pays for it (compose.OVERLAP_AIM)
    fixed_looks = tuple(tuple(sorted(looks_of(game, t))) for _, t in sorted(fixed_all.items()))
    items = []
    for l in generated:
        kinds = compose.choose_kinds(game, l, rng, in_pack.setdefault(l // 3, {}), points[l] - 10 - bodies[l],
                                     bodies[l], shown=showing.get(l, ()))
        bounds = (hardness.get(l + 1) if l % 3 == 2 else None, hardness.get(l - 1) if l % 3 == 0 else None)
        items.append((game, l, points[l], bodies[l], compose.kind_options(kinds, rng), extra[l], 0, bounds, False,
                      fixed_looks))
    results = run_all(jobs, items)
    # a level no drawing of its kinds passes gets other kinds: within its pack's limits first, then
    # among the kinds that clear most reliably, and at last without the pack's limits
    for round_ in range(8):
        failed = [item for item in items if results[item[1]][0] is None]
        if not failed:
            break
        retry = []
        for item in failed:
            l = item[1]
            pack = in_pack.setdefault(l // 3, {})
            for k in item[4][0]:
                pack[k] = max(0, pack.get(k, 0) - 1)
            r = random.Random(f"kinds{game}-{l}-again{round_}")
            only = compose.RELIABLE if round_ >= 2 else None
            limits = pack if round_ < 4 else {}
            kinds = compose.choose_kinds(game, l, r, limits, points[l] - 10 - bodies[l], bodies[l], only,
                                         shown=showing.get(l, ()))
            if round_ >= 4:
                for k in kinds:
                    pack[k] = pack.get(k, 0) + 1
            # late rounds leave out the shapes of the game's list it was asked to hold (others may)
            new = item[:4] + (compose.kind_options(kinds, r), item[5] if round_ < 5 else []) + \
                (200 + 40 * round_, item[7], round_ >= 6, item[9])
            items[items.index(item)] = new
            retry.append(new)
        results.update(run_all(jobs, retry))
    # still none: the kinds the level was last built from, in the order they stood, and with one of
    # them left out (a budget with few waiting shapes may not hold every site's knock)
    last = []
    for item in items:
        l = item[1]
        kinds = list(old_records[l].structures) if l in old_records else []
        if results[l][0] is None and kinds and all(k in library.SITES for k in kinds):
            options = [kinds] + [kinds[:i] + kinds[i + 1:] for i in range(len(kinds))] * (len(kinds) > 1)
            last.append(item[:4] + (options, item[5], 600, item[7], False, item[9]))
    if last:
        results.update(run_all(jobs, last))
        for item in last:
            items[[i[1] for i in items].index(item[1])] = item
    def pack_counts(level):
        """How often each kind stands in the level's pack, the level itself left out."""
        counts = {}
        for o in range(3 * (level // 3), 3 * (level // 3) + 3):
            names = fixed_structures(game, o) if o in fixed_all else ((results[o][2] or []) if o != level else [])
            for n in names:
                counts[n] = counts.get(n, 0) + 1
        return counts

    def difficulty_of(level):
        if level in results and results[level][1]:
            return results[level][1]["difficulty"]
        return hardness.get(level)

    def keeps_steps(level, d):
        """Whether the level at difficulty d opens its pack no harder than the pack before ends, and
        ends it no easier than the next pack opens."""
        before, after = difficulty_of(level - 1), difficulty_of(level + 1)
        return not (level % 3 == 0 and before is not None and d > before) and \
            not (level % 3 == 2 and after is not None and d < after)

    # a pack may not open harder than the last level before it: such a first level is drawn again
    # no harder than that last one, and that last one (when generated too) no easier than the first
    by_level = {item[1]: item for item in items}
    for _ in range(2):
        again = []
        for item in items:
            l = item[1]
            if l % 3 == 0 and l - 1 in results and results[l - 1][1] and results[l][1] and \
                    results[l][1]["difficulty"] > results[l - 1][1]["difficulty"]:
                again.append(item[:6] + (100 + _ * 50, (item[7][0], results[l - 1][1]["difficulty"])) + item[8:])
                last = by_level.get(l - 1)
                if last:
                    # from other kinds too (within its pack's limits): one easy site stays easy
                    r = random.Random(f"kinds{game}-{l - 1}-harder{_}")
                    kinds = compose.choose_kinds(game, l - 1, r, pack_counts(l - 1), points[l - 1] - 10 - bodies[l - 1],
                                                 bodies[l - 1])
                    options = last[4] + compose.kind_options(kinds, r)
                    again.append(last[:4] + (options,) + last[5:6] +
                                 (100 + _ * 50, (results[l][1]["difficulty"], last[7][1])) + last[8:])
        if not again:
            break
        for l, r in run_all(jobs, again).items():
            if not r[1]:
                continue
            d, now = r[1]["difficulty"], results[l][1]["difficulty"]
            if l % 3 == 0 and d < now:
                results[l] = r
            elif l % 3 == 2 and d > now and (l + 1 not in results or not results[l + 1][1] or
                                            results[l + 1][1]["difficulty"] > now):
                results[l] = r
    # a level whose best drawing lies far from its difficulty aim is drawn again from other kinds
    # (within its pack's limits), and the new drawing taken when it lies nearer and no pack then
    # opens harder than the one before it ends
    far = []
    for item in items:
        l = item[1]
        if results[l][1] is None or abs(results[l][1]["difficulty"] - compose.aim(game, l)) <= 2.0:
            continue
        r = random.Random(f"kinds{game}-{l}-aim")
        kinds = compose.choose_kinds(game, l, r, pack_counts(l), points[l] - 10 - bodies[l], bodies[l],
                                     shown=showing.get(l, ()))
        far.append(item[:4] + (compose.kind_options(kinds, r),) + item[5:6] + (700,) + item[7:])
    for l, r in run_all(jobs, far).items():
        if not r[1]:
            continue
        d, now, target = r[1]["difficulty"], results[l][1]["difficulty"], compose.aim(game, l)
        if abs(d - target) < abs(now - target) - 0.5 and keeps_steps(l, d):
            results[l] = r
    print(f"game {game}: {len(far)} levels far from their aim drawn again", flush=True)
    # a level drawn much like another (a generated one too, which the first drawing could not see)
    # is drawn again against all the others; the new drawing is taken when the game's mean nearest
    # overlap falls and no pack then opens harder than the one before it ends
    for round_ in range(3):
        looks = {l: looks_of(game, t) for l, t in fixed_all.items()}
        looks.update({l: looks_of(game, level_text(game, l, results[l][0]))
                      for l in generated if results[l][0] is not None})
        order = sorted(looks)
        near = dict(zip(order, levelquality.nearest_overlaps([looks[l] for l in order])))
        crowded = [item for item in items if results[item[1]][0] is not None and
                   near[item[1]] > compose.OVERLAP_AIM + (0.08, 0.08, 0.05)[round_]]
        if not crowded:
            break
        again = [item[:6] + (300 + 60 * round_,) + item[7:9] +
                 (tuple(tuple(sorted(looks[o])) for o in order if o != item[1]),) for item in crowded]
        redrawn = run_all(jobs, again)
        taken = 0
        for l, r in sorted(redrawn.items(), key=lambda kv: -near[kv[0]]):
            if r[0] is None:
                continue
            before = looks[l]
            mean_before = sum(levelquality.nearest_overlaps([looks[o] for o in order])) / len(order)
            looks[l] = looks_of(game, level_text(game, l, r[0]))
            mean_after = sum(levelquality.nearest_overlaps([looks[o] for o in order])) / len(order)
            d, target = r[1]["difficulty"], compose.aim(game, l)
            # and not much further from the level's difficulty aim than the drawing it replaces
            near_aim = abs(d - target) <= abs(results[l][1]["difficulty"] - target) + 1.0
            if mean_after < mean_before - 1e-9 and keeps_steps(l, d) and near_aim:
                results[l] = r
                taken += 1
            else:
                looks[l] = before
        print(f"game {game}: {taken} of {len(crowded)} crowded levels drawn again", flush=True)
    # shapes of the game's list that no level holds yet take the place of a decoy somewhere
    held = set().union(*({b.id for b in kit.read_level(game, t)} for t in fixed_all.values()))
    for l, r in results.items():
        if r[0] is not None:
            held |= {e.id for e in r[0]}
    for body_id in sorted(facts.ids - held):
        if body_id in kit.FIXED or body_id in kit.BOX_IDS:
            continue
        start = max([lv for _, (ids, lv) in MECHANICS[game].items() if body_id in ids] or [2])
        counts = {}
        for t in fixed_all.values():
            for b in kit.read_level(game, t):
                counts[b.id] = counts.get(b.id, 0) + 1
        for r in results.values():
            for e in r[0] or []:
                counts[e.id] = counts.get(e.id, 0) + 1
        scarce = {i for i, n in counts.items() if n <= 1}
        for l in sorted((l for l in generated if l >= start and results[l][0] is not None),
                        key=lambda l: random.Random(f"{game}-{body_id}-{l}").random()):
            entries, verdict, kinds = results[l]
            swapped = compose.swap_decoy(game, l, entries, verdict["plan"], body_id, scarce)
            if swapped:
                results[l] = (swapped[0], dict(swapped[1], plan=verdict["plan"]), kinds)
                print(f"game {game} level {l}: a waiting shape {body_id} for the game's list", flush=True)
                break
    BUILT[game] = {}
    texts = []
    for l in range(facts.levels):
        if l in fixed_all:
            texts.append(fixed_all[l])
            continue
        entries, verdict, kinds = results[l]
        if entries is None:
            raise SystemExit(f"game {game} level {l}: no drawing of {items[generated.index(l)][4][0]} passes")
        BUILT[game][l] = (kinds, verdict)
        texts.append(level_text(game, l, entries))
    unshare(game, texts, results, generated, jobs)
    for l in generated:
        BUILT[game][l] = (results[l][2], results[l][1])
    longest = max(generated, key=lambda l: len(texts[l]))
    texts[longest] = fit_length(texts[longest], facts.longest)
    return texts, generated


CACHE = kit.REPO / "build" / "compose-cache"  # drawings already played, by what and how they were drawn


def looks_of(game, text):
    """The cells of the playfield a level text covers, as the quality tool's overlap counts them."""
    return levelquality.layout_cells(kit.read_level(game, text))


def run_all(jobs, items):
    """compose.design_one over the items in worker processes. A level drawn before from the same
    budget, kinds and seeds by the same generator is taken from the cache."""
    import concurrent.futures
    import hashlib
    import pickle
    import compose
    out, todo = {}, []
    CACHE.mkdir(parents=True, exist_ok=True)
    here = kit.pathlib.Path(__file__).parent
    version = "".join((here / name).read_text() for name in ("compose.py", "library.py"))
    for item in items:
        key = CACHE / (hashlib.sha1((version + repr(item)).encode()).hexdigest() + ".pickle")
        if key.exists():
            out[item[1]] = pickle.loads(key.read_bytes())
        else:
            todo.append((item, key))
    with concurrent.futures.ProcessPoolExecutor(max_workers=jobs) as pool:
        for (item, key), (game, level, entries, plan, verdict, kinds) in zip(
                todo, pool.map(compose.design_one, [i for i, _ in todo])):
            out[level] = (entries, verdict, kinds)
            key.write_bytes(pickle.dumps(out[level]))
            if verdict:
                print(f"game {game} level {level}: {', '.join(kinds)}: difficulty {verdict['difficulty']:.2f} "
                      f"(aim {compose.aim(game, level):.2f}), naive {verdict['share']:.2f}", flush=True)
            else:
                print(f"game {game} level {level}: no drawing passes", flush=True)
    return out


def fixed_difficulty(game, fixed, jobs):
    """{level: difficulty} of the fixed levels, by their stored solutions (which the records are
    written from at the end of a build)."""
    import concurrent.futures
    items = []
    for l, text in fixed.items():
        found = levelquality.intended(game, l, {})
        if found:
            items.append((game, l, found[0], found[1], text))
    with concurrent.futures.ProcessPoolExecutor(max_workers=jobs) as pool:
        done = list(pool.map(_difficulty_one, items))
    return {l: d for l, d in done if d is not None}


def _difficulty_one(item):
    import levelquality
    game, level, script, frames, text = item
    try:
        _, _, sh = levelquality.shifts_of(game, level, script, frames, 0, text=text)
    except RuntimeError:
        return level, None
    if sh["goal"]["levelMode"] != "Completed":
        return level, None
    return level, levelquality.difficulty(sh["tolerance"], sh["moves"])


def unshare(game, texts, results, generated, jobs):
    """Generated levels that look much like another level of the game are mirrored left to right
    where that lowers the game's mean nearest overlap, each played again before it is taken."""
    import concurrent.futures
    import compose
    import levelquality
    cells = {l: levelquality.layout_cells(kit.read_level(game, t)) for l, t in enumerate(texts)}

    def mean():
        return sum(levelquality.nearest_overlaps([cells[l] for l in sorted(cells)])) / len(cells)

    flips = []
    start = mean()
    for _ in range(len(generated)):
        near = levelquality.nearest_overlaps([cells[l] for l in sorted(cells)])
        order = sorted((l for l in generated if l not in flips), key=lambda l: -near[l])
        gained = False
        for l in order[:8]:
            entries, verdict, _ = results[l]
            flipped, _ = compose.mirrored(entries, verdict["plan"])
            before = cells[l]
            cells[l] = levelquality.layout_cells(kit.read_level(game, level_text(game, l, flipped)))
            if mean() < start - 1e-9:
                flips.append(l)
                start = mean()
                gained = True
                break
            cells[l] = before
        if not gained:
            break
    items = [(game, l, results[l][0], results[l][1]["plan"]) for l in flips]
    with concurrent.futures.ProcessPoolExecutor(max_workers=jobs) as pool:
        for l, entries, verdict in pool.map(compose.mirror_one, items):
            if entries is not None:
                results[l] = (entries, verdict, results[l][2])
                texts[l] = level_text(game, l, entries)
    print(f"game {game}: {len(flips)} levels mirrored for variety", flush=True)


def fixed_structures(game, level):
    import handmade
    if (game, level) in handmade.SHIPPED:
        return list(handmade.build(game, level).record["structures"])
    if (game, level) in kit.QUOTED:
        return ["quoted"]
    rec = KEPT.get(game, {}).get(level)
    return list(rec["structures"]) if rec else []


def fit_length(text, length):
    """The same level written to exactly `length` characters: trailing zeros of its decimals added or
    taken away (the values stay what they are)."""
    tokens = text.split(" ")
    numbers = [k for k in range(4, len(tokens) - 2) if "." in tokens[k] and "e" not in tokens[k]]
    missing = length - len(text)
    for k in numbers * 64:
        if missing > 0:
            tokens[k] += "0"
            missing -= 1
        elif missing < 0 and tokens[k].endswith("0") and not tokens[k].endswith(".0"):
            tokens[k] = tokens[k][:-1]
            missing += 1
    return " ".join(tokens)


def store_solution(game, level, verdict):
    """The generated level's intended solution, stored with the outcome it reaches."""
    import levelsolve
    summary = verdict["summary"]
    outcome = dict(summary, perfectStrike=levelsolve.struck(summary))
    head = (f"# outcome: levelMode {outcome['levelMode']} perfectStrike {str(outcome['perfectStrike']).lower()} "
            f"points {outcome['points']} frames {outcome['frames']}")
    path = kit.SOLUTIONS_DIR / f"skewpoise{game}" / f"{level}.script"
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(head + "\n" + verdict["script"])


def mend_outcomes(game, texts):
    """A stored solution played on a level text from a file reads a strike as completed at the
    level's maximum (no progress is kept for a text outside the catalogue): such an outcome line is
    written as the strike it is. A balance cannot reach the maximum, which holds the strike bonus."""
    for level, text in enumerate(texts):
        path = kit.SOLUTIONS_DIR / f"skewpoise{game}" / f"{level}.script"
        if not path.exists():
            continue
        lines = path.read_text().split("\n")
        head = lines[0]
        top = kit.level_points(kit.read_level(game, text))
        if head.startswith("# outcome: levelMode Completed perfectStrike false points ") and \
                int(head.split()[7]) == top:
            lines[0] = head.replace("perfectStrike false", "perfectStrike true")
            path.write_text("\n".join(lines))


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("-")]
    jobs = next((int(a[2:]) for a in sys.argv[1:] if a.startswith("-j")), 6)
    games = [int(a) for a in args if a.isdigit()] or [1, 2, 3]
    out_dirs = [a for a in args if not a.isdigit()]
    out_dir = kit.pathlib.Path(out_dirs[0]) if out_dirs else kit.LEVELS_DIR
    out_dir.mkdir(parents=True, exist_ok=True)
    import designrecords
    import levelcheck
    for game in games:
        texts, generated = plan_and_build(game, jobs)
        problems = levelcheck.game_problems(game, texts) + [
            f"level {l}: {p}" for l, t in enumerate(texts) for p in levelcheck.static_problems(game, l, t)]
        if problems:
            raise SystemExit(f"game {game}: " + "; ".join(problems))
        path = out_dir / f"skewpoise{game}.txt"
        path.write_text("".join(t + "\n" for t in texts), encoding="ascii", newline="\n")
        print(f"{path}: {len(texts)} levels")
        if out_dir == kit.LEVELS_DIR:
            for l in generated:
                store_solution(game, l, BUILT[game][l][1])
            mend_outcomes(game, texts)
            designrecords.write(game, records(game), texts, keep=set(KEPT.get(game, {})))


if __name__ == "__main__":
    main()
