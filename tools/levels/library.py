"""Structures on terrain that levels are built from, each with the mechanic it asks of the player.

Every kind is a function that lays its pieces into a design.Builder in world units and returns
nothing; KINDS names each kind with the mechanic it needs and the sentence a designer would use.
Terrain is made of static background boxes (id 28) rising from the ground below the bottom bar, so
nothing floats: pillars, walls, ledges, steps and wells. The pieces the player meets stand on that
terrain or on one another.
"""

import design
import levelkit as kit

GROUND = -5.1  # terrain starts below the bottom of the playfield: it reaches up from out of sight
GAP = design.GAP

KINDS = {}


def kind(name, mechanic, sentence):
    def register(fn):
        KINDS[name] = {"build": fn, "mechanic": mechanic, "sentence": sentence}
        return fn
    return register


# ---- terrain ---------------------------------------------------------------------------------------

def rock(b, x0, x1, top, bottom=GROUND):
    """A static block of terrain from `bottom` up to `top`, spanning x0 to x1."""
    return b.add(28, (x0 + x1) / 2, (top + bottom) / 2, width=x1 - x0, height=top - bottom, role="scenery")


def pillar(b, x, top, width=0.37):
    return rock(b, x - width / 2, x + width / 2, top)


def lay(b, body_id, x, top, angle=0.0, scale=None, width=None, height=None, role="start"):
    return b.lay(body_id, x, top, angle, scale, width, height, role=role)


def top_of(b, e):
    return b.top_of(e)


# ---- the kinds ---------------------------------------------------------------------------------------

@kind("capped column", "knock", "a box caps a column on a narrow post: knock the cap off without coming to rest")
def capped_column(b, x, top, cap=1, uprights=2, upright=2, post=0.37):
    pillar(b, x, top, post)
    t = top
    for _ in range(uprights):
        t = top_of(b, lay(b, upright, x, t, angle=90.0))
    return lay(b, cap, x, t)


@kind("tower on pillars", "knock", "a tower stands across two pillars: knock through the gap or off the top")
def tower_on_pillars(b, x, top, span=1.1, blocks=(2, 1)):
    pillar(b, x - span / 2, top, 0.3)
    pillar(b, x + span / 2, top, 0.3)
    t = top
    laid = []
    for bid in blocks:
        e = lay(b, bid, x, t)
        laid.append(e)
        t = top_of(b, e)
    return laid


@kind("bridge over a pit", "lever", "a plank bridges a pit between two ledges: load one end so it tips in")
def bridge_over_pit(b, x, top, pit=1.6, plank=10, load=(1,)):
    hw = kit.size(plank)[0] / 2
    rock(b, x - pit / 2 - 1.2, x - pit / 2, top)
    rock(b, x + pit / 2, x + pit / 2 + 1.2, top)
    board = lay(b, plank, x, top)
    t = top_of(b, board)
    out = [board]
    for k, bid in enumerate(load):
        out.append(lay(b, bid, x + (k - (len(load) - 1) / 2) * 0.6, t))
    return out


@kind("cantilever", "counterweight", "a plank juts from a ledge, held by a counterweight: take the weight away")
def cantilever(b, x_edge, top, side=1, plank=10, weight=48, load=1):
    """The ledge ends at x_edge; the plank reaches `side` beyond it."""
    w = kit.size(plank)[0]
    if side > 0:
        rock(b, x_edge - 2.0, x_edge, top)
    else:
        rock(b, x_edge, x_edge + 2.0, top)
    board = lay(b, plank, x_edge + side * (w / 2 - 0.55), top)
    t = top_of(b, board)
    counter = lay(b, weight, board.x - side * (w / 2 - 0.3), t)
    tip = lay(b, load, board.x + side * (w / 2 - 0.3), t)
    return board, counter, tip


@kind("see-saw", "lever", "a hinged board on its pin: a weight on one end throws the other end's load")
def see_saw(b, x, pin_y, hinge=58, load=(1,), side=1):
    e = b.add(hinge, x, pin_y, role="scenery")
    hw, hh = kit.size(hinge)
    pillar(b, x, pin_y - hh / 2 - 0.35, 0.3)
    t = pin_y + hh / 2
    out = []
    for bid in load:
        o = lay(b, bid, x + side * (hw / 2 - kit.size(bid)[0] / 2 - 0.02), t)
        out.append(o)
        t = top_of(b, o)
    return e, out


