"""The level generator: levels composed from the structure kinds of library.SITES on terrain.

A generated level is a row of sites across the playfield, each a structure of one kind standing on
its own rock (posts, steps, ledges, notches) with open drops between them, plus the shapes waiting
in the container. Every site knows the move that clears it: which shape, where, turned how. The
generator plays those moves in the game, nudging each drop until it clears its site, and keeps a
level only when its intended solution strikes, it rests untouched, and neither naive player (every
shape at the middle, or spread evenly) strikes it. Among the drawings that pass it keeps the one
whose difficulty (the precision its solution needs plus half its moves) lies nearest the level's aim,
which rises with the index through the game.

The game's budget of points and bodies is met per level: points come from the starting blocks (2
each) and the waiting shapes (1 each), bodies from those and the terrain; a level that needs more
bodies than its sites use gets more terrain (steps of rock, boulders), never padding.
"""

import copy
import math
import random

import design
import levelcheck
import levelkit as kit
import levelquality
import levelsolve
import library as lib

# Shapes the player gets to knock with, per game phase, and the decoys that fill the container.
KNOCKERS = {1: [1, 9, 13, 30, 3], 2: [1, 9, 13, 30, 3], 3: [1, 10, 30, 3, 29]}
FALL = 100             # frames more before a move's outcome is read
CAPACITY = 12          # waiting shapes the container band holds comfortably
SETTLE = 120           # frames after a drop before its site is judged
STEP, SPAN = 0.12, 7    # places a drop is tried at: this far apart, this many either side
GAP_BETWEEN = 0.7       # the least open drop between two sites: what one sheds falls clear of the next
WHY = [""]             # why the last drawing was given up
CANDIDATES = 3         # drawings tried per level; the nearest to its aim is kept


def capacity(bodies):
    """Waiting shapes a level may have: the largest levels fill both rows of the container."""
    return CAPACITY if bodies < 40 else CAPACITY + 6 if bodies < 50 else CAPACITY + 10


def aim(game, level):
    """The difficulty a level is aimed at: rising through the game, a breather at each pack's start
    and the hardest at its end."""
    n = kit.GAMES[game].levels
    return 2.5 + 5.0 * level / (n - 1) + (-0.35, 0.0, 0.35)[level % 3]


def sites_for(game, level, rng):
    """How many structures a level gets: more as the game goes on."""
    n = kit.GAMES[game].levels
    return max(1, min(5, round(1 + 3.2 * level / (n - 1) + rng.uniform(-0.45, 0.45) - 0.4 * (level % 3 == 0))))


# ---- one level ------------------------------------------------------------------------------------

class Drawn:
    """One drawing of a level: its builder, the sites and the intended moves (as handmade records
    write them: ("drop", id, x, y, turns))."""

    def __init__(self, b, sites, waiting):
        self.b, self.sites, self.waiting = b, sites, waiting
        self.moves = [m for s in sites for m in s.moves]
        self.taps = [t for s in sites for t in s.taps]


