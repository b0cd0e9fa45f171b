"""Hand-made levels of the third game, built from the structure library (see handmade.py)."""

import handmade as hm
import levelkit as kit
import library as lib
from handmade import level
from library import lay, pillar, rock


# ---- structures of this game's levels -----------------------------------------------------------

@lib.kind("slit roof", "turning", "a rock roof over a pit with a narrow slit: only a long shape turned on end falls through")
def slit_roof(b, c, side, roof=0.5, slit=(0.45, 1.0), pit_floor=-2.5, reach=1.1, storeys=2, aim=1.22,
              wall=0.4, outer_wall=True, inner_roof=True, middle=0):
    """A long board balanced on a pillar under a rock roof, a stack of boxes on each end; the roof
    runs from a wall beside the board out past the edge of the playfield, broken only by a slit
    over the board's `side` end. A flat long shape rests across the slit; turned on end it drops
    through, tips the board and the loads slide off into the open pit beside it."""
    s = side
    inner = c - s * 1.9            # the wall that carries the roof on the board's other side
    # The slit reaches from over the board's end stack to past the board's end: a shape let go too
    # far in rests on the roof, too far out it falls past the board into the pit.
    slit_at = c + s * aim
    slit_in, slit_out = slit_at - s * slit[0], slit_at + s * slit[1]
    outer = s * 6.55               # the roof's far end rests on a wall just off the screen
    if wall:  # (two slit roofs may share one wall between them)
        rock(b, *sorted((inner, inner - s * wall)), roof)
    if outer_wall:
        rock(b, *sorted((outer, outer + s * 0.35)), roof)
    else:  # the roof runs on off the screen, where nothing needs to hold it
        outer = s * 7.2
    # (two slit roofs may share one slab over both boards)
    for x0, x1 in ((inner, slit_in), (slit_out, outer))[0 if inner_roof else 1:]:
        b.add(28, (x0 + x1) / 2, roof - 0.15, width=abs(x1 - x0), height=0.3, role="scenery")
    pillar(b, c, pit_floor, 0.3)
    board = lay(b, 24, c, pit_floor)
    out = [board]
    for dx in (-reach, reach):
        t = b.top_of(board)
        for _ in range(storeys):
            out.append(lay(b, 1, c + dx, t))
            t = b.top_of(out[-1])
    t = b.top_of(board)
    for _ in range(middle):  # over the pillar: it only slides off once the board has tipped
        out.append(lay(b, 1, c, t))
        t = b.top_of(out[-1])
    return out


@level(3, 1)
def g3_l1(b):
    for s in (-1, 1):
        slit_roof(b, s * 3.0, s, wall=0, outer_wall=False, inner_roof=False, storeys=2, middle=3)
    # one slab roofs both boards from slit to slit
    b.add(28, 0.0, 0.35, width=2 * (4.22 - 0.45), height=0.3, role="scenery")
    return [10, 10, 24], {
        "idea": "Two boards under a rock roof: a long shape turned on end is the only thing that falls through the slits.",
        "mechanic": "dropping shapes", "structures": ["slit roof", "slit roof"], "ending": "strike",
        "solution": [("drop", 10, -4.22, 1.65, 2), ("drop", 10, 4.22, 1.65, 2)],
    }


@lib.kind("lever under a roof", "buoyancy",
          "a board rests on a pillar and a post, its loaded end under a rock roof: only a push from below tips it")