@kind("domino row", "chain", "poles stand on end along a ledge: push the first and the row falls")
def domino_row(b, x0, x1, top, n=4, pole=19):
    rock(b, x0 - 0.2, x1 + 0.2, top)
    out = []
    for k in range(n):
        x = x0 + (x1 - x0) * k / max(1, n - 1)
        out.append(lay(b, pole, x, top, angle=90.0))
    return out


@kind("shelf over a black hole", "swallow", "blocks stand on a shelf above a black hole: push them off into it")
def shelf_over_black_hole(b, x, top, hole_x, hole_y, scale=30.0, blocks=(1,)):
    b.add(93, hole_x, hole_y, scale=scale, role="scenery")
    rock(b, x - 0.6, x + 0.6, top)
    t, out = top, []
    for bid in blocks:
        e = lay(b, bid, x, t)
        out.append(e)
        t = top_of(b, e)
    return out


@kind("ramp to a cart", "roll", "a cart waits at the foot of a slope: knock it rolling off the edge")
def ramp_to_cart(b, x, top, cart=83, width=1.2, side=1, load=()):
    rock(b, x - 1.6, x + 1.6, top)
    e = b.add(cart, x, top + 0.42 + GAP, width=width, height=0.4, role="cart")
    deck, out = e.y + 0.2, [e]
    for k, bid in enumerate(load):
        out.append(lay(b, bid, x + (k - (len(load) - 1) / 2) * 0.7, deck))
    return out


@kind("castle wall", "fire and ice", "ice stands on a stone wall: fire melts it, wood carries the fire")
def castle_wall(b, x0, x1, top, ice_at=(), wood_at=()):
    rock(b, x0, x1, top)
    out = []
    for x in ice_at:
        out.append(lay(b, 98, x, top, width=1.107, height=1.107))
    for x in wood_at:
        out.append(lay(b, 96, x, top, width=1.107, height=1.107))
    return out


@kind("helium platform", "buoyancy", "a helium block held down under a plank: free it and the plank rides up")
def helium_platform(b, x, top, helium=55, plank=10, weight=(1,)):
    rock(b, x - 0.5, x + 0.5, top)
    he = lay(b, helium, x, top)
    board = lay(b, plank, x, top_of(b, he))
    t, out = top_of(b, board), [he, board]
    for bid in weight:
        e = lay(b, bid, x, t)
        out.append(e)
        t = top_of(b, e)
    return out


@kind("gravity tunnel", "push", "a gravity field at the end of a ledge pushes whatever enters it sideways")
def gravity_tunnel(b, x, y, width=1.6, height=1.6, force=0.6, pointing=0.0):
    e = b.add(82, x, y, angle=pointing, width=width, height=height, role="scenery")
    e.force = force
    return e


@kind("turbine lift", "spin", "blocks rest on a turbine: a knock spins it and throws them off")
def turbine_lift(b, x, y, scale=30.0, blocks=(1,)):
    e = b.add(81, x, y, scale=scale, role="scenery")
    r = kit.RADIUS_PER_SCALE * scale
    t, out = y + r, []
    for bid in blocks:
        o = lay(b, bid, x, t)
        out.append(o)
        t = top_of(b, o)
    return e, out


@kind("glass floor", "break", "blocks stand on a glass pane over a pit: break the glass and they drop")
def glass_floor(b, x, top, pane=75, blocks=(1,), pit=1.0):
    rock(b, x - pit / 2 - 0.6, x - pit / 2, top)
    rock(b, x + pit / 2, x + pit / 2 + 0.6, top)
    glass = lay(b, pane, x, top)
    t, out = top_of(b, glass), [glass]
    for bid in blocks:
        e = lay(b, bid, x, t)
        out.append(e)
        t = top_of(b, e)
    return out