def draw(game, level, points, bodies, kinds, seed, extra_ids=(), adjusted=None):
    """Lays out one level from the given kinds (names of library.SITES) with exactly `points` and
    `bodies`; None when the kinds do not fit the budget."""
    rng = random.Random(f"compose{game}-{level}-{seed}")
    pool = open_ids(game, level)
    b = design.Builder(game, level, rng, pool)
    b.zone = None
    spec = [lib.SITES[k] for k in kinds]
    # the budget: starting blocks S, waiting shapes W, terrain T with S = T + D, W = B - S - T
    d = points - kit.STRIKE_BONUS - bodies
    terrain = sum(s.terrain for s in spec)
    needed = sum(s.moves for s in spec)
    boulder = 27 in extra_ids  # a boulder asked for: it comes with a rock of its own
    extra_ids = [i for i in extra_ids if i != 27]
    extra_terrain = 2 if boulder else 0
    least = sum(x.least for x in spec)
    while True:
        t = terrain + extra_terrain
        s = t + d
        w = bodies - s - t
        if w - 2 < max(1, needed) or (w <= capacity(bodies) and s >= least):
            break
        extra_terrain += 1
    if w < max(1, needed) or s < least or s > sum(x.most for x in spec):
        WHY[0] = f"budget: {s} blocks, {w} shapes, {t} terrain for {[x.name for x in spec]}"
        return None
    # blocks shared out among the sites within what each can carry
    share = [x.least for x in spec]
    order = list(range(len(spec)))
    while sum(share) < s:
        rng.shuffle(order)
        for i in order:
            if sum(share) < s and share[i] < spec[i].most:
                share[i] += 1
    # places across the playfield, left to right, clear of the naive players' drops where it can
    widths = [x.width(n, rng) for x, n in zip(spec, share)]
    xs = place(widths, w, rng)
    if xs is None:
        WHY[0] = "no room across the playfield"
        return None
    sites = []
    for k, (x, n, kind) in enumerate(zip(xs, share, kinds)):
        b.zone = k
        site = lib.SITES[kind].build(b, x, n, rng, adjusted if k == 0 else None)
        site.kind, site.x = kind, x
        sites.append(site)
    b.zone = None
    lib.more_terrain(b, extra_terrain, [(x - wd / 2, x + wd / 2) for x, wd in zip(xs, widths)], rng, boulder)
    shown = kit.TIP_IDS.get(kit.TIPS.get((game, level)), set())
    same = [i for i in (72, 48) if i in shown]  # glass and heavy boxes stand in for a plain box
    if same and not any(e.id in shown for e in b.entries):
        plain = [e for e in b.entries if e.role == "start" and e.id == 1]
        if plain:
            rng.choice(plain).id = same[0]  # the tip's piece is on the playfield where it is named
    laid = [e for e in b.entries if e.role in ("start", "cart")]
    rocks = [e for e in b.entries if e.role == "scenery"]
    if len(laid) != s or len(rocks) != t:
        WHY[0] = f"laid {len(laid)} blocks and {len(rocks)} terrain, not {s} and {t}"
        return None  # a site laid other than it promised
    # the shapes the game's list asks of this level knock first (a gravity shape let go unturned
    # falls like any other), the rest wait as decoys
    extras = list(extra_ids)
    for site in sites:
        for k, m in enumerate(site.moves):
            if m[0] == "drop" and m[1] not in kit.ITEMS and extras and extras[0] not in kit.ITEMS and \
                    extras[0] not in kit.SCALE_IDS and m[4] == 0:
                shape = extras.pop(0)
                site.moves[k] = (m[0], shape, m[2], lib.DROP_CEILING - max(kit.size(shape)) / 2) + tuple(m[4:])
    waiting = [m[1] for site in sites for m in site.moves if m[0] == "drop"]
    decoys = extras
    basics = [i for i in (design.EASY[game] if level < 9 else design.BASIC[game]) if i not in kit.FIXED]
    small = [i for i in basics if max(kit.size(i, 24)) <= 0.8]
    while len(waiting) + len(decoys) < w:
        decoys.append(rng.choice(basics if w <= 7 and rng.random() < 0.5 else small))
    waiting = (waiting + decoys)[:w]
    rng.shuffle(waiting)
    if not design.place_container(b, waiting):
        WHY[0] = f"the container does not hold {waiting}"
        return None
    return Drawn(b, sites, waiting)


def open_ids(game, level):
    ids = set(design.BASIC[game]) | {27, 28}
    for m in design.mechanics_open(game, level):
        ids |= design.MECHANICS[game][m][0]
    return ids


