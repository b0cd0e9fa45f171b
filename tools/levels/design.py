"""The level designer: writes content/levels/skewpoise1.txt, skewpoise2.txt and skewpoise3.txt.

Every level is built from a curriculum (which mechanic each level introduces, which kinds of block
each level may use) and a plan of points and bodies per level, worked out so that each game's level
maxima add up to its end screen maximum, its unlock thresholds come in reach pack by pack, and its body
count and longest text are what the game's facts say. A level is a few structures on static
platforms (towers, rows, see-saws, carts, wheels, fields, black holes) built from the blocks of its
pool, resting exactly on one another, plus the shapes waiting in the container. The three quoted
texts stand where they are. Everything is seeded by game and level, so a rerun writes the same files.

Usage: design.py [--rest] [OUTPUT_DIR]
  --rest   also play every new level headless for 3 s untouched and redraw (next seed) any level
           whose starting structure does not stay at rest (needs a built game, see levels.py)
"""

import math
import random
import sys

import levelkit as kit

GAP = 0.0125  # laid this far apart, blocks rest where the contact skins of the physics put them
CEILING = 2.3  # nothing on the playfield stands higher: the player needs room to drop shapes
BAR_TOP = -3.76  # the bottom bar covers the playfield below this
# The tip of a tip level is a panel over the bottom of the playfield's middle: what matters stays
# out of it.
TIP_BAND = (-3.3, 3.3, -3.75, -2.75)  # x from, x to, y from, y to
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


def introduced(game, level):
    return [m for m, (_, start) in MECHANICS[game].items() if start == level]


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
    if low not in bodies:
        i = min(free[:6], key=lambda i: bodies[i])
        bodies[free[-5]] += bodies[i] - low
        bodies[i] = low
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


def rect_pool(game, pool):
    """Blocks with a flat top and bottom at angle 0, for towers and rows: (id, angle)."""
    flat = [1, 2, 9, 10, 24, 30]
    extra = {46: None, 48: 0, 49: 0, 54: 0, 55: 0, 67: 0, 68: 0, 72: 0, 73: 0, 74: 0}
    out = [(i, 0.0) for i in flat if i in pool]
    out += [(i, 0.0) for i in extra if i in pool and extra[i] is not None]
    return out


CAPS = [(3, 180.0), (4, 0.0), (5, 0.0), (23, 0.0), (21, 0.0), (22, 0.0), (39, 0.0), (43, 0.0), (61, 0.0),
        (29, 180.0), (13, 180.0), (20, 0.0)]


def pick_block(b, choices, max_width):
    fits = [(i, a) for i, a in choices if kit.size(i)[0] <= max_width + 1e-9]
    return b.rng.choice(fits) if fits else None


def circle_scale(rng):
    return round(rng.uniform(22, 34), 1)


PLANKS = [2, 10, 24, 74, 19]


def tower(b, x, top, width, blocks, flavour=None):
    """A tower of `blocks` starting blocks: pairs of blocks under planks, narrowing upwards, a cap on
    top. Returns the number of blocks laid."""
    b.kinds.append("tower")
    pool = rect_pool(b.game, b.pool)
    special = [(i, 0.0) for i in (flavour or []) if i in b.pool and i in kit.CELLS]
    planks = [i for i in PLANKS if i in b.pool]
    laid, level_top, level_width = 0, top, width
    while laid < blocks and level_top < CEILING - 0.3:
        left = blocks - laid
        choices = special + pool if special and b.rng.random() < 0.5 else pool
        if left == 1:
            caps = [(i, a) for i, a in CAPS if i in b.pool and kit.size(i, 26)[0] <= level_width
                    and level_top + kit.size(i, 26)[1] <= CEILING]
            if caps and b.rng.random() < 0.7:
                i, a = b.rng.choice(caps)
                b.lay(i, x, level_top, a, scale=circle_scale(b.rng) if i == 20 else None)
                return blocks
        if left >= 3 and level_width >= 1.5:
            bid, a = pick_block(b, [c for c in choices if kit.size(c[0])[0] <= 1.2], level_width / 2 - 0.1) or (1, 0.0)
            w, h = kit.size(bid)
            if level_top + h + 0.4 > CEILING:
                break
            off = level_width / 2 - w / 2 - 0.03
            for sx in (-1, 1):
                b.lay(bid, x + sx * off, level_top, a)
            laid += 2
            level_top += h + GAP
            span = 2 * off + w
            fits = [i for i in planks if span - 0.2 <= kit.size(i)[0] <= span + 0.6]
            plank = b.rng.choice(fits) if fits else None
            if plank is None:
                break
            e = b.lay(plank, x, level_top)
            laid += 1
            level_top = b.top_of(e)
            level_width = min(kit.size(plank)[0], span) - b.rng.uniform(0.0, 0.2)
            continue
        pick = pick_block(b, choices, level_width)
        if pick is None or level_top + kit.size(pick[0])[1] > CEILING:
            break
        bid, a = pick
        e = b.lay(bid, x, level_top, a)
        laid += 1
        level_top = b.top_of(e)
        level_width = kit.size(bid)[0]
    return laid


def row(b, x, top, width, blocks, ids=None):
    """Blocks side by side on a shelf."""
    b.kinds.append("row of blocks")
    ids = ids or [i for i, _ in rect_pool(b.game, b.pool)] + [20]
    picks = []
    room = width - 0.1
    for _ in range(blocks):
        i = b.rng.choice(ids)
        s = circle_scale(b.rng) if i in kit.SCALE_IDS else None
        w = kit.size(i, s)[0]
        if sum(p[2] for p in picks) + w + 0.08 * len(picks) > room:
            i, s, w = 1, None, kit.size(1)[0]
            if sum(p[2] for p in picks) + w + 0.08 * len(picks) > room:
                break
        picks.append((i, s, w))
    total = sum(p[2] for p in picks)
    gap = (room - total) / max(1, len(picks)) if picks else 0
    cx = x - width / 2 + 0.05 + gap / 2
    for i, s, w in picks:
        b.lay(i, cx + w / 2, top, scale=s)
        cx += w + gap
    return len(picks)