def glass_span(b, x, top, load=((2, 90.0),), offset=0.3, pit=1.1, wall=0.55, pane=74):
    """A glass plank across a pit between two rocks, a narrow load standing on it `offset` from its
    middle (a brick on end, a box on it): the bare glass beside it is where a heavy drop breaks it."""
    rock(b, x - pit / 2 - wall, x - pit / 2, top)
    rock(b, x + pit / 2, x + pit / 2 + wall, top)
    glass = lay(b, pane, x, top)
    t, out = top_of(b, glass), [glass]
    for body_id, angle in load:
        out.append(lay(b, body_id, x + offset, t, angle=angle))
        t = top_of(b, out[-1])
    return out


@kind("motor-hinge windmill", "tap", "a motor hinge stands still until tapped, then sweeps what rests on it")
def windmill(b, x, pin_y, hinge=88, speed=1.5, load=(1,), side=1):
    e = b.add(hinge, x, pin_y, speed=speed, role="scenery")
    hw, hh = kit.size(hinge)
    pillar(b, x, pin_y - hh / 2 - 0.45, 0.3)
    t, out = pin_y + hh / 2, []
    for bid in load:
        o = lay(b, bid, x + side * (hw / 2 - kit.size(bid)[0] / 2 - 0.02), t)
        out.append(o)
        t = top_of(b, o)
    return e, out


@kind("terrain steps", "aim", "blocks sit on steps of rock: each step needs its own knock down")
def steps(b, x0, tops, width=1.3, blocks=(1,)):
    out = []
    for k, top in enumerate(tops):
        xa = x0 + k * width
        rock(b, xa, xa + width, top)
        for bid in blocks:
            out.append(lay(b, bid, xa + width / 2, top))
    return out


@kind("well", "trap", "a well between two walls keeps what falls in: a shape dropped there is lost")
def well(b, x, top, inner=1.2, wall=0.4, floor=None):
    floor = top - 1.4 if floor is None else floor
    rock(b, x - inner / 2 - wall, x - inner / 2, top)
    rock(b, x + inner / 2, x + inner / 2 + wall, top)
    rock(b, x - inner / 2, x + inner / 2, floor)


@kind("heavy block on a lever", "mass", "a plank over a fulcrum carries a load only a heavy block can lift")
def heavy_lever(b, x, top, plank=24, fulcrum_w=0.3, load=(1, 1), side=1):
    pillar(b, x, top, fulcrum_w)
    board = lay(b, plank, x, top)
    w = kit.size(plank)[0]
    t, out = top_of(b, board), [board]
    for bid in load:
        e = lay(b, bid, x + side * (w / 2 - kit.size(bid)[0] / 2 - 0.05), t)
        out.append(e)
        t = top_of(b, e)
    return out


@kind("pile on a platform", "lift", "a pile sits on a wide rock: it must be lifted or swept off, not knocked")
def pile_on_platform(b, x, top, width=2.0, blocks=(1, 1, 1)):
    rock(b, x - width / 2, x + width / 2, top)
    out, t = [], top
    for bid in blocks:
        e = lay(b, bid, x, t)
        out.append(e)
        t = top_of(b, e)
    return out


@kind("sheltered ledge", "gravity", "a block on a ledge under a roof: only a shape falling sideways reaches it")
def sheltered_ledge(b, x0, x1, top, roof_gap=1.0, blocks=(1,), side=1):
    """The ledge runs x0 to x1; the wall and the roof close the `side` end and the top."""
    rock(b, x0, x1, top)
    wall_x = x1 if side > 0 else x0
    wx0, wx1 = (wall_x, wall_x + 0.35) if side > 0 else (wall_x - 0.35, wall_x)
    rock(b, wx0, wx1, top + roof_gap + 0.3)
    roof = b.add(28, (x0 + x1) / 2 + side * 0.17, top + roof_gap + 0.15, width=x1 - x0 + 0.35, height=0.3,
                 role="scenery")
    out = []
    for k, bid in enumerate(blocks):
        out.append(lay(b, bid, (x0 + x1) / 2 + (k - (len(blocks) - 1) / 2) * 0.6, top))
    return roof, out