def place(widths, waiting, rng):
    """Centres for sites of the given widths across the playfield, each in a stretch the naive
    players' drops miss where one is wide enough (their drops: x = 0, and the waiting shapes spread
    evenly over |x| <= 6)."""
    lines = [0.0] + [-6.0 + 6.0 * (2 * k + 1) / waiting for k in range(waiting)]
    room = 12.4 - sum(widths) - GAP_BETWEEN * (len(widths) - 1)
    if room < 0:
        return None
    best = None
    for _ in range(60):
        gaps = [rng.random() for _ in range(len(widths) + 1)]
        scale = room / sum(gaps)
        x, out = -6.2, []
        for k, wd in enumerate(widths):
            x += gaps[k] * scale + (GAP_BETWEEN if k else 0.0)
            out.append(x + wd / 2)
            x += wd
        hits = sum(1 for c, wd in zip(out, widths) for ln in lines if abs(ln - c) < wd / 2 + 0.3)
        if best is None or hits < best[0]:
            best = (hits, out)
    return best[1]


# ---- playing a drawing ----------------------------------------------------------------------------

def moves_of(entries, plan):
    """The record's moves as the solver's moves, by body index."""
    used, out = set(), []
    for m in plan:
        if m[0] == "tap":
            out.append(levelsolve.Move(tap=m[1], wait=90))
            continue
        _, body_id, x, y, turns = m[:5]
        k = next(i for i, e in enumerate(entries) if e.role == "shape" and e.id == body_id and i not in used)
        used.add(k)
        out.append(levelsolve.Move(k, x, y, turns, wait=m[5] if len(m) > 5 else SETTLE))
    return out


def run(game, level, text, bodies, moves, frames):
    """Plays the moves; the blocks a move sent off get a moment more to fall out of play."""
    levelsolve.LEVEL["index"] = level
    _, end = levelsolve.script_text(bodies, moves)
    summary, end = levelsolve.play(game, text, bodies, moves, max(frames, end + FALL))
    return summary, end


def blocks_left(summary):
    return levelsolve.remaining(summary)


struck = levelsolve.struck  # a text played from a file keeps no progress: read from the play


def cleared(s, last_of_site, left):
    if struck(s):
        return True
    return s["levelMode"] != "Completed" and (not last_of_site or blocks_left(s) <= left)


