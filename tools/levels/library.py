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
def capped_column(b, x, top, cap=1, uprights=2):
    pillar(b, x, top, 0.37)
    t = top
    for _ in range(uprights):
        t = top_of(b, lay(b, 2, x, t, angle=90.0))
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