@kind("motor wheels", "tap", "a plank on two motor wheels: start them and the plank rides off")
def motor_wheels(b, x, top, scale=22.0, speed=0.5, load=(1,)):
    r = kit.RADIUS_PER_SCALE * scale
    for dx in (-0.9, 0.9):
        b.add(91, x + dx, top + r, scale=scale, speed=speed, role="scenery")
        pillar(b, x + dx, top - 0.3, 0.2)
    plank = lay(b, 24, x, top + 2 * r)
    t, out = top_of(b, plank), [plank]
    for bid in load:
        e = lay(b, bid, x, t)
        out.append(e)
        t = top_of(b, e)
    return out


@kind("ball on a board", "roll", "a ball rests on a board on a block: tip the board and it rolls away")
def ball_on_board(b, x, top, ball=20, scale=30.0, board=10):
    rock(b, x - 0.55, x + 0.55, top)
    plank = lay(b, board, x, top)
    r = kit.RADIUS_PER_SCALE * scale
    ball_e = lay(b, ball, x, top_of(b, plank), scale=scale)
    return plank, ball_e


@kind("wood tower", "fire", "a tower of wood on rock: set it alight and it burns away")
def wood_tower(b, x, top, storeys=2, width=1.1):
    rock(b, x - width / 2 - 0.1, x + width / 2 + 0.1, top)
    out, t = [], top
    for _ in range(storeys):
        e = lay(b, 96, x, t, width=width, height=0.37)
        out.append(e)
        t = top_of(b, e)
    return out


@kind("ice pillar", "melt", "a load stands on ice: melt the ice and the load drops into the gap")
def ice_pillar(b, x, top, load=2, ice_h=0.9):
    rock(b, x - 0.9, x - 0.35, top)
    rock(b, x + 0.35, x + 0.9, top)
    rock(b, x - 0.35, x + 0.35, top - ice_h - 0.6)
    ice = lay(b, 98, x, top - ice_h, width=0.68, height=ice_h)
    e = lay(b, load, x, top_of(b, ice))
    return ice, e


@kind("arch with a keystone", "remove", "two posts and a lintel held by one block: take the right block away")
def keystone_arch(b, x, top, span=1.2, keystone=1, lintel=10):
    pillar(b, x - span / 2, top, 0.35)
    key = lay(b, keystone, x + span / 2, top)
    lint = lay(b, lintel, x, top_of(b, key))
    return key, lint


def kinds_of(record):
    """The kinds a record names, each checked to exist."""
    for name in record["structures"]:
        if name not in KINDS:
            raise KeyError(f"no structure kind '{name}'")
    return record["structures"]


# ---- sites: the kinds the generator composes levels from ---------------------------------------------
# A site is one structure of a kind on its own terrain, with the move that clears it. SITES names the
# kinds the generator uses: how many terrain pieces each lays, how many moves clear it, how many
# starting blocks it can carry, how wide it stands, and its builder. A builder lays the site centred
# at x and returns a Site: its starting blocks and its moves, ("drop", id, x, y, turns) as the
# hand-made records write them (the drop's x is nudged by the generator until it clears the site).

DROP_CEILING = 2.2  # shapes are let go no higher than this (the container band starts at 2.85)
TOWER_IDS = (1, 1, 1, 30, 9)


class Site:
    def __init__(self, blocks, moves, taps=()):
        self.blocks, self.moves, self.taps = blocks, moves, list(taps)
        self.kind = None


class SiteKind:
    def __init__(self, name, mechanic, terrain, moves, least, most, width, build, needs=()):
        self.name, self.mechanic, self.terrain, self.moves = name, mechanic, terrain, moves
        self.least, self.most, self.width, self.build, self.needs = least, most, width, build, set(needs)


SITES = {}


def site(name, mechanic, terrain, moves, least, most, width, needs=()):
    def register(fn):
        SITES[name] = SiteKind(name, mechanic, terrain, moves, least, most, width, fn, needs)
        return fn
    return register


def drop_height(top, shape):
    """Knocks are let go from high up, where the naive players let go too: what makes a knock work
    is where it lands, not a push from close by."""
    return DROP_CEILING - kit.size(shape)[1] / 2


def knocker(b):
    """A shape to knock with: a box, now and then a wider or heavier one."""
    options = [1, 30, 9, 9] + ([48] if 48 in b.pool else [])
    return b.rng.choice(options)