def settle_moves(drawn, game, level):
    """Plays the sites' moves one after another. A drop that does not clear its site is tried at
    other places across it, nearest first; once one clears it, the drop moves to the middle of the
    stretch of places that all clear it, so that it forgives a small miss. Returns the moves that
    strike, or None."""
    b = drawn.b
    text = design.level_text(game, level, b.entries)
    bodies = kit.read_level(game, text)
    plan = []
    left = sum(len(s.blocks) for s in drawn.sites)

    def works(trial, last_of_site):
        s, _ = run(game, level, text, bodies, moves_of(b.entries, plan + [trial]), 0)
        return cleared(s, last_of_site, left), s

    site_moves = []  # the sites' own moves as placed (follow-ups are the others)

    def follow_up(plan, left):
        """Up to two more drops of shapes the plan leaves waiting, each over the highest block
        still standing, until no more blocks are left than the sites still to come carry."""
        for _ in range(2):
            s, _ = run(game, level, text, bodies, moves_of(b.entries, plan), 0)
            if cleared(s, True, left):
                return True
            spare = [e.id for e in b.entries if e.role == "shape"]
            extra = [m for m in plan if m not in site_moves]  # follow-ups already taken
            for i in [m[1] for m in drawn.moves if m[0] == "drop"] + [m[1] for m in extra if m[0] == "drop"]:
                if i in spare:
                    spare.remove(i)
            spare = [i for i in spare if i not in kit.ITEMS]
            standing = [x for x in s["blocks"] if kit.is_movable(x["id"]) and x["bodyType"] == "dynamic"
                        and x["y"] <= kit.CONTAINER_Y]
            if not spare or not standing:
                return False
            shape = max(spare, key=lambda i: kit.size(i, 24)[0] * kit.size(i, 24)[1])
            top = max(standing, key=lambda x: x["y"])
            y = lib.DROP_CEILING - kit.size(shape, 24)[1] / 2
            for dx in (0.35, -0.35, 0.55, -0.55, 0.15, -0.15, 0.0):
                trial = ("drop", shape, round(top["x"] + dx, 3), y, 0)
                s2, _ = run(game, level, text, bodies, moves_of(b.entries, plan + [trial]), 0)
                if s2["levelMode"] != "Completed" or struck(s2):
                    if cleared(s2, True, left) or blocks_left(s2) < blocks_left(s):
                        plan.append(trial)
                        break
            else:
                return False
        s, _ = run(game, level, text, bodies, moves_of(b.entries, plan), 0)
        return cleared(s, True, left)

    for site in drawn.sites:
        left -= len(site.blocks)
        for n, m in enumerate(site.moves):
            last_of_site = n == len(site.moves) - 1
            if m[0] != "drop":
                ok, s = works(m, last_of_site)
                if not ok:
                    return None
                plan.append(m)
                continue
            at = lambda x: (m[0], m[1], round(x, 3)) + tuple(m[3:])
            spots = sorted(set(round(m[2] + k * STEP, 3) for k in range(-SPAN, SPAN + 1)) |
                           set(round(2 * site.x - m[2] + k * STEP, 3) for k in range(-2, 3)),
                           key=lambda x: abs(x - m[2]))
            hit, nearest = None, None
            for x in spots:
                ok, s = works(at(x), last_of_site)
                if ok:
                    hit = x
                    break
                if s["levelMode"] != "Completed" and (nearest is None or blocks_left(s) < nearest[0]):
                    nearest = (blocks_left(s), x)
            if hit is None:
                # no one drop clears the site: the drop that clears most of it, then a spare shape
                # on what is left of it
                if nearest is None or not last_of_site:
                    return None
                plan.append(at(nearest[1]))
                site_moves.append(plan[-1])
                if not follow_up(plan, left):
                    return None
                s, _ = run(game, level, text, bodies, moves_of(b.entries, plan), 0)
                if s["levelMode"] == "Completed":
                    return plan if struck(s) else None
                continue
            lo = hi = hit
            for direction in (-1, 1):
                for k in range(1, 7):
                    x = round(hit + direction * k * 0.05, 3)
                    if not works(at(x), last_of_site)[0]:
                        break
                    lo, hi = min(lo, x), max(hi, x)
            best = round((lo + hi) / 2, 3)
            ok, s = works(at(best), last_of_site)
            if not ok:
                best = hit
                ok, s = works(at(best), last_of_site)
            plan.append(at(best))
            site_moves.append(plan[-1])
            if s["levelMode"] == "Completed":
                return plan if struck(s) else None
    return None


def judge(drawn, game, level, plan, lenient=False):
    """(difficulty, naive share, naive struck, faults) of a drawing and its solution; None when it
    is not worth measuring further (it does not rest, a naive player strikes it, or its solution does
    not strike when played to the end)."""
    b = drawn.b
    text = design.level_text(game, level, b.entries)
    bodies = kit.read_level(game, text)
    faults = levelquality.layout_faults(game, level, bodies) + levelcheck.static_problems(game, level, text)
    if faults or levelcheck.rest_problems(game, text, level):
        return None
    earned = 0
    for player in ("middle", "spread"):
        nm = levelquality.naive_moves(bodies, player)
        ns, nend = levelsolve.script_text(bodies, nm)
        s = levelquality.play_script(game, level, text, ns, nend + levelsolve.END_FRAMES)
        if struck(s) and not lenient:
            return None
        earned = max(earned, levelquality.earned(s))
    moves = moves_of(b.entries, plan)
    script, end = levelsolve.script_text(bodies, moves)
    _, _, sh = levelquality.shifts_of(game, level, script, end + levelsolve.END_FRAMES, 0, text=text)
    if not struck(sh["goal"]):
        return None
    return {"difficulty": levelquality.difficulty(sh["tolerance"], sh["moves"]), "tolerance": sh["tolerance"],
            "moves": sh["moves"], "share": earned / kit.level_points(bodies), "script": script,
            "summary": sh["goal"]}


OVERLAP_AIM = 0.22     # a drawing that looks more like another level of its game than this pays
OVERLAP_WEIGHT = 6.0   # for each unit of overlap above the aim, as much as a step of difficulty off