def pyramid(b, x, top, width, blocks, ids=(1,)):
    """Boxes stacked as a pyramid: rows of n, n-1, ... each box resting on two below."""
    b.kinds.append("pyramid")
    bid = b.rng.choice([i for i in ids if i in b.pool] or [1])
    w, h = kit.size(bid)
    n = 1
    while n * (n + 1) // 2 < blocks and (n + 1) * (w + 0.02) <= width:
        n += 1
    laid, level = 0, 0
    cur_top = top
    while laid < blocks and n - level > 0 and cur_top + h < CEILING:
        k = n - level
        for j in range(k):
            if laid >= blocks:
                break
            cx = x + (j - (k - 1) / 2) * (w + 0.02)
            b.lay(bid, cx, cur_top)
            laid += 1
        cur_top += h + GAP
        level += 1
    return laid


def wall(b, x, top, width, blocks):
    """A wall: courses of boxes in straight columns, a plank across every other course."""
    b.kinds.append("brick wall")
    boxes = [i for i in (1, 72, 48, 67, 54) if i in b.pool]
    cols = max(1, min(4, int((width - 0.1) / 0.77)))
    w, h = kit.size(1)
    span = cols * (w + 0.02) - 0.02
    planks = [i for i in PLANKS if i in b.pool and span - 0.2 <= kit.size(i)[0] <= span + 0.8]
    laid, t, course = 0, top, 0
    while laid < blocks and t + h <= CEILING:
        bid = b.rng.choice(boxes) if course else boxes[0]
        n = min(cols, blocks - laid)
        if bid in kit.HELIUM and (n < cols or t + 2 * h > CEILING):
            bid = 1  # nothing would hold helium down on the top course
        for k in range(n):
            b.lay(bid, x + (k - (n - 1) / 2) * (w + 0.02), t)
        laid += n
        t += h + GAP
        course += 1
        if n < cols:
            break
        if planks and laid < blocks and t + kit.size(planks[0])[1] <= CEILING and course % 2 == 1:
            e = b.lay(b.rng.choice(planks), x, t)
            laid += 1
            t = b.top_of(e)
    return laid


GROUND = -5.1


def to_ground(plat):
    top = plat.y + plat.height / 2
    plat.height = top - GROUND
    plat.y = (top + GROUND) / 2


def column_under(b, plat, segments):
    """Support posts under a platform, inside its footprint: static background pieces."""
    bottom = -5.1
    top = plat.y - plat.height / 2
    if segments <= 0 or top - bottom < 0.3:
        return 0
    wpost = plat.width * 0.8 if plat.pedestal else min(plat.width * 0.45, b.rng.uniform(0.35, 0.7))
    seg_h = (top - bottom) / segments
    for k in range(segments):
        yc = top - seg_h * (k + 0.5)
        e = b.add(28, plat.x, yc, width=wpost, height=seg_h - 0.002, role="pad")
        e.zone = plat.zone
    return segments


TURNS = {}


def take_turn(family):
    """Members of a family of pieces by turns through a game, so that each of them occurs."""
    n = TURNS.get(family, 0)
    TURNS[family] = n + 1
    return family[n % len(family)]


# ---- mechanic features ------------------------------------------------------------------------------