def roofed_lever(b, c, side, top=-1.6, shift=0.5, load_at=0.56, storeys=3, roof_gap=0.3, roof_wall=True, post=True,
                 middle=0, middle_at=0.2):
    """A long board on a pillar at `c`, its short `side` arm loaded with a stack of boxes under a
    rock roof and its long arm resting on a post: the board is heavier on the post's side, so it
    stays. Weight dropped on the long arm only presses it onto the post; lifted from below, the
    board tips the other way and the stack slides off into the pit beyond its end."""
    s = side
    pillar(b, c, top, 0.3)
    board = lay(b, 24, c - s * shift, top)
    half = kit.size(24)[0] / 2
    if post:  # (two boards may rest on one post between them)
        pillar(b, c - s * shift - s * (half - 0.15), top, 0.3)
    t = b.top_of(board)
    out = [board]
    for _ in range(storeys):
        out.append(lay(b, 1, c + s * load_at, t))
        t = b.top_of(out[-1])
    # a column just on the post's side of the pillar: it hardly weighs on the lever, and goes
    # with the load once the board has tipped
    u = b.top_of(board)
    for _ in range(middle):
        out.append(lay(b, 1, c - s * middle_at, u))
        u = b.top_of(out[-1])
    # the roof over the short arm hangs from a wall beyond the pit
    wall = c + s * 2.4
    if roof_wall:
        rock(b, *sorted((wall, wall + s * 0.4)), t + roof_gap + 0.3)
    else:  # the roof runs on off the screen, where nothing needs to hold it
        wall = s * 7.2
    x0, x1 = sorted((c + s * (0.2 if middle > storeys else -0.15), wall))
    b.add(28, (x0 + x1) / 2, t + roof_gap + 0.15, width=x1 - x0, height=0.3, role="scenery")
    return out


@level(3, 15)
def g3_l15(b):
    for s in (-1, 1):
        roofed_lever(b, s * 2.1, s, top=-1.8, roof_wall=False, post=False)
    pillar(b, 0.0, -1.8, 0.5)  # both boards' long arms rest on it
    return [55, 55], {
        "idea": "Boards held down on their posts, their loads under a roof: helium let go under the long arm lifts it and tips the loads off.",
        "mechanic": "helium", "structures": ["lever under a roof", "lever under a roof"], "ending": "strike",
        "needs": [55],
        "solution": [("drop", 55, -1.0, -2.3, 0), ("drop", 55, 1.0, -2.3, 0)],
    }


@lib.kind("weighted lever", "mass",
          "a board on a pillar, its loaded end resting on a step: only a one-ton shape on the free end lifts the load")
def weighted_lever(b, c, side, top, board=24, base=2, upper=1, crown=1, wall=0.9, pivot=0.0):
    """A board on a pillar at `c` with its `side` end resting on a step of rock, a pile of boxes
    on that end. The free end reaches over a pit to a rock wall: an ordinary shape dropped there
    cannot lift the pile, a one-ton shape tips the board and everything slides down it into the
    pit. A shape let go over the wall stays on it, one let go over the pile only presses it down."""
    s = side
    half = kit.size(board)[0] / 2
    pillar(b, c + s * pivot, top, 0.3)  # (towards the pile: a longer free arm lifts a bigger pile)
    plank = lay(b, board, c, top)
    step = c + s * (half - 0.25)
    rock(b, *sorted((step - s * 0.25, step + s * 0.6)), top)
    t = b.top_of(plank)
    out = [plank]
    w = kit.size(1)[0] + 0.03
    xs = [c + s * (half - 0.05 - w / 2 - k * w) for k in range(base)]
    row = [lay(b, 1, x, t) for x in xs]
    out += row
    t = b.top_of(row[0])
    for k in range(upper):
        out.append(lay(b, 1, (xs[k] + xs[k + 1]) / 2, t))
    for _ in range(crown):
        out.append(lay(b, 1, out[-1].x, b.top_of(out[-1])))
    if wall:
        end = c - s * (half + 0.3)
        rock(b, *sorted((end, end - s * 0.3)), b.top_of(plank) + wall)
    return out


@level(3, 16)
def g3_l16(b):
    weighted_lever(b, -3.1, -1, -1.9, base=3, upper=2, crown=1, wall=0, pivot=0.1)
    weighted_lever(b, 3.1, 1, -0.9, base=3, upper=2, crown=1, wall=0, pivot=0.1)
    return [1, 48, 48], {
        "idea": "A one-ton box holds a board down on its step: only a one-ton shape on the free end lifts it.",
        "mechanic": "heavy blocks", "structures": ["weighted lever", "weighted lever"], "ending": "strike",
        "needs": [48],
        "solution": [("drop", 48, -2.2, 1.0, 0), ("drop", 48, 2.2, 1.0, 0)],
    }


@lib.kind("cart in a tunnel", "tap",
          "a loaded motor cart stands in a rock tunnel open at one end: no shape reaches it, its motor drives it out")