def stack_ids(b, n, widest=1.2, heavy=True):
    pool = [i for i in TOWER_IDS if kit.size(i)[0] <= widest]
    extra = [i for i in ((48, 72, 73) if heavy else (72, 73)) if i in b.pool and kit.size(i)[0] <= widest]
    out = []
    for _ in range(n):
        out.append(b.rng.choice(pool + extra) if b.rng.random() < 0.5 else 1)
    return out


def top_block(b, adjusted):
    """The id laid on top of a stack: a triangle or a box, or the block a level's adjustment acts on."""
    if adjusted:
        return adjusted
    return b.rng.choice([1, 21, 22, 1])


def lay_top(b, body_id, x, top):
    scale = 20.0 if body_id in kit.SCALE_IDS else None
    return lay(b, body_id, x, top, scale=scale)


@site("tower on a post", "knock", terrain=1, moves=1, least=1, most=6, width=lambda n, r: 0.8)
def tower_on_post(b, x, n, rng, adjusted=None):
    """A stack of boxes on a thin post standing out of the drop: a knock on the top's edge topples
    it, a drop on its middle only sits on it."""
    base = round(rng.uniform(-2.9, max(-2.9, min(-0.9, 1.2 - 0.75 * n))), 3)
    pillar(b, x, base, round(rng.uniform(0.28, 0.4), 3))
    t, blocks = base, []
    for k, i in enumerate(stack_ids(b, n - 1, widest=0.8) + [top_block(b, adjusted)]):
        e = lay_top(b, i, x, t)
        blocks.append(e)
        t = top_of(b, e)
    shape = knocker(b)
    side = rng.choice([-1, 1])
    return Site(blocks, [("drop", shape, x + side * 0.42, drop_height(t, shape), 0)])


@site("capped column", "knock", terrain=1, moves=1, least=3, most=6, width=lambda n, r: 1.2)
def capped_column_site(b, x, n, rng, adjusted=None):
    base = round(rng.uniform(-2.9, -1.6), 3)
    post = round(rng.uniform(0.3, 0.45), 3)
    pillar(b, x, base, post)
    t, blocks = base, []
    for dx in (-1, 1):  # two uprights standing on end side by side on the post
        blocks.append(lay(b, 2, x + dx * 0.18, base, angle=90.0))
    t = top_of(b, blocks[-1])
    caps = [rng.choice([30, 3, 30])] + [1] * (n - 4) + [top_block(b, adjusted)]
    for i in caps[:n - 2]:
        e = lay_top(b, i, x, t)
        blocks.append(e)
        t = top_of(b, e)
    shape = knocker(b)
    side = rng.choice([-1, 1])
    reach = kit.size(caps[0])[0] / 2 + kit.size(shape)[0] / 2 - 0.2
    return Site(blocks, [("drop", shape, x + side * reach, drop_height(t, shape), 0)])


@site("board on a rock", "lever", terrain=1, moves=1, least=3, most=9,
      width=lambda n, r: 3.0 if n >= 5 else 2.25)
def board_on_rock(b, x, n, rng, adjusted=None):
    """A board balanced across a narrow rock, the same load at each end: a drop on one end tips it
    all into the drop; a drop over the rock does nothing."""
    board = 24 if n >= 5 else 10
    bw = kit.size(board)[0]
    base = round(rng.uniform(-2.7, -1.4), 3)
    rock(b, x - 0.15, x + 0.15, base)
    plank = lay(b, board, x, base)
    blocks = [plank]
    per_side = (n - 1) // 2
    reach = bw / 2 - 0.42
    top = top_of(b, plank)
    ids = stack_ids(b, per_side, widest=0.8, heavy=False)
    for sx in (-1, 1):
        t = top_of(b, plank)
        for i in ids:
            e = lay(b, i, x + sx * reach, t)
            blocks.append(e)
            t = top_of(b, e)
        top = max(top, t)
    if (n - 1) % 2:
        e = lay_top(b, top_block(b, adjusted), x, top_of(b, plank))
        blocks.append(e)
        top = max(top, top_of(b, e))
    shape = knocker(b)
    side = rng.choice([-1, 1])
    return Site(blocks, [("drop", shape, x + side * (bw / 2 - 0.2), drop_height(top, shape), 0)])