def feature_hinge(b, x, top, budget):
    """A see-saw: a hinged plank on its pin with the same blocks on both ends."""
    b.kinds.append("see-saw")
    hid = take_turn((58, 65))
    hw, hh = kit.size(hid)
    pin_y = top + 0.9
    b.add(hid, x, pin_y, role="scenery")
    laid = 0
    bid = b.rng.choice([i for i in (1, 30, 48, 54, 67, 72) if i in b.pool] or [1])
    w = kit.size(bid)[0]
    off = hw / 2 - w / 2 - 0.02
    pairs = max(1, min(budget // 2, 2))
    for k in range(pairs):
        level_top = pin_y + hh / 2
        for sx in (-1, 1):
            e = None
            t = level_top
            for _ in range(k + 1):
                e = b.lay(bid, x + sx * off, t)
                t = b.top_of(e)
            laid += k + 1
        break
    return laid


def feature_cart(b, x, top, budget, motor):
    b.kinds.append("cart")
    cid = take_turn((85, 86) if motor else (83, 84))
    width = round(b.rng.uniform(1.2, 1.6), 3)
    length = 1.75 * width
    e = b.add(cid, x, top + 0.42 + GAP, width=width, height=b.rng.choice([0.4, 0.9]),
              speed=round(b.rng.uniform(0.8, 1.5), 2) if motor else None, role="cart")
    deck = e.y + 0.2
    laid = 1
    n = max(0, min(budget - 1, 3))
    if n:
        laid += row(b, x + (0.15 if cid in (83, 85) else -0.15), deck, length - 0.9, n,
                    ids=[i for i in (1, 30, 20, 72, 55, 48) if i in b.pool])
    return laid


def feature_wheels(b, x, top, budget):
    """Motor wheels under a plank: tap one and the plank rides off."""
    b.kinds.append("motor wheels")
    s = 22.0
    r = kit.RADIUS_PER_SCALE * s
    speed = round(b.rng.choice([-1, 1]) * b.rng.uniform(0.3, 0.6), 2)
    for dx in (-0.9, 0.9):
        b.add(91, x + dx, top + r + 0.3, scale=s, speed=speed, role="scenery")
    plank = b.lay(24, x, top + 0.3 + 2 * r)
    laid = 1 + tower(b, x, b.top_of(plank), 2.9, max(0, min(budget - 1, 3)))
    return laid


def feature_motorhinge(b, x, top, budget):
    """A motor hinge held still by its motor, loaded on one side: tap it and it lets go."""
    b.kinds.append("motor hinge")
    hid = take_turn((87, 88, 90))
    hw, hh = kit.size(hid)
    pin_y = top + 1.0
    b.add(hid, x, pin_y, role="scenery")
    side = b.rng.choice([-1, 1])
    bid = b.rng.choice([i for i in (1, 30, 72) if i in b.pool])
    w = kit.size(bid)[0]
    laid = 0
    t = pin_y + hh / 2
    for _ in range(max(1, min(budget, 2))):
        e = b.lay(bid, x + side * (hw / 2 - w / 2 - 0.02), t)
        t = b.top_of(e)
        laid += 1
    return laid


# A black hole's or turbine's world radius is its scale times kit.RADIUS_PER_SCALE (about 0.018):
# written as 26 to 32 it is half a unit across or more, a piece a player sees and can aim at.
BLACKHOLE_SCALES, TURBINE_SCALES = (26.0, 32.0), (24.0, 30.0)


def feature_blackhole(b, x, y):
    b.kinds.append("black hole")
    b.add(93, x, y, scale=round(b.rng.uniform(*BLACKHOLE_SCALES), 2), role="scenery")


def feature_field(b, side, y):
    b.kinds.append("gravity field")
    w, h = 1.6, 1.6
    y = max(y, BAR_TOP + h / 2 + 0.05)  # the whole field above the bottom bar
    e = b.add(82, side * 5.4, y, angle=0.0 if side > 0 else 180.0, width=w, height=h, role="scenery")
    e.force = round(b.rng.uniform(0.4, 0.8), 2)


def feature_turbine(b, x, y):
    b.kinds.append("turbine")
    b.add(81, x, y, scale=round(b.rng.uniform(*TURBINE_SCALES), 2), role="scenery")


# ---- a whole level --------------------------------------------------------------------------------

def container_shapes(b, count, new_ids, open_ids):
    basics = EASY[b.game] if b.level < 9 else BASIC[b.game]
    shapes = [i for i in new_ids][:max(1, count // 2)]
    pool = basics + [i for i in open_ids if i not in kit.FIXED and i not in kit.BOX_IDS and i != 95]
    small = [i for i in pool if kit.size(i, 24)[0] <= 0.8 and kit.size(i, 24)[1] <= 0.8]
    while len(shapes) < count:
        shapes.append(b.rng.choice(pool if len(shapes) < 7 else small))
    b.rng.shuffle(shapes)
    return shapes


def design_level(game, level, target_points, target_bodies, seed):
    rng = random.Random(f"skewpoise{game}-{level}-{seed}")
    opened = mechanics_open(game, level)
    fresh = introduced(game, level)
    open_ids = set(BASIC[game]) | {27, 28}
    for m in opened:
        open_ids |= MECHANICS[game][m][0]
    new_ids = set()
    for m in fresh:
        new_ids |= MECHANICS[game][m][0]
    b = Builder(game, level, rng, open_ids)
    packs = kit.GAMES[game].levels // 3
    hardness = (level // 3) / (packs - 1)

    # How many shapes wait in the container, and how many points lie on the playfield.
    p = target_points - kit.STRIKE_BONUS
    # About one shape for every starting block: enough to clear the playfield, not plenty; fewer
    # as the game goes on.
    shapes = max(2, min(14, round(p * (0.24 - 0.08 * hardness) + rng.uniform(-1, 1))))
    if level <= 1:
        shapes = 3 + level
    if (p - shapes) % 2:
        shapes += 1 if shapes < 14 else -1
    start_points = (p - shapes) // 2  # blocks laid on the playfield, carts counted

    # Zones across the playfield.
    zones = 1 if start_points <= 5 else 2 if start_points <= 11 else 3 if start_points <= 22 else 4
    mech_all = [m for m in opened if m not in ("bomb", "hammer", "gravitypiece", "flame")]
    if zones == 1 and (fresh or mech_all) and start_points >= 3:
        zones = 2
    while shapes < zones + 1 and start_points > zones:
        shapes, start_points = shapes + 2, start_points - 1  # a shape for every structure to knock
    spans = {1: [(0, 5.0)], 2: [(-3.3, 4.6), (3.3, 4.6)], 3: [(-4.4, 3.4), (0, 3.0), (4.4, 3.4)],
             4: [(-4.95, 2.6), (-1.65, 2.5), (1.65, 2.5), (4.95, 2.6)]}[zones]
    shares = spread(start_points, [1] * zones) if zones > 1 else [start_points]
    mech = [m for m in opened if m not in ("bomb", "hammer", "gravitypiece", "flame")]
    # the mechanics known so far take turns, the newest most often
    recent = [m for m in mech if 0 < level - MECHANICS[game][m][1] <= 2]
    if fresh:
        focus = fresh[0]
    elif recent:
        focus = recent[-1]
    elif mech and rng.random() < 0.8:
        focus = mech[-1] if rng.random() < 0.3 else mech[(level * 5 + seed) % len(mech)]
    else:
        focus = None
    b.focus = focus
    laid_total = 0
    platforms = []
    carry = 0
    for zi, ((zx, zw), share) in enumerate(zip(spans, shares)):
        share += carry
        carry = 0
        jitter = rng.uniform(-0.25, 0.25)
        top = round(rng.uniform(-2.2, -0.6) - min(0.6, 0.06 * share), 3)
        width = round(zw * rng.uniform(0.62, 0.85) - 0.3 * hardness + (0.5 if zones == 4 else 0), 3)
        x = zx + jitter
        feature = focus if zi == 0 else None
        b.zone = zi
        laid = 0
        on_board = feature not in ("hinge", "wheel", "motorhinge")
        if on_board:
            # The structure stands on a board balanced on a narrow fulcrum: it rests as laid, and a
            # knock on the board's end tips all of it off. The fulcrum goes under the structure's
            # centre of mass once the level is complete (balance_boards).
            carted = feature in ("cart", "motorcart") and share >= 1
            boards = [(i, kit.size(i)[0]) for i in (24, 10, 2) if i in b.pool and (carted or kit.size(i)[0] <= zw + 0.45)]
            board_id, board_w = boards[0] if boards else (2, kit.size(2)[0])
            board_h = kit.size(board_id)[1]
            plat = b.platform(x, top - board_h - GAP, round(rng.uniform(0.12, 0.2), 3))
            plat.pedestal = True
            board = b.lay(board_id, x, top - board_h - GAP)
            b.kinds.append("board on a fulcrum")
            top = round(b.top_of(board), 4)
            width = round(min(width, board_w - 2 * rng.uniform(0.12, 0.35)), 3)
            laid = 1
        else:
            plat = b.platform(x, top, width)
        platforms.append(plat)
        if feature == "hinge" and share >= 2:
            laid = feature_hinge(b, x, top, share)
        elif feature in ("cart", "motorcart") and share >= 1:
            laid += feature_cart(b, x, top, share - laid, feature == "motorcart")
            if not on_board:
                plat.width = max(plat.width, 1.75 * 1.6 + 0.8)
        elif feature == "wheel" and share >= 2:
            plat.width = max(plat.width, 3.2)
            laid = feature_wheels(b, x, top, share)
        elif feature == "motorhinge" and share >= 1:
            laid = feature_motorhinge(b, x, top, share)
        elif feature == "helium":
            he = [i for i in (54, 55) if i in b.pool]
            e = b.lay(rng.choice(he), x, top) if he else None
            laid += 1 + tower(b, x, b.top_of(e), 1.125, max(1, share - laid - 1), flavour=[1, 9, 30]) if e else 0
        elif feature == "flame":
            laid += wood_stack(b, x, top, width, share - laid, ice=False)
        elif feature == "ice":
            laid += wood_stack(b, x, top, width, share - laid, ice=True)
        remaining = share - laid
        if remaining > 0:
            # the rest as one to three stacks side by side on the platform
            if laid > (1 if on_board else 0) and zi < len(spans) - 1:
                carry, remaining, stacks, spare = remaining, 0, 0, []
            else:
                stacks = max(1, min(3, math.ceil(remaining / 6), int(width / 1.2)))
                if remaining >= 8 and width >= 2.2 and rng.random() < 0.7:
                    stacks = 1  # one big wall or tower rather than small heaps
                spare = spread(remaining, [1] * stacks) if stacks > 1 else [remaining]
            sub = width / max(1, stacks)
            for k, part in enumerate(spare if stacks else []):
                sx = x - width / 2 + sub * (k + 0.5)
                kind = rng.random()
                wood = "flame" in opened and rng.random() < 0.3
                if wood:
                    laid += wood_stack(b, sx, top, sub, part, ice="ice" in opened)
                elif part >= 8 and kind < 0.75 or part >= 6 and kind < 0.5:
                    laid += wall(b, sx, top, sub - 0.1, part)
                elif kind < 0.5 - 0.02 * part:
                    laid += tower(b, sx, top, sub - 0.1, part,
                                  flavour=sorted(open_ids & {48, 49, 54, 55, 67, 68, 72, 73, 74}))
                elif part <= 4 and kind < 0.65:
                    laid += row(b, sx, top, sub, part)
                else:
                    laid += pyramid(b, sx, top, sub - 0.1, part, ids=[1, 72, 48, 67] if level > 11 else [1])
        laid_total += laid
        if feature in ("hinge", "wheel", "motorhinge") and not resting_on(b, plat):
            # see-saws, wheels and motor hinges turn on pins of their own: a narrow stand under the
            # pin, well below what turns, so that whatever tips off falls clear
            plat.width = 0.3
            plat.y -= 0.3
        elif feature not in ("cart", "motorcart", "wheel") and not on_board:
            narrow_to_load(b, plat)
        b.zone = None
        if zi < len(spans) - 1 and zones > 1 and rng.random() < 0.3:
            low = -2.2 if (game, level) in kit.TIPS else -3.2  # above the tip of a tip level
            if "blackhole" in opened:
                feature_blackhole(b, (zx + spans[zi + 1][0]) / 2, low)
            elif "field" in opened and level >= 18:
                feature_turbine(b, (zx + spans[zi + 1][0]) / 2, low + 0.2)
    if fresh and fresh[0] == "field" or ("field" in opened and rng.random() < 0.25):
        feature_field(b, rng.choice([-1, 1]), -3.6)
        if fresh and fresh[0] == "field":
            feature_turbine(b, 0, 1.8)
    if fresh and fresh[0] == "blackhole":
        feature_blackhole(b, 0 if zones != 1 else 3.6, -2.1)  # above the tip
    adjusted = ADJUSTED.get((game, level))
    if adjusted and add_cap(b, limit=99, ids=(adjusted,)):
        laid_total += 1
    # Blocks the structures had no room for are laid on the flat tops that carry nothing yet.
    while laid_total < start_points and add_cap(b, limit=start_points):
        laid_total += 1
    # The points the blocks could not take go to the container.
    shapes += 2 * (start_points - laid_total)
    items = []
    for item, mech_name in ((79, "bomb"), (80, "hammer"), (92, "gravitypiece"), (94, "flame")):
        if mech_name in opened and (mech_name in fresh or rng.random() < 0.3):
            items.append(item)
    new_shapes = [i for i in new_ids if i not in kit.FIXED and i not in kit.BOX_IDS and i not in (95, 79, 80, 92, 94)]
    waiting = items + container_shapes(b, max(1, shapes - len(items)), new_shapes, open_ids)
    # Posts under the platforms make up the body count.
    deficit = target_bodies - (len(b.entries) + len(waiting))
    pads = spread(max(0, deficit), [p.width for p in platforms]) if deficit > 0 else [0] * len(platforms)
    for plat, n in zip(platforms, pads):
        if n:
            column_under(b, plat, n)
        else:
            to_ground(plat)  # no platform floats: without a post of its own it reaches the ground
    return b, waiting


HEAVY, GRAVITY_IDS = {46, 47, 48, 49}, {66, 67, 68, 69, 70, 71}


def weight_of(e):
    """(weight, x of its centre of mass) of a starting block, in units of a plain block's unit area."""
    w, h = kit.size(e.id, e.scale, e.width, e.height)
    cx = 0.0
    rows = kit.CELL_ROWS.get(e.id)
    if rows:
        k = kit.SHRINK.get(e.id, 0.75) * 0.5
        cols, n = max(len(r) for r in rows), len(rows)
        cells = [((i + 0.5 - cols / 2) * k, ((n - 1 - j) + 0.5 - n / 2) * k)
                 for j, line in enumerate(rows) for i, c in enumerate(line) if c == "#"]
        area = len(cells) * k * k
        mx = sum(c[0] for c in cells) / len(cells)
        my = sum(c[1] for c in cells) / len(cells)
        a = math.radians(e.angle)
        cx = mx * math.cos(a) - my * math.sin(a)
    elif e.id in kit.SCALE_IDS or e.id in kit.FIXED_RADIUS:
        area = math.pi * w * w / 4
    elif e.id in (21, 22, 23, 47, 53):
        area = w * h / 2  # triangles and pyramids: their centroid sits at the middle in x
    else:
        area = w * h * 0.8
    density = 5.0 if e.id in HEAVY else -0.3 if e.id in kit.HELIUM else 1.0
    return area * density, e.x + cx


def balance_boards(b):
    """Every fulcrum moves under the centre of mass of the board and everything it carries, its
    post with it."""
    for plat in [e for e in b.entries if e.pedestal]:
        load = [weight_of(e) for e in b.entries if e.zone == plat.zone and e.role in ("start", "cart")]
        total = sum(w for w, _ in load)
        if total <= 0:
            continue
        com = sum(w * x for w, x in load) / total
        dx = com - plat.x
        for e in b.entries:
            if e is plat or (e.zone == plat.zone and e.role == "pad"):
                e.x += dx


def narrow_to_load(b, plat):
    """The platform shrinks to what its lowest blocks need: each one's centre stays a little inside
    its edge, so the blocks overhang and a knock can send them over."""
    top = plat.y + plat.height / 2
    bottom = [e for e in b.entries if e.role == "start" and abs(e.y - e.half()[1] - top) < 0.02
              and abs(e.x - plat.x) < plat.width / 2]
    if not bottom:
        return
    half = max(abs(e.x - plat.x) for e in bottom) + b.rng.uniform(0.1, 0.16)
    half = max(half, max(min(e.half()[0], 0.3) for e in bottom))
    plat.width = min(plat.width, 2 * half)


def resting_on(b, plat):
    top = plat.y + plat.height / 2
    return any(e.role in ("start", "cart") and abs(e.y - e.half()[1] - top) < 0.03
               and abs(e.x - plat.x) < plat.width / 2 + e.half()[0] for e in b.entries)


def b_top(b, x, top, laid):
    """Where the next structure on a platform may start: the platform itself when nothing is on it."""
    return top


def wood_stack(b, x, top, width, blocks, ice):
    """Wooden boxes stacked in a wall, with ice boxes among them once ice is known."""
    b.kinds.append("wood stack")
    laid, t = 0, top
    w = round(min(width - 0.2, b.rng.uniform(1.0, 1.8)), 3)
    while laid < blocks:
        h = round(b.rng.uniform(0.35, 0.6), 3)
        kind = 98 if ice and (laid % 2 == 1 or blocks == 1) else 96
        e = b.lay(kind, x, t, width=w, height=h)
        t = b.top_of(e)
        laid += 1
        w = round(max(0.6, w - b.rng.uniform(0, 0.2)), 3)
        if blocks - laid == 1 and 95 in b.pool and t + w < CEILING and not ice:
            b.lay(95, x, t, scale=round(min(w, 0.9) / 2 / kit.RADIUS_PER_SCALE * 0.9, 2))
            return laid + 1
    return laid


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

def make_level(game, level, target_points, target_bodies, seed):
    b, waiting = design_level(game, level, target_points, target_bodies, seed)
    reserved = []
    if level == 0:
        reserved = opening_entries(game)
        b.entries[:0] = reserved
        waiting = waiting[len(reserved):]
    # a crowded container gives up shapes; the game's other levels take up their points
    while not place_container(b, waiting, reserved):
        if len(waiting) <= 1:
            return None
        plain = [k for k, i in enumerate(waiting) if i not in kit.ITEMS]
        waiting.pop(plain[-1] if plain else -1)
    return b


def entries_points(entries):
    return kit.STRIKE_BONUS + sum(
        (1 if e.role == "shape" else 2) for e in entries if e.role in ("shape", "start", "cart"))


def boards_of(b):
    """Structures that need a knock of their own: boards on fulcrums, carts."""
    return sum(1 for e in b.entries if e.pedestal or (e.role == "cart" and e.zone is None))


def adjust_shapes(b, step):
    """One waiting shape more or less (one point and one body)."""
    shapes = [e for e in b.entries if e.role == "shape" and not getattr(e, "text", None)]
    if step < 0:
        plain = [e for e in shapes if e.id not in kit.ITEMS and not e.keep]
        if len(shapes) <= max(1, boards_of(b) + 1) or not plain:
            return False
        b.entries.remove(plain[-1])
        return True
    pool = EASY[b.game] if b.level < 9 else BASIC[b.game]
    waiting = [e.id for e in shapes if not e.keep] + [b.rng.choice([i for i in pool if kit.size(i, 24)[0] < 1.2])]
    saved = list(b.entries)
    reserved = [e for e in b.entries if e.role == "shape" and (e.text or e.keep)]
    if place_container(b, waiting, reserved):
        return True
    b.entries[:] = saved
    return False


def adjust_posts(b, step):
    """One post segment more or less under a platform (one body, no points)."""
    plats = [e for e in b.entries if e.role == "scenery" and e.id == 28 and e.y > -4.5 and e.height < 0.6]
    pads = [e for e in b.entries if e.role == "pad"]
    if step < 0:
        if not pads:
            return False
        # merge the lowest two segments of a post; a post of one segment stays, or its platform floats
        split = [e for e in pads if any(p is not e and abs(p.x - e.x) < 1e-6 and p.id == 28 and p.zone == e.zone
                                        for p in pads)]
        if not split:
            # a post of one segment goes, its platform reaching down to the ground in its place
            for e in pads:
                plat = next((p for p in b.entries if p.role == "scenery" and p.id == 28 and p.zone == e.zone and
                             abs(p.x - e.x) < 1e-6 and p.y > e.y), None)
                if plat is not None:
                    b.entries.remove(e)
                    to_ground(plat)
                    return True
            return False
        e = min(split, key=lambda e: e.y)
        b.entries.remove(e)
        same = [p for p in pads if p is not e and abs(p.x - e.x) < 1e-6 and p.id == 28 and p.zone == e.zone]
        if same:
            above = min(same, key=lambda p: p.y)
            lo = e.y - (e.height or 0) / 2 if e.id == 28 else e.y - e.half()[1]
            hi = above.y + above.height / 2
            above.y, above.height = (lo + hi) / 2, hi - lo
        return True
    posts = {}
    for p in pads:
        posts.setdefault(round(p.x, 6), []).append(p)
    for plat in sorted(plats, key=lambda p: -p.width):
        mine = posts.get(round(plat.x, 6))
        if mine:
            longest = max((p for p in mine if p.id == 28), key=lambda p: p.height, default=None)
            if longest is None or longest.height < 0.25:
                continue
            h = longest.height / 2
            top = longest.y + longest.height / 2
            longest.height, longest.y = h - 0.002, top - h / 2
            seg = Entry(28, longest.x, top - h * 1.5, width=longest.width, height=h - 0.002, role="pad")
            seg.zone = longest.zone
            b.entries.append(seg)
            return True
        if column_under(b, plat, 1):
            return True
    return False


def grounded(b, e, depth=0):
    """Whether a block rests, through blocks below it, on a static platform."""
    if depth > 20:
        return False
    bottom = e.y - e.half()[1]
    for o in b.entries:
        if o is e or o.role == "shape":
            continue
        if abs(o.x - e.x) < e.half()[0] + o.half()[0] - 0.05 and abs(o.y + o.half()[1] - bottom) < 0.03:
            if o.id == 28:
                return True
            if o.role == "start" and grounded(b, o, depth + 1):
                return True
    return False


def add_cap(b, limit=5, ids=(1, 30, 2, 13, 21, 22, 23)):
    """A box laid on top of a flat-topped starting block that carries nothing yet."""
    flat = {1, 2, 9, 10, 24, 30, 48, 49, 67, 68, 72, 73, 74}
    if sum(1 for e in b.entries if e.cap) >= limit:
        return False
    for e in sorted((e for e in b.entries if e.role == "start" and e.id in flat and e.angle == 0), key=lambda e: e.y):
        top = b.top_of(e)
        if top + 0.75 > CEILING:
            continue
        hw = e.half()[0]
        if any(o is not e and o.role != "shape" and abs(o.x - e.x) < hw + o.half()[0] and
               o.y - o.half()[1] < top + 0.8 and o.y > e.y for o in b.entries):
            continue
        options = [i for i in ids if (i in b.pool or len(ids) == 1) and kit.size(i, 20)[0] <= 2 * hw + 0.3
                   and top + kit.size(i, 20)[1] <= CEILING]
        if not options or not grounded(b, e):
            continue
        cap_id = b.rng.choice(options)
        cap = b.lay(cap_id, e.x, top, 0.0, scale=20.0 if cap_id in kit.SCALE_IDS else None)
        cap.zone = e.zone
        cap.cap = True
        return True
    return False


def add_on_platform(b):
    """A box laid on a free stretch of a platform's top (not a board's fulcrum)."""
    for plat in [e for e in b.entries if e.role == "scenery" and e.id == 28 and not e.pedestal and e.width >= 0.9]:
        top = plat.y + plat.height / 2
        if top + 0.75 > CEILING:
            continue
        lo, hi = plat.x - plat.width / 2 + 0.4, plat.x + plat.width / 2 - 0.4
        for x in sorted((lo + k * 0.2 for k in range(int((hi - lo) / 0.2) + 1)), key=lambda v: abs(v - plat.x)):
            if any(o is not plat and o.role != "shape" and abs(o.x - x) < 0.37 + o.half()[0] + 0.05 and
                   o.y + o.half()[1] > top - 0.02 and o.y - o.half()[1] < top + 0.8 for o in b.entries):
                continue
            e = b.lay(1, x, top)
            e.zone, e.cap = plat.zone, True
            return True
    return False


def trade_shapes_for_block(b):
    """Two waiting shapes fewer, one starting block more: the same points from one body less."""
    shapes = [e for e in b.entries if e.role == "shape" and not e.text and not e.keep and e.id not in kit.ITEMS]
    if len(shapes) < 3 or not (add_cap(b, limit=40) or add_on_platform(b)):
        return False
    for e in shapes[-2:]:
        b.entries.remove(e)
    return True


BUILT = {}  # game -> {level: Builder} of the last build


MECHANIC_NAMES = {"gravity": "gravity shapes", "heavy": "heavy blocks", "helium": "helium", "bomb": "erase bomb",
                  "glass": "glass", "hinge": "hinged propellers", "hammer": "hammer", "cart": "carts",
                  "field": "gravity fields and turbines", "motorhinge": "motor hinge tap", "wheel": "motor wheels",
                  "motorcart": "motor carts", "flame": "flame on wood", "ice": "flame on ice",
                  "gravitypiece": "gravity change piece", "blackhole": "black hole"}


def records(game):
    """The designer's record of every level of the game from the last build."""
    import designrecords
    import handmade
    out = []
    for level in range(kit.GAMES[game].levels):
        if (game, level) in kit.QUOTED:
            r = {"idea": "A quoted level.", "mechanic": "knock", "structures": ["quoted"], "hand": True}
        elif (game, level) in handmade.SHIPPED:
            rec = handmade.build(game, level).record
            r = {k: rec[k] for k in ("idea", "mechanic", "structures", "ending")}
            r["hand"] = True
        else:
            b = BUILT[game][level]
            kinds = list(dict.fromkeys(b.kinds)) or ["row of blocks"]
            mechanic = MECHANIC_NAMES.get(b.focus, "dropping shapes")
            r = {"idea": f"Clear the {' and the '.join(kinds)} with the shapes waiting ({mechanic}).",
                 "mechanic": mechanic, "structures": kinds, "hand": False}
        r["index"] = level
        out.append(r)
    return out


def fixed_texts(game):
    """The levels the generator leaves alone: the quoted texts and the levels designed by hand."""
    import handmade
    out = {lvl: t for (g, lvl), t in kit.QUOTED.items() if g == game}
    out.update(handmade.texts(game))
    return out


def plan_and_build(game, rest, seeds=None):
    import levelcheck
    facts = kit.GAMES[game]
    quoted = fixed_texts(game)
    points, bodies = plan(game, quoted)
    built = {}
    TURNS.clear()
    for level in range(facts.levels):
        if level in quoted:
            continue
        seed = (seeds or {}).get(level, 0)
        while True:
            turns = dict(TURNS)
            b = make_level(game, level, points[level], bodies[level], seed)
            problems = ["the container holds no more"] if b is None else \
                levelcheck.static_problems(game, level, level_text(game, level, b.entries))
            if not problems and rest:
                problems = levelcheck.rest_problems(game, level_text(game, level, b.entries), level)
            if not problems:
                break
            TURNS.clear()
            TURNS.update(turns)
            seed += 1
            if seed > 60:
                raise SystemExit(f"game {game} level {level}: {problems}")
        built[level] = b
    cover(game, built, quoted)
    fit_game(game, built, quoted, points, bodies)
    reach_ends(game, built, bodies)
    for b in built.values():
        balance_boards(b)
    BUILT[game] = built
    texts = [quoted[l] if l in quoted else level_text(game, l, built[l].entries) for l in range(facts.levels)]
    longest = max(built, key=lambda l: len(texts[l]))
    texts[longest] = stretch(game, longest, built[longest], facts.longest)
    return texts


FAMILIES = [{83, 84}, {85, 86}, {87, 88, 90}, {58, 65}, {95}]


def cover(game, built, quoted):
    """Every id of the game's list occurs: a missing shape takes the place of a waiting shape in a
    level where its kind is known, a missing background ball takes the place of a post segment."""
    facts = kit.GAMES[game]
    # one waiting shape of every kind and one background ball are kept through the later fitting
    for body_id in facts.ids:
        found = [e for b in built.values() for e in b.entries if e.id == body_id]
        if found and all(e.role in ("shape", "pad") for e in found):
            e = found[0]
            e.keep = True
            if e.role == "pad":
                e.role = "scenery"
    used = set().union(*({e.id for e in b.entries} for b in built.values()),
                       *({x.id for x in kit.read_level(game, t)} for t in quoted.values()))
    for missing in sorted(facts.ids - used):
        start = 0
        for _, (ids, level) in MECHANICS[game].items():
            if missing in ids:
                start = level
        candidates = [l for l in sorted(built) if l >= max(start, 2)]
        random.Random(f"cover{game}-{missing}").shuffle(candidates)
        for l in candidates:
            b = built[l]
            if missing == 27:
                # a round stone for a fulcrum: the board rests on its top, its post under it
                stubs = [e for e in b.entries if e.pedestal and e.id == 28 and e.height < 0.6]  # on a post
                if stubs:
                    e = stubs[0]
                    top = e.y + e.height / 2
                    r = 0.22
                    e.id, e.scale, e.y = 27, round(r / kit.BALL_RADIUS_PER_SCALE, 2), top - r
                    e.width = e.height = None
                    break
                continue
            family = next((f for f in FAMILIES if missing in f), None)
            if family:
                kin = [e for e in b.entries if e.id in family and e.id != missing and
                       sum(1 for o in built.values() for x in o.entries if x.id == e.id) > 1]
                if kin:
                    kin[0].id = missing
                    break
                continue
            shapes = [e for e in b.entries if e.role == "shape" and not e.text and not e.keep and
                      e.id not in kit.ITEMS and sum(1 for o in built.values() for x in o.entries if x.id == e.id) > 1]
            if not shapes or missing in kit.FIXED or missing in kit.BOX_IDS:
                continue
            saved = list(b.entries)
            waiting = [e.id for e in b.entries if e.role == "shape" and not e.text and not e.keep]
            waiting[waiting.index(shapes[-1].id)] = missing
            reserved = [e for e in b.entries if e.role == "shape" and (e.text or e.keep)]
            if place_container(b, waiting, reserved):
                for e in b.entries:
                    if e.id == missing and e.role == "shape":
                        e.keep = True
                break
            b.entries[:] = saved
        else:
            raise SystemExit(f"game {game}: no level takes id {missing}")


def fit_game(game, built, quoted, points, bodies):
    """Evens out the plan against what was built: the game's maximum points, then its body total."""
    facts = kit.GAMES[game]
    fixed_points = sum(kit.level_points(kit.read_level(game, t)) for t in quoted.values())
    fixed_bodies = sum(len(kit.read_level(game, t)) for t in quoted.values())
    low, high = facts.bodies
    for _ in range(2000):
        got = fixed_points + sum(entries_points(b.entries) for b in built.values())
        if got == facts.maximum:
            break
        step = 1 if got < facts.maximum else -1
        order = sorted((l for l in built if l > 1),
                       key=lambda l: (entries_points(built[l].entries) - points[l]) * step)
        done = False
        if step > 0 and facts.maximum - got >= 2:
            # two points from one body: a block laid on a free flat top, where one fits
            for l in order:
                if len(built[l].entries) < high and add_cap(built[l], limit=12):
                    done = True
                    break
        if not done:
            for l in order:
                n = len(built[l].entries)
                if (step > 0 and n < high) or (step < 0 and n > low):
                    if adjust_shapes(built[l], step):
                        break
            else:
                raise SystemExit(f"game {game}: points stay at {got}")
    for _ in range(3000):
        got = fixed_bodies + sum(len(b.entries) for b in built.values())
        if got == facts.total:
            break
        step = 1 if got < facts.total else -1
        order = sorted(built, key=lambda l: (len(built[l].entries) - bodies[l]) * step)
        for l in order:
            n = len(built[l].entries)
            if step < 0 and bodies[l] == high:
                continue
            if (step > 0 and n < high) or (step < 0 and n > low):
                if adjust_posts(built[l], step) or (step < 0 and trade_shapes_for_block(built[l])):
                    break
        else:
            raise SystemExit(f"game {game}: bodies stay at {got}")


def reach_ends(game, built, bodies):
    """Some level really has the most bodies the game allows: posts (or waiting shapes) move to
    one of the largest levels from the others; the first that can take them all is the one."""
    import copy
    low, high = kit.GAMES[game].bodies
    if any(len(b.entries) == high for b in built.values()):
        return
    for l in sorted(built, key=lambda l: (bodies[l] != high, -len(built[l].entries))):
        saved = {k: copy.deepcopy(v.entries) for k, v in built.items()}
        if raise_level(built, l, low, high):
            return
        for k, v in saved.items():
            built[k].entries = v
    raise SystemExit(f"game {game}: no level reaches {high} bodies")


def raise_level(built, l, low, high):
    b = built[l]
    while len(b.entries) < high:
        donors = sorted((d for d in built if d != l and len(built[d].entries) > low + 2),
                        key=lambda d: -len(built[d].entries))
        donor = next((d for d in donors if adjust_posts(built[d], -1) or trade_shapes_for_block(built[d])), None)
        if donor is not None:
            if not adjust_posts(b, 1):
                return False
            continue
        giver = next((d for d in donors if adjust_shapes(built[d], -1)), None)
        if giver is None or not adjust_shapes(b, 1):
            return False
    return True


def stretch(game, level, b, length):
    """The longest text written with more digits, then padded with zeros to the exact length."""
    digits = 4
    text = level_text(game, level, b.entries, digits)
    while len(level_text(game, level, b.entries, digits + 1)) <= length and digits < 16:
        digits += 1
        text = level_text(game, level, b.entries, digits)
    assert len(text) <= length, (len(text), length)
    tokens = text.split(" ")
    # the last few characters: one trailing zero more on as many numbers as needed
    missing = length - len(text)
    numbers = [k for k in range(4, len(tokens) - 2) if "." in tokens[k] and "e" not in tokens[k]]
    while missing and numbers:
        for k in numbers:
            if missing:
                tokens[k] += "0"
                missing -= 1
    out = " ".join(tokens)
    assert len(out) == length
    return out


def fit_length(text, length):
    """The same level written to exactly `length` characters: trailing zeros of its decimals added or
    taken away (the values stay what they are)."""
    tokens = text.split(" ")
    numbers = [k for k in range(4, len(tokens) - 2) if "." in tokens[k] and "e" not in tokens[k]]
    missing = length - len(text)
    for k in numbers * 8:
        if missing > 0:
            tokens[k] += "0"
            missing -= 1
        elif missing < 0 and tokens[k].endswith("0") and not tokens[k].endswith(".0"):
            tokens[k] = tokens[k][:-1]
            missing += 1
    return " ".join(tokens)


GLASS_IDS, BURNING_IDS = {72, 73, 74, 75, 76}, {95, 96, 97, 98}


def item_has_target(item, starting_ids):
    if item == 80:
        return bool(starting_ids & GLASS_IDS)
    if item == 94:
        return bool(starting_ids & BURNING_IDS)
    if item == 79:
        return bool(starting_ids - GLASS_IDS)
    return bool(starting_ids)


def items_with_targets(game, level, text):
    """A special item with nothing on the playfield it could act on would stay in the hand for
    good: such an item waits as a box instead (the same point, the same body)."""
    if level in fixed_texts(game):
        return text
    bodies = kit.read_level(game, text)
    starting = {b.id for b in bodies if b.movable and b.y <= kit.CONTAINER_Y}
    glaze = None  # a hammer's level without glass: its highest plain box becomes a glass box
    if any(b.id == 80 for b in bodies) and not starting & GLASS_IDS:
        boxes = [k for k, b in enumerate(bodies) if b.id == 1 and b.y <= kit.CONTAINER_Y]
        if boxes:
            glaze = max(boxes, key=lambda k: bodies[k].y)
            starting = starting | {72}
    ordinal = -1
    tokens = text.split(" ")
    out, i = tokens[:4 if tokens[0] == "<level>" else 3], 4 if tokens[0] == "<level>" else 3
    counts = game == 3
    while i < len(tokens):
        body_id = int(tokens[i])
        if body_id in (1000, 1001):
            out += tokens[i:i + 2]
            i += 2
            continue
        n = 1 + counts
        ordinal += 1
        if ordinal == glaze:
            tokens[i] = "72"
        if body_id in kit.ITEMS and not item_has_target(body_id, starting):
            k = i + n + (body_id in kit.SCALE_IDS)  # the hammer has no size value
            out += ["1"] + (["1"] if counts else []) + [tokens[k], tokens[k + 1], "0"]
            i = k + 3
            continue
        # copy the entry as it stands: its id, count, values and optional words
        size = 3 + (body_id in kit.SCALE_IDS) if body_id not in kit.BOX_IDS else 5 + (body_id == 82)
        if body_id == 27:
            size = 3
        j = i + n + size
        if j < len(tokens) and tokens[j] == "SPEED":
            j += 2
        if j < len(tokens) and tokens[j] in ("ON", "OFF"):
            j += 1
        out += tokens[i:j]
        i = j
    return " ".join(out)


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    rest = "--rest" in sys.argv
    out_dir = kit.pathlib.Path(args[0]) if args else kit.LEVELS_DIR
    out_dir.mkdir(parents=True, exist_ok=True)
    for game in (1, 2, 3):
        seeds = {}
        texts = [items_with_targets(game, l, t) for l, t in enumerate(plan_and_build(game, False))]
        for _ in range(6 if rest else 0):
            # the fitting changes levels after their own test: test the finished ones again
            import levelcheck
            fixed = fixed_texts(game)
            failed = [l for l, t in enumerate(texts) if l not in fixed and levelcheck.rest_problems(game, t, l)]
            if not failed:
                break
            print(f"game {game}: levels {failed} do not rest, drawn again")
            for l in failed:
                seeds[l] = seeds.get(l, 0) + 1
            texts = [items_with_targets(game, l, t) for l, t in enumerate(plan_and_build(game, False, seeds))]
        import levelcheck
        fixed = fixed_texts(game)
        longest = max((l for l in range(len(texts)) if l not in fixed), key=lambda l: len(texts[l]))
        texts[longest] = fit_length(texts[longest], kit.GAMES[game].longest)
        problems = levelcheck.game_problems(game, texts) + [
            f"level {l}: {p}" for l, t in enumerate(texts) for p in levelcheck.static_problems(game, l, t)]
        if problems:
            raise SystemExit(f"game {game}: " + "; ".join(problems))
        path = out_dir / f"skewpoise{game}.txt"
        path.write_text("".join(t + "\n" for t in texts), encoding="ascii", newline="\n")
        print(f"{path}: {len(texts)} levels")
        if out_dir == kit.LEVELS_DIR:
            import designrecords
            designrecords.write(game, records(game), texts)


if __name__ == "__main__":
    main()