def cart_tunnel(b, x_back, x_mouth, floor, cart=85, width=1.5, speed=1.0, loads=(1, 1, 1), room=0.25, back_wall=True):
    """A rock tunnel from a back wall at `x_back` to its mouth at `x_mouth`, over a pit: the cart
    waits against the back wall, its deck loaded, under a roof too low for any shape to drop in.
    Tapped, its motor drives it out of the mouth and it falls with its load. Returns the cart."""
    s = 1 if x_mouth > x_back else -1
    rock(b, *sorted((x_back, x_mouth)), floor)
    length = 1.75 * width
    e = b.add(cart, x_back + s * (length / 2 + 0.1), floor + 0.42 + lib.GAP, width=width, height=0.4, speed=speed,
              role="cart")
    deck = e.y + 0.2
    tallest = 0.0
    for k, bid in enumerate(loads):
        o = lay(b, bid, e.x + (k - (len(loads) - 1) / 2) * 0.78, deck)
        tallest = max(tallest, b.top_of(o))
    roof_bottom = tallest + room
    if back_wall:
        rock(b, *sorted((x_back, x_back - s * 0.4)), roof_bottom + 0.3)
    else:  # the roof runs on off the screen, where nothing needs to hold it
        x_back -= s * 0.6
    x0, x1 = sorted((x_back, x_mouth))
    b.add(28, (x0 + x1) / 2, roof_bottom + 0.15, width=x1 - x0, height=0.3, role="scenery")
    return e


@level(3, 24)
def g3_l24(b):
    left = cart_tunnel(b, -6.6, -3.7, -1.2, cart=86, back_wall=False)
    k_left = b.entries.index(left)
    right = cart_tunnel(b, 6.6, 3.9, -0.3, cart=85, back_wall=False)
    k_right = b.entries.index(right)
    # between the tunnels, a rock with a stack at each brink: a one-ton knock on its outer half
    rock(b, -0.9, 0.9, -1.4)
    for sx in (-1, 1):
        t = -1.4
        for _ in range(2):
            t = b.top_of(lay(b, 1, sx * (0.9 - 0.04), t))
    return [48, 48], {
        "idea": "Loaded carts wait in rock tunnels no shape can reach: tapped, their motors drive them out over the pit; a one-ton knock on each stack at the brink of the rock between.",
        "mechanic": "motor carts", "structures": ["cart in a tunnel", "cart in a tunnel", "terrain steps"],
        "ending": "strike", "needs_tap": True,
        "solution": [("tap", k_left), ("tap", k_right), ("drop", 48, -1.1, 1.8, 0), ("drop", 48, 1.1, 1.8, 0)],
    }


def wood_wall(b, x0, x1, top, columns=3, rows=2, side=0.9):
    """A stone wall with a block of wooden crates on it, each touching the next: one flame sets
    the whole block alight."""
    rock(b, x0, x1, top)
    out = []
    left = (x0 + x1) / 2 - columns * side / 2
    for r in range(rows):
        for k in range(columns):
            out.append(lay(b, 96, left + side / 2 + k * side, top + r * side, width=side, height=side))
    return out


@level(3, 3)
def g3_l3(b):
    crates = wood_wall(b, -5.2, -2.2, -1.3)
    # a wooden ball on the crates: it burns with them
    lay(b, 95, crates[-2].x, b.top_of(crates[-2]), scale=round(0.36 / kit.RADIUS_PER_SCALE, 2))
    rock(b, 2.1, 2.4, -1.5)
    board = lay(b, 24, 2.25, -1.5)
    for dx in (-0.95, 0.95):
        t = b.top_of(board)
        for bid in (30, 30):
            t = b.top_of(lay(b, bid, 2.25 + dx, t))
    lay(b, 1, 2.25, b.top_of(board))  # over the pillar: it goes once the board has tipped
    return [94, 30, 21, 3], {
        "idea": "One flame burns a whole block of touching crates and the wooden ball on them; a knock on one end tips the board beside it.",
        "mechanic": "flame on wood", "structures": ["wood tower", "heavy block on a lever"], "ending": "strike",
        "solution": [("drop", 94, -3.7, -0.1, 0), ("drop", 30, 3.45, 1.2, 0)],
    }