@site("block on a brink", "aim", terrain=1, moves=1, least=1, most=4, width=lambda n, r: 1.6)
def block_on_brink(b, x, n, rng, adjusted=None):
    """A stack at the very edge of a rock step: knocked outwards it goes over, knocked anywhere else
    it stays on the step."""
    side = rng.choice([-1, 1])
    top = round(rng.uniform(-2.6, -1.0), 3)
    x0, x1 = x - 0.8, x + 0.8
    rock(b, x0, x1, top)
    edge = x1 if side > 0 else x0
    sx = edge - side * 0.2
    t, blocks = top, []
    for i in stack_ids(b, n - 1, widest=0.8) + [top_block(b, adjusted) if n > 1 else 1]:
        e = lay_top(b, i, sx, t)
        blocks.append(e)
        t = top_of(b, e)
    shape = knocker(b)
    return Site(blocks, [("drop", shape, sx - side * 0.3, drop_height(t, shape), 0)])


def notch(b, x, floor, body_id=1, inner=0.86, wall=0.45, rim=0.35):
    """A block sunk in a notch of rock, its top below the rims: out of reach of any knock."""
    side = 0.9 if body_id in kit.BOX_IDS else None
    well(b, x, floor + kit.size(body_id, None, side, side)[1] + rim, inner=inner, wall=wall, floor=floor)
    return lay(b, body_id, x, floor, width=side, height=side)


@site("sunk block", "bomb", terrain=3, moves=1, least=1, most=1, width=lambda n, r: 1.8, needs=(79,))
def sunk_block(b, x, n, rng, adjusted=None):
    floor = round(rng.uniform(-2.6, -1.4), 3)
    e = notch(b, x, floor, body_id=rng.choice([1, 1, 13]))
    return Site([e], [("drop", 79, x, floor + 0.4, 0)])


@site("upturned notch", "gravity change", terrain=3, moves=1, least=1, most=1, width=lambda n, r: 1.8,
      needs=(92,))
def upturned_notch(b, x, n, rng, adjusted=None):
    """A block sunk in a notch falls out upwards once its gravity is turned round."""
    floor = round(rng.uniform(-2.6, -1.4), 3)
    e = notch(b, x, floor, body_id=1)
    return Site([e], [("drop", 92, x, floor + 0.35, 0)])


BURN = 420  # frames a flame takes to burn wood away (and melt ice) before the next move


def bridge(b, x, n, rng, deck, deck_w, deck_h, item, adjusted):
    """A deck across a pit between two rocks, a load on its middle (a stack, or a pyramid of boxes
    on a wide deck): the item takes the deck away and the load drops through; knocked off, the
    blocks land on the rocks and stay."""
    rows = {4: (3, 1), 5: (3, 2), 6: (3, 2, 1), 7: (3, 3, 1), 8: (3, 3, 2), 9: (3, 3, 2, 1)}.get(n - 1)
    gap = round(max(0.9, deck_w - 0.5), 3)
    top = round(rng.uniform(-2.6, min(-0.9, 1.6 - 0.75 * (len(rows) if rows else n - 1))), 3)
    wall = round(rng.uniform(0.45, 0.8), 3)
    rock(b, x - gap / 2 - wall, x - gap / 2, top)
    rock(b, x + gap / 2, x + gap / 2 + wall, top)
    d = lay(b, deck, x, top, width=deck_w if deck in kit.BOX_IDS else None,
            height=deck_h if deck in kit.BOX_IDS else None)
    t, blocks = top_of(b, d), [d]
    if rows and deck_w > 2.5:
        w = kit.size(1)[0] + 0.02
        for k, count in enumerate(rows):
            e = None
            for j in range(count):
                body = top_block(b, adjusted) if k == len(rows) - 1 and j == count // 2 and count == 1 else 1
                e = lay_top(b, body, x + (j - (count - 1) / 2) * w, t)
                blocks.append(e)
            t = top_of(b, e)
    else:
        for i in stack_ids(b, n - 2, widest=0.8) + [top_block(b, adjusted)][:n - 1]:
            e = lay_top(b, i, x, t)
            blocks.append(e)
            t = top_of(b, e)
    # the item is let go over the deck's end, clear of the load on its middle
    move = ("drop", item, x + rng.choice([-1, 1]) * (deck_w / 2 - 0.25), top + 0.35, 0)
    return Site(blocks, [move + ((BURN,) if item == 94 else ())])