def nearest(drawn, game, level, others):
    """The drawing's overlap with the level it looks most like among `others` (cell sets)."""
    if not others:
        return 0.0
    mine = design.looks_of(game, design.level_text(game, level, drawn.b.entries))
    return max(levelquality.overlap(mine, set(o)) for o in others)


def design_one(item):
    """The best drawing of one level over a few seeds: (level, entries, record, verdict)."""
    game, level, points, bodies, kind_options, extra_ids, seed0, (floor, ceiling) = item[:8]
    lenient = len(item) > 8 and item[8]  # the last resort: a naive player may strike it
    others = item[9] if len(item) > 9 else ()  # the look (cells) of the game's other levels
    target = aim(game, level)
    if ceiling is not None:
        target = min(target, ceiling - 0.5)
    if floor is not None:
        target = max(target, floor + 0.5)
    best = None
    tried = 0
    for seed in range(seed0, seed0 + 40):
        rng = random.Random(f"kinds{game}-{level}-{seed}")
        kinds = kind_options[seed % len(kind_options)]
        drawn = draw(game, level, points, bodies, kinds, seed, extra_ids, design.ADJUSTED.get((game, level)))
        if drawn is None:
            continue
        tried += 1
        plan = settle_moves(drawn, game, level)
        verdict = judge(drawn, game, level, plan, lenient) if plan else None
        if verdict:
            score = abs(verdict["difficulty"] - target) + 4 * max(0.0, verdict["share"] - 0.25) + \
                (2.0 if verdict["tolerance"] < 0.1 or verdict["tolerance"] > 0.4 else 0.0) + \
                (5.0 if ceiling is not None and verdict["difficulty"] > ceiling else 0.0) + \
                (5.0 if floor is not None and verdict["difficulty"] < floor else 0.0) + \
                OVERLAP_WEIGHT * max(0.0, nearest(drawn, game, level, others) - OVERLAP_AIM)
            if best is None or score < best[0]:
                best = (score, drawn, plan, verdict, kinds)
        if best and (best[0] < 0.6 or (tried >= CANDIDATES and best[0] < 1.5) or tried >= 3 * CANDIDATES):
            break
        if tried >= 4 * CANDIDATES:
            break
        del rng
    if best is None:
        return game, level, None, None, None, None
    _, drawn, plan, verdict, kinds = best
    return game, level, drawn.b.entries, plan, dict(verdict, plan=plan), [s.kind for s in drawn.sites]


# ---- choosing kinds per pack ------------------------------------------------------------------------

def usable(game, level):
    """The site kinds a level may use: those whose pieces its game has opened by then."""
    pool = open_ids(game, level)
    return [k for k, s in lib.SITES.items() if s.needs <= pool and not (s.needs and s.needs - kit.GAMES[game].ids)
            and s.most > 0]


def fits(kinds, spare, bodies):
    """Whether sites of these kinds can take a level's budget: S = T + spare starting blocks and
    W = bodies - S - T waiting shapes, one at least per knock (more terrain may be added, each piece
    one block more and two shapes fewer)."""
    spec = [lib.SITES[k] for k in kinds]
    t = sum(x.terrain for x in spec)
    moves = sum(x.moves for x in spec)
    room = 12.4 - sum(x.width(x.most, random.Random(0)) for x in spec) - GAP_BETWEEN * (len(spec) - 1)
    if room < 0.8:
        return False
    for extra in range(0, 30):
        s, w = t + extra + spare, bodies - 2 * (t + extra) - spare
        if w < max(1, moves):
            return False
        if sum(x.least for x in spec) <= s <= sum(x.most for x in spec) and w <= capacity(bodies):
            # more terrain goes into the open stretches: a rock, a step on it and a boulder a spot
            return extra <= 3 * int((room - 0.4) / 0.8)
    return False


RELIABLE = ("plank bridge", "glass bridge", "wooden bridge", "ice bridge", "board on a rock", "tower on a post",
            "capped column", "sunk block", "wood tower", "sheltered ledge")