@level(3, 27)
def g3_l27(b):
    # two motor wheels on their axles (they need nothing under them), a loaded plank across them
    r = kit.RADIUS_PER_SCALE * 22.0
    wheels = []
    for dx in (-0.9, 0.9):
        wheels.append(len(b.entries))
        b.add(91, -3.3 + dx, -1.2 + r, scale=22.0, speed=0.5, role="scenery")
    plank = lay(b, 24, -3.3, -1.2 + 2 * r)
    t = b.top_of(plank)
    for _ in range(2):
        t = b.top_of(lay(b, 1, plank.x, t))
    for dx in (-0.95, 0.95):
        t = b.top_of(plank)
        for _ in range(2):
            t = b.top_of(lay(b, 1, plank.x + dx, t))
    weighted_lever(b, 1.3, 1, -2.0, base=3, upper=2, crown=1, wall=0, pivot=0.1)
    # a stack at the brink of a rock by the edge: a plain knock on its outer half
    rock(b, 4.6, 5.8, -1.0)
    t = -1.0
    for _ in range(2):
        t = b.top_of(lay(b, 1, 5.8 - 0.1, t))
    return [1, 48], {
        "idea": "A loaded plank rests on two motor wheels: started, they carry it off; a one-ton drop lifts the pile off the board beside.",
        "mechanic": "motor wheels", "structures": ["motor wheels", "weighted lever", "terrain steps"], "ending": "strike",
        "solution": [("tap", wheels[0]), ("drop", 48, 0.4, 1.0, 0), ("drop", 1, 5.95, 1.8, 0)],
    }


def brink_stack(b, x0, x1, top, side, storeys=2, inside=0.1):
    """A rock from x0 to x1 with a stack of boxes at its `side` brink: a knock on the stack's
    outer half sends it over; one on the inner half only rests there."""
    rock(b, x0, x1, top)
    edge = x1 if side > 0 else x0
    t = top
    for _ in range(storeys):
        t = b.top_of(lay(b, 1, edge - side * inside, t))


@level(3, 30)
def g3_l30(b):
    roofed_lever(b, 3.7, 1, top=-1.0, roof_wall=False)
    brink_stack(b, -0.3, 0.9, -1.6, -1)
    cart = cart_tunnel(b, -6.6, -4.1, 0.0, cart=86, room=0.5, back_wall=False)
    return [55, 1], {
        "idea": "Helium under a board, a knock on a stack, a tap on a cart: three pieces, each moved by what it asks for.",
        "mechanic": "motor carts", "structures": ["lever under a roof", "terrain steps", "cart in a tunnel"],
        "ending": "strike",
        "solution": [("tap", b.entries.index(cart)), ("drop", 55, 2.8, -1.5, 0), ("drop", 1, -0.48, 1.8, 0)],
    }


def battlement(b, x0, x1, top, ids, side=0.88):
    """A stone wall with a row of crates on it, each touching the next: fire in one wooden crate
    spreads to the wood beside it and melts the ice beside it."""
    rock(b, x0, x1, top)
    left = (x0 + x1) / 2 - len(ids) * side / 2
    pitch = side + lib.GAP
    left = (x0 + x1) / 2 - len(ids) * pitch / 2
    return [lay(b, bid, left + side / 2 + k * pitch, top, width=side, height=side) for k, bid in enumerate(ids)]


def notch(b, x, floor, body_id=1, inner=0.86, wall=0.45, rim=0.35, left=True, right=True):
    """A block sunk in a notch of rock, as hm.boxed, but either wall may be left out where the
    rock beside it (a column, another notch's wall) closes the notch instead."""
    top = floor + kit.size(body_id)[1] + rim
    if left:
        rock(b, x - inner / 2 - wall, x - inner / 2, top)
    if right:
        rock(b, x + inner / 2, x + inner / 2 + wall, top)
    rock(b, x - inner / 2, x + inner / 2, floor)
    return lay(b, body_id, x, floor)