@site("plank bridge", "bomb", terrain=2, moves=1, least=2, most=10, width=lambda n, r: 4.2 if n > 4 else 3.0,
      needs=(79,))
def plank_bridge(b, x, n, rng, adjusted=None):
    deck = 24 if n > 4 else 10
    return bridge(b, x, n, rng, deck, kit.size(deck)[0], None, 79, adjusted)


@site("glass bridge", "hammer", terrain=2, moves=1, least=2, most=5, width=lambda n, r: 2.6, needs=(80, 74))
def glass_bridge(b, x, n, rng, adjusted=None):
    return bridge(b, x, n, rng, 74, kit.size(74)[0], None, 80, adjusted)


@site("glass span", "glass", terrain=2, moves=1, least=2, most=3, width=lambda n, r: 2.4, needs=(74, 46))
def glass_span_site(b, x, n, rng, adjusted=None):
    """A glass plank across a pit, a brick stood on end on one side of it (a block on the brick):
    a plain shape only cracks the glass, a heavy ball let fall from high on the bare side breaks
    it and the load drops through."""
    top = round(rng.uniform(-2.2, -1.2), 3)
    side = rng.choice([-1, 1])
    load = [(2, 90.0)] + [(top_block(b, adjusted), 0.0)][:n - 2]
    blocks = glass_span(b, x, top, load=load, offset=side * 0.3, pit=1.22)
    return Site(blocks, [("drop", 46, x - side * 0.3, DROP_CEILING, 0)])


@site("wooden bridge", "fire", terrain=2, moves=1, least=2, most=10, width=lambda n, r: 4.2 if n > 4 else 2.8,
      needs=(94, 96))
def wooden_bridge(b, x, n, rng, adjusted=None):
    return bridge(b, x, n, rng, 96, 2.9 if n > 4 else 1.9, 0.3, 94, adjusted)


@site("ice bridge", "ice", terrain=2, moves=1, least=2, most=10, width=lambda n, r: 4.2 if n > 4 else 2.8,
      needs=(94, 98))
def ice_bridge(b, x, n, rng, adjusted=None):
    return bridge(b, x, n, rng, 98, 2.9 if n > 4 else 1.9, 0.3, 94, adjusted)


@site("wood tower", "fire", terrain=1, moves=1, least=2, most=5, width=lambda n, r: 1.3, needs=(94, 96))
def wood_tower_site(b, x, n, rng, adjusted=None):
    """Wooden crates stacked on a rock: one flame sets the lot alight and it burns away."""
    top = round(rng.uniform(-2.6, -1.2), 3)
    w = round(rng.uniform(0.9, 1.1), 3)
    rock(b, x - w / 2 - 0.05, x + w / 2 + 0.05, top)
    t, blocks = top, []
    for _ in range(n):
        e = lay(b, 96, x, t, width=w, height=round(rng.uniform(0.4, 0.55), 3))
        blocks.append(e)
        t = top_of(b, e)
    return Site(blocks, [("drop", 94, x, t + 0.2, 0, BURN)])


@site("sheltered ledge", "flying shapes", terrain=3, moves=1, least=1, most=1, width=lambda n, r: 2.6,
      needs=(67,))
def sheltered_site(b, x, n, rng, adjusted=None):
    """A block on a ledge under a rock roof: only a gravity box turned towards it reaches it."""
    side = rng.choice([-1, 1])
    ledge = round(rng.uniform(-2.0, -0.6), 3)
    target = rng.choice([1, 30])
    w = kit.size(target)[0]
    back = 0.95
    depth = back + w + 0.2
    x_wall = x - side * (depth + 0.6) / 2
    room = 1.35
    o = lambda a, c: tuple(sorted((x_wall + side * a, x_wall + side * c)))
    rock(b, *o(-0.5, 0.0), ledge + room + 0.35)
    b.add(28, x_wall + side * (depth + 0.6) / 2, ledge + room + 0.175, width=depth + 0.6, height=0.35,
          role="scenery")
    rock(b, *o(0.0, depth), ledge)
    e = lay(b, target, x_wall + side * (back + w / 2), ledge)
    return Site([e], [("drop", 67, x_wall + side * 0.45, ledge + 0.4, 2 if side > 0 else 6)])