def tip_kinds(game, level):
    """The kinds a tip level must use: those built around the piece its tip names."""
    ids = kit.TIP_IDS.get(kit.TIPS.get((game, level)), set())
    return [k for k in usable(game, level) if lib.SITES[k].needs & ids]


def choose_kinds(game, level, rng, in_pack, spare=0, bodies=20, only=None, shown=()):
    """The kinds of a level's sites: how many the level's place in the game asks for, none more than
    twice in its pack (`in_pack` counts those already there), kinds new to the pack and the newest
    mechanics first, and together able to carry the level's budget (`spare`: starting blocks the
    budget wants beyond the terrain)."""
    want = sites_for(game, level, rng)
    kinds = [k for k in usable(game, level) if only is None or k in only]
    fresh = [k for k in kinds if lib.SITES[k].needs]
    must = tip_kinds(game, level)[:1] + list(shown)
    for n in sorted(range(1, 6), key=lambda n: (abs(n - want), n)):
        for _ in range(300):
            count = dict(in_pack)
            for k in must:
                count[k] = count.get(k, 0) + 1
            out = list(must)
            for _ in range(n - len(out)):
                free = [k for k in kinds if count.get(k, 0) < 2]
                if not free:
                    break
                unused = [k for k in free if not count.get(k, 0)]
                pool = [k for k in unused if k in fresh] if rng.random() < 0.6 else []
                k = rng.choice(pool or unused or free)
                out.append(k)
                count[k] = count.get(k, 0) + 1
            if len(out) >= n and fits(out, spare, bodies):
                in_pack.clear()
                in_pack.update(count)
                return out
    return must + ["tower on a post"]


def kind_options(kinds, rng):
    """The kinds in a few orders across the playfield, then with one site fewer (a budget with few
    waiting shapes may not hold every site's knock)."""
    out = [list(kinds)]
    for _ in range(3):
        k = list(kinds)
        rng.shuffle(k)
        out.append(k)
    return out


def swap_decoy(game, level, entries, plan, body_id, scarce=()):
    """The level with one of its decoys (a waiting shape its solution does not use, and not of the
    ids in `scarce`) replaced by `body_id`, its solution played again: (entries, verdict), or None
    when that does not pass."""
    used = [m[1] for m in plan if m[0] == "drop"]
    waiting = [e.id for e in entries if e.role == "shape"]
    spare = list(waiting)
    for i in used:
        spare.remove(i)
    if not spare or any(e.text for e in entries):
        return None
    for gone in sorted(set(spare) - set(scarce), key=lambda i: abs(max(kit.size(i, 24)) - max(kit.size(body_id, 24)))):
        rng = random.Random(f"swap{game}-{level}-{body_id}")
        b = design.Builder(game, level, rng, set())
        b.zone = None
        b.entries = [e for e in entries if e.role != "shape"]
        new = list(waiting)
        new[new.index(gone)] = body_id
        if not design.place_container(b, new):
            continue
        verdict = judge(Drawn(b, [], new), game, level, plan)
        if verdict:
            return b.entries, verdict
    return None


MIRRORED = {21: 22, 22: 21, 4: 5, 5: 4}  # shapes that are each other's mirror picture


def mirrored(entries, plan):
    """The level mirrored left to right (the container as it is) and its solution with it."""
    out = []
    for e in entries:
        m = copy.copy(e)
        if e.role != "shape":
            m.x, m.angle = -e.x, -e.angle
            m.id = MIRRORED.get(e.id, e.id)
        out.append(m)
    moves = [m if m[0] != "drop" else (m[0], m[1], -m[2], m[3], (8 - m[4]) % 8) + tuple(m[5:]) for m in plan]
    return out, moves


def mirror_one(item):
    """(level, entries, verdict) of the mirrored level when it passes as the original did, else None."""
    game, level, entries, plan = item
    flipped, moves = mirrored(entries, plan)
    b = design.Builder(game, level, random.Random(0), set())
    b.entries = flipped
    verdict = judge(Drawn(b, [], []), game, level, moves)
    if verdict is None:
        return level, None, None
    return level, flipped, dict(verdict, plan=moves)