@level(3, 33)
def g3_l33(b):
    weighted_lever(b, -4.2, 1, -1.4, base=3, upper=2, crown=1, wall=0, pivot=0.1)
    notch(b, 2.0, -2.3, body_id=30, inner=1.2, right=False)  # the wall beside closes it on its right
    row = battlement(b, 2.6, 5.2, -0.9, (98, 96, 98))
    for k in (0, 2):  # wood on each ice box, touching the crate between: it burns with it
        lay(b, 96, (row[k].x + row[1].x) / 2, b.top_of(row[1]), width=0.88, height=0.88)
    brink_stack(b, 5.2, 6.0, -0.3, 1, inside=0.04)
    return [94, 48, 79, 1], {
        "idea": "A pile only a ton can lift, a block sunk in rock for the bomb, ice beside a wooden crate that one flame melts, a stack at the brink.",
        "mechanic": "heavy blocks", "structures": ["weighted lever", "well", "castle wall", "terrain steps"],
        "ending": "strike",
        "solution": [("drop", 94, 3.9, 0.5, 0), ("drop", 79, 2.0, -1.6, 0), ("drop", 48, -5.1, 1.0, 0),
                     ("drop", 1, 6.22, 1.8, 0)],
    }


@level(3, 36)
def g3_l36(b):
    brink_stack(b, -6.0, -5.2, -1.4, -1)
    hm.glass_well(b, -3.9, -1.5, blocks=(1, 1))
    notch(b, -2.38, -2.2, left=False)  # the shaft's right wall closes the notch on its left
    slit_roof(b, 3.5, 1, outer_wall=False, middle=3, wall=0)
    return [80, 79, 10, 1], {
        "idea": "A stack at the brink by the edge, glass under two boxes for the hammer, a box in a notch for the bomb, a board under a slit for a long shape on end.",
        "mechanic": "hammer",
        "structures": ["terrain steps", "glass floor", "well", "slit roof"], "ending": "strike",
        "solution": [("drop", 80, -3.9, -1.0, 0), ("drop", 79, -2.38, -1.5, 0), ("drop", 1, -6.15, 1.8, 0),
                     ("drop", 10, 4.72, 1.65, 2)],
    }


@level(3, 39)
def g3_l39(b):
    brink_stack(b, -6.0, -5.2, -1.2, -1)
    roofed_lever(b, -2.9, 1, top=-1.8)
    notch(b, 1.47, -2.0, right=False)  # the shelter's column closes the notch on its right
    hm.shelter(b, 2.9, 1, ledge_top=-1.0, target=30)
    return [55, 67, 92, 1], {
        "idea": "A stack at the brink, helium under a roofed board, a gravity box sent sideways under a roof, a block in a notch that falls upwards.",
        "mechanic": "gravity shapes",
        "structures": ["terrain steps", "lever under a roof", "sheltered ledge", "well"], "ending": "strike",
        "turned": {67: 90.0},
        "solution": [("drop", 92, 1.47, -1.3, 0), ("drop", 67, 3.35, -0.6, 0), ("drop", 55, -3.78, -2.3, 0),
                     ("drop", 1, -6.15, 1.8, 0)],
    }


@level(3, 42)
def g3_l42(b):
    brink_stack(b, -6.0, -5.2, -1.4, -1)
    hm.glass_well(b, -3.3, -1.0, blocks=(1, 1, 1))
    # the bomb's notch leans on the glass shaft's right wall, the next notch on the bomb's
    notch(b, -1.61, -2.1, body_id=30, inner=1.2, left=False)
    notch(b, -0.13, -2.1, left=False)
    brink_stack(b, 4.7, 5.7, -1.4, 1)
    return [79, 80, 92, 1, 1], {
        "idea": "Two stacks at the brinks by the edges, glass under two boxes, a block for the bomb and one that must fall upwards: every piece its own tool.",
        "mechanic": "erase bomb",
        "structures": ["terrain steps", "glass floor", "well", "well", "terrain steps"], "ending": "strike",
        "solution": [("drop", 80, -3.3, -0.5, 0), ("drop", 79, -1.61, -1.5, 0), ("drop", 92, -0.13, -1.5, 0),
                     ("drop", 1, -6.15, 1.8, 0), ("drop", 1, 5.9, 1.8, 0)],
    }


# The levels of this module that stand in the texts.
hm.SHIPPED |= {(3, 1), (3, 3), (3, 15), (3, 16), (3, 24), (3, 27), (3, 30), (3, 33), (3, 36), (3, 39), (3, 42)}