@site("see-saw", "propeller", terrain=1, moves=1, least=2, most=6, width=lambda n, r: 2.7, needs=(58, 65))
def see_saw_site(b, x, n, rng, adjusted=None):
    """A free propeller on its axle, a block on each end: a weight on one end turns it and both
    slide off."""
    hinge = (58, 65)[b.level % 2]  # both propellers occur through a game
    hw, hh = kit.size(hinge)
    pin_y = round(rng.uniform(-2.2, -0.8), 3)
    b.add(hinge, x, pin_y, role="scenery")
    blocks, top = [], pin_y
    per = n // 2
    for sx in (-1, 1):
        t = pin_y + hh / 2
        for _ in range(per):
            e = lay(b, 1, x + sx * (hw / 2 - 0.38), t)
            blocks.append(e)
            t = top_of(b, e)
        top = max(top, t)
    if n % 2:  # the odd block over the axle, where it tips neither way
        e = lay_top(b, top_block(b, adjusted), x, pin_y + hh / 2)
        blocks.append(e)
        top = max(top, top_of(b, e))
    shape = rng.choice([9, 30, 1])
    side = rng.choice([-1, 1])
    return Site(blocks, [("drop", shape, x + side * (hw / 2 - 0.25), drop_height(top, shape), 0)])


def more_terrain(b, count, taken, rng, boulder=False):
    """`count` more pieces of terrain where no site stands: low rock steps in the open stretches,
    boulders on them when the stretches are full. Returns how many it laid."""
    free, x = [], -6.5
    for lo, hi in sorted(taken):
        if lo - 0.35 - x >= 0.3:
            free.append([x, lo - 0.35])
        x = max(x, hi + 0.35)
    if 6.5 - x >= 0.3:
        free.append([x, 6.5])
    laid, rocks = 0, []
    while laid < count - (1 if boulder else 0) and free:
        free.sort(key=lambda f: f[0] - f[1])
        f = free[0]
        wd = round(min(f[1] - f[0], rng.uniform(0.4, 1.3)), 3)
        if wd < 0.3:
            free.pop(0)
            continue
        start = f[0] if rng.random() < 0.5 else f[1] - wd
        top = round(rng.uniform(-3.4, -2.6), 3)
        rocks.append(rock(b, start, start + wd, top))
        laid += 1
        if start == f[0]:
            f[0] += wd
        else:
            f[1] -= wd
        if f[1] - f[0] < 0.3:
            free.pop(0)
    for r in list(rocks):
        # a boulder on a rock, and on a wide one a narrower step of rock beside it
        if laid >= count:
            break
        top = r.y + r.height / 2
        stepped = r.width >= 1.0 and laid + 1 < count and not boulder
        across = min(0.6, r.width * 0.45) if stepped else min(r.width, 0.8)
        scale = round(across / 2 / kit.BALL_RADIUS_PER_SCALE * rng.uniform(0.8, 1.0), 2)
        rad = kit.BALL_RADIUS_PER_SCALE * scale
        left = rng.random() < 0.5
        if stepped:
            wd = round(r.width - 2 * rad - 0.05, 3)
            x0 = r.x - r.width / 2 if left else r.x + r.width / 2 - wd
            b.add(28, x0 + wd / 2, top + 0.175, width=wd, height=0.35, role="scenery")
            laid += 1
            bx = r.x + r.width / 2 - rad if left else r.x - r.width / 2 + rad
        else:
            bx = r.x
        b.add(27, bx, top + rad, scale=scale, role="scenery")
        laid += 1
    return laid


@site("motor hinge", "motor", terrain=1, moves=0, least=0, most=0, width=lambda n, r: 1.6, needs=(87,))
def motor_hinge_site(b, x, n, rng, adjusted=None):
    """A motor hinge whose motor holds its arm level: a ledge in the way of what falls, which a tap
    sets free to swing."""
    b.add(87, x, round(rng.uniform(-2.0, -0.6), 3), role="scenery")
    return Site([], [])
