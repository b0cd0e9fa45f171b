"""Hand-made levels of the first game, levels 30 to 59, built from the structure library (see handmade.py)."""

import handmade as hm
import levelkit as kit  # noqa: F401
import library as lib  # noqa: F401
from handmade import level
from library import lay, pillar, rock  # noqa: F401

# The levels of this module that stand in the texts.
hm.SHIPPED |= {(1, 30), (1, 33), (1, 36), (1, 39), (1, 42), (1, 45), (1, 48), (1, 51),
               (1, 54), (1, 57)}


def perch(b, x0, x1, top, body_id, side=1, inside=0.05, stem=0.4):
    """A block at the `side` brink of a stone shelf on a stem: the shelf is a slab on a pillar, so
    what the knock sends over falls clear of the rock below."""
    edge = x1 if side > 0 else x0
    back = x0 if side > 0 else x1
    stem_x = back + side * stem / 2 if abs(x1 - x0) > stem + 0.2 else (x0 + x1) / 2
    pillar(b, stem_x, top - 0.35, stem)
    b.add(28, (x0 + x1) / 2, top - 0.175, width=x1 - x0, height=0.35, role="scenery")
    e = kit.Body(body_id, 0, 0, 0.0)
    return lay(b, body_id, edge - side * min(inside, e.extent()[0]), top)


def bracket_shelter(b, x_wall, side, ledge_top=-0.8, room=1.35, target=30, back=0.95, column=0.4):
    """A sheltered ledge as a stone bracket: a slim column with a slab reaching out at the ledge's
    height and a roof above it, the block on the slab out of reach of anything falling down; what is
    pushed off the slab falls clear to the bottom."""
    w = kit.size(target)[0]
    depth = back + w + 0.2
    roof_top = ledge_top + room + 0.35
    rock(b, *sorted((x_wall - side * column, x_wall)), roof_top)
    b.add(28, x_wall + side * (depth + 0.6) / 2, ledge_top + room + 0.175, width=depth + 0.6, height=0.35,
          role="scenery")
    b.add(28, x_wall + side * depth / 2, ledge_top - 0.175, width=depth, height=0.35, role="scenery")
    return lay(b, target, x_wall + side * (back + w / 2), ledge_top)


def ledge_lever(b, x, top, side=1, plank=24, loads=(1, 1), ledge=0.8, reach=0.35, slab=False):
    """A long board on a narrow stub, its short end resting on a ledge under a stack: only a heavy
    weight on the long end, `side` of the stub, lifts the stack off the ledge. With `slab` the ledge
    is a stone slab on a post at its far end, so what falls from it drops clear."""
    pillar(b, x, top, 0.3)
    w = kit.size(plank)[0]
    near, far = x - side * reach, x - side * (reach + ledge)
    if slab:
        pillar(b, far + side * 0.2, top - 0.35, 0.4)
        b.add(28, (near + far) / 2, top - 0.175, width=ledge, height=0.35, role="scenery")
    else:
        rock(b, min(near, far), max(near, far), top)
    board = lay(b, plank, far + side * (w / 2 + 0.05), top)
    end = (near + far) / 2
    return [board] + hm.column(b, loads, end, b.top_of(board))


@level(1, 30)
def g1_l30(b):
    hm.balanced_board(b, -5.0, -1.5, board=10, loads=(1, 30), reach=0.7)
    perch(b, -3.6, -2.4, -1.0, 30, side=1, inside=0.05)
    perch(b, 0.9, 1.8, -2.0, 9, side=-1, inside=0.05)
    ledge_lever(b, 3.9, -0.8, side=1, loads=(1, 1, 1), slab=True)
    return [2, 48, 13, 21], {
        "idea": "A 1T box on the long end of a board lifts the stack off its ledge; a balanced board and two "
                "blocks at brinks want one knock each.",
        "mechanic": "heavy blocks", "structures": ["heavy block on a lever", "heavy block on a lever", "terrain steps"],
        "ending": "strike",
        "solution": [("drop", 48, 5.0, 0.8, 0), ("drop", 2, -5.9, 1.5, 0), ("drop", 13, -1.9, 0.8, 0),
                     ("drop", 21, 0.65, 0.6, 0)],
    }


@level(1, 33)
def g1_l33(b):
    rock(b, 2.0, 2.75, 1.6)  # the wall the gravity block is let go beside
    lib.pile_on_platform(b, 4.3, -2.3, width=0.8, blocks=(1, 1, 1, 1))
    well = hm.boxed(b, -1.6, -2.4, body_id=1, rim=1.1)
    lay(b, 1, -1.6, b.top_of(well))
    hm.on_edge(b, -5.4, -4.2, -0.8, 2, side=1, inside=0.1)
    return [79, 68, 79, 13, 21, 1], {
        "idea": "A gravity block turned on its side, let go in the slot beside a stack, sweeps it off its stub; two "
                "bombs empty a notch and a block at a brink wants a knock.",
        "mechanic": "gravity shapes", "structures": ["pile on a platform", "well", "terrain steps"],
        "ending": "strike", "turned": {68: 90.0},
        "solution": [("drop", 68, 3.35, -0.4, 0), ("drop", 79, -1.6, -0.9, 0), ("drop", 79, -1.6, -1.6, 0),
                     ("drop", 13, -3.85, 1.0, 0)],
    }


def pinned_arm(b, x, pin_y, hinge=65, stacks=((1,), (1,))):
    """A free propeller on its pin over a stone post, a stack on each end: it turns at the
    slightest push under or on one end."""
    e = b.add(hinge, x, pin_y, role="scenery")
    hw, hh = kit.size(hinge)
    pillar(b, x, pin_y - hh / 2 - 0.35, 0.3)
    out = [e]
    for sx, stack in zip((-1, 1), stacks):
        t = pin_y + hh / 2
        for i in stack:
            o = lay(b, i, x + sx * (hw / 2 - kit.size(i)[0] / 2 - 0.02), t)
            out.append(o)
            t = b.top_of(o)
    return out


@level(1, 36)
def g1_l36(b):
    pinned_arm(b, -4.4, -0.6, stacks=((30, 1), (30, 1)))
    well = hm.boxed(b, -0.6, -2.4, body_id=1, rim=1.1)
    lay(b, 1, -0.6, b.top_of(well))
    perch(b, 0.9, 2.0, -1.4, 30, side=1, inside=0.05)
    perch(b, 4.2, 5.4, -1.0, 9, side=1, inside=0.05)
    return [55, 79, 79, 13, 21, 1], {
        "idea": "Helium let go under one end of a free propeller floats up and turns it, and both stacks slide off; "
                "two bombs and two knocks for the rest.",
        "mechanic": "helium", "structures": ["see-saw", "well", "terrain steps"],
        "ending": "strike",
        "solution": [("drop", 55, -5.4, -1.7, 0), ("drop", 79, -0.6, -0.9, 0), ("drop", 79, -0.6, -1.6, 0),
                     ("drop", 13, 2.45, 0.6, 0), ("drop", 21, 5.95, 1.0, 0)],
    }


def glass_shelf(b, x, top, pane=75, stack=(1,), side=-1, rim=0.35, angle=0.0):
    """A glass pane over a pit between two rocks, a stack standing on one end of it: the bare end
    is where a heavy weight breaks it."""
    pw = kit.size(pane)[0]
    pit = pw - 0.12  # the pane rests on the rims by a hair, so that what it carries hangs over the pit
    for sx in (-1, 1):
        rock(b, *sorted((x + sx * pit / 2, x + sx * (pit / 2 + rim))), top)
    glass = lay(b, pane, x, top)
    t, out = b.top_of(glass), [glass]
    for i in stack:
        hw = kit.Body(i, 0, 0, angle).extent()[0]
        e = lay(b, i, x + side * (pit / 2 - hw - 0.03), t, angle=angle)
        out.append(e)
        t = b.top_of(e)
    return out


@level(1, 39)
def g1_l39(b):
    hm.on_edge(b, -6.5, -5.6, -1.6, 30, side=1, inside=0.05)
    glass_shelf(b, -3.2, -1.9, pane=75, stack=(1,), rim=0.3)
    hm.on_edge(b, -0.8, 0.6, -0.6, 9, side=-1, inside=0.05)
    ledge_lever(b, 3.9, -1.0, side=1, loads=(1, 1, 1), slab=True)
    return [47, 49, 13, 21], {
        "idea": "A thin glass pane carries a box over a pit: the 1T pyramid dropped point first on its bare end "
                "breaks it; the 1T block levers a stack off its ledge.",
        "mechanic": "glass", "structures": ["glass floor", "terrain steps", "heavy block on a lever"],
        "ending": "strike",
        "solution": [("drop", 47, -2.7, 1.0, 4), ("drop", 49, 5.2, 1.4, 0), ("drop", 13, -5.25, 0.6, 0),
                     ("drop", 21, -1.1, 1.2, 0)],
    }


@level(1, 42)
def g1_l42(b):
    low = bracket_shelter(b, 3.6, 1, ledge_top=-0.2, room=1.75, target=30, back=1.5)
    lay(b, 1, low.x, b.top_of(low))
    low = bracket_shelter(b, -3.4, -1, ledge_top=-2.2, room=2.5, target=30, back=1.6)
    lay(b, 1, low.x, b.top_of(lay(b, 1, low.x, b.top_of(low))))
    pinned_arm(b, 0.0, -0.6, hinge=58)
    return [68, 68, 13, 9, 21, 2], {
        "idea": "Two stacks shelter under rock roofs, one high on the right and one low on the left: gravity blocks "
                "turned outwards and let go behind them sweep them off; a weight on one end turns a propeller.",
        "mechanic": "gravity shapes", "structures": ["sheltered ledge", "sheltered ledge", "see-saw"],
        "ending": "strike", "turned": {68: 90.0},
        "solution": [("drop", 68, 4.2, 0.45, 0), ("drop", 68, -3.88, -1.55, 6), ("drop", 13, 0.55, 1.2, 0)],
    }


def two_stack_board(b, x, top, board=24, stacks=((1, 1), (1, 1)), rock_w=0.3, reach=1.15):
    """A long board balanced across a narrow rock, a stack on each end: tip it either way and both
    stacks go."""
    pillar(b, x, top, rock_w)
    plank = lay(b, board, x, top)
    out = [plank]
    for dx, stack in zip((-reach, reach), stacks):
        out += hm.column(b, stack, x + dx, b.top_of(plank))
    return out


@level(1, 45)
def g1_l45(b):
    two_stack_board(b, 1.9, -0.6, stacks=((1, 1, 1), (1, 1, 1)))
    ledge_lever(b, -3.6, -1.6, side=-1, loads=(1, 1, 1, 1))
    hm.on_edge(b, -1.6, -0.7, -2.0, 9, side=1, inside=0.05)
    return [68, 49, 21], {
        "idea": "A gravity block turned upside down falls upwards: let go under one end of a balanced board, it "
                "lifts that end and both stacks slide off; the 1T block levers a stack off its ledge.",
        "mechanic": "gravity shapes", "structures": ["heavy block on a lever", "heavy block on a lever",
                                                     "terrain steps"],
        "ending": "strike", "turned": {68: 180.0},
        "solution": [("drop", 68, 0.65, -1.6, 0), ("drop", 49, -5.5, 0.6, 0), ("drop", 21, -0.3, 0.4, 0)],
    }


def counterweighted_plank(b, x0, top, side=1, ledge=1.4, plank=24, weight=30, load=(1, 1)):
    """A board on a ledge reaching out past its `side` brink with a stack on its far end, held only
    by a counterweight at the brink behind: knock the counterweight off and the board pitches."""
    w = kit.size(plank)[0]
    x1 = x0 + side * ledge
    rock(b, *sorted((x0, x1)), top)
    board = lay(b, plank, x0 + side * w / 2, top)
    t = b.top_of(board)
    cw = lay(b, weight, x0 + side * 0.05, t)
    out, t = [board, cw], t
    for i in load:
        e = lay(b, i, x0 + side * (w - kit.size(i)[0] / 2 - 0.05), t)
        out.append(e)
        t = b.top_of(e)
    return out


@level(1, 48)
def g1_l48(b):
    hm.on_edge(b, -6.8, -6.2, -1.8, 1, side=1, inside=0.05)
    counterweighted_plank(b, -4.3, -0.8, load=(1,))
    pinned_arm(b, 2.1, -0.4, hinge=58, stacks=((1,), (1,)))
    low = bracket_shelter(b, 4.4, 1, ledge_top=-2.4, room=1.75, target=30, back=1.1)
    lay(b, 1, low.x, b.top_of(low))
    return [68, 21, 13, 48, 2, 3], {
        "idea": "A board reaches out over a pit with a box on its end, held only by a block at the brink behind: "
                "knock that counterweight off and the board pitches the box.",
        "mechanic": "lever", "structures": ["cantilever", "see-saw", "sheltered ledge", "terrain steps"],
        "ending": "strike", "turned": {68: 90.0},
        "solution": [("drop", 3, -4.5, 1.2, 0), ("drop", 13, 1.55, 1.2, 0), ("drop", 68, 4.82, -1.55, 0),
                     ("drop", 48, -5.95, 0.6, 0)],
    }


@level(1, 51)
def g1_l51(b):
    ledge_lever(b, -3.9, -1.2, side=-1, loads=(1, 1, 1), slab=True)
    well = hm.boxed(b, -0.3, -1.6, body_id=1, rim=1.1)
    lay(b, 1, -0.3, b.top_of(well))
    perch(b, 1.3, 2.5, -1.8, 30, side=1, inside=0.05)
    perch(b, 4.3, 5.4, -0.4, 9, side=1, inside=0.05)
    return [79, 13, 79, 21, 49, 1], {
        "idea": "Every tool has one job: the 1T block levers a stack off its ledge, two bombs empty a notch, and the "
                "light shapes tip two blocks off their brinks, the higher one only from high enough.",
        "mechanic": "heavy blocks", "structures": ["heavy block on a lever", "well", "terrain steps"],
        "ending": "strike",
        "solution": [("drop", 49, -5.3, 0.6, 0), ("drop", 79, -0.3, -0.1, 0), ("drop", 79, -0.3, -0.8, 0),
                     ("drop", 13, 2.8, 0.4, 0), ("drop", 21, 5.9, 1.6, 0)],
    }


@level(1, 54)
def g1_l54(b):
    ledge_lever(b, -4.2, -1.0, side=-1, loads=(1, 1, 1), slab=True)
    perch(b, -0.8, 0.4, -1.6, 30, side=-1, inside=0.05)
    low = hm.boxed(b, 1.3, -2.6, body_id=73, inner=1.2, rim=1.1)
    lay(b, 72, 1.3, b.top_of(low))
    bracket_shelter(b, 3.4, 1, ledge_top=0.0, room=1.0, target=1, back=1.1)
    return [80, 48, 13, 80, 67, 2], {
        "idea": "Two glass blocks sunk in a notch wait for the hammers; the 1T block levers a stack off its ledge, a "
                "block at a brink wants a knock and a gravity block let go behind a sheltered box sweeps it out.",
        "mechanic": "hammer", "structures": ["heavy block on a lever", "well", "sheltered ledge"],
        "ending": "strike", "turned": {67: 90.0},
        "solution": [("drop", 48, -5.6, 0.6, 0), ("drop", 80, 1.3, -0.7, 0), ("drop", 80, 1.3, -1.5, 0),
                     ("drop", 13, -1.1, 0.4, 0), ("drop", 67, 3.83, 0.42, 0)],
    }


@level(1, 57)
def g1_l57(b):
    hm.shelter(b, -4.0, -1, ledge_top=0.2, room=1.0, target=1, back=1.1)
    two_stack_board(b, -0.9, -0.8)
    low = hm.boxed(b, 3.2, -2.6, body_id=73, inner=1.2, rim=1.1)
    lay(b, 1, 3.2, b.top_of(low))
    perch(b, 5.2, 6.0, -1.4, 30, side=1, inside=0.05)
    return [67, 79, 68, 80, 21, 13], {
        "idea": "The last pack asks for every trick: a gravity box thrown sideways under a roof, a gravity block "
                "falling upwards under a balanced board, a bomb and a hammer for a notch of box on glass, one knock.",
        "mechanic": "gravity shapes",
        "structures": ["sheltered ledge", "heavy block on a lever", "well", "terrain steps"],
        "ending": "strike", "turned": {67: 270.0, 68: 180.0},
        "solution": [("drop", 67, -4.5, 0.62, 0), ("drop", 68, -2.35, -1.9, 0), ("drop", 79, 3.2, -0.9, 0),
                     ("drop", 80, 3.2, -1.7, 0), ("drop", 21, 6.35, 0.4, 0)],
    }


@level(1, 31)
def g1_l31(b):
    ledge_lever(b, -3.4, -1.4, side=-1, loads=(48, 1, 1), slab=True)
    perch(b, -0.6, 0.4, -0.4, 30, side=-1, inside=0.05)
    hm.balanced_board(b, 2.2, -1.6, board=10, loads=(30, 1), reach=0.7)
    perch(b, 4.4, 5.4, 0.0, 9, side=1, inside=0.05)
    return [13, 2, 21, 3, 49], {
        "idea": "A 1T box rides in the stack on the lever's short end: only the 1T block dropped on the very end of "
                "the long arm lifts it; a balanced board and two shelves want a knock each.",
        "mechanic": "heavy blocks", "structures": ["heavy block on a lever", "heavy block on a lever", "terrain steps"],
        "ending": "strike",
        "solution": [("drop", 49, -5.3, 0.6, 0), ("drop", 13, -0.85, 1.0, 0), ("drop", 2, 3.1, 0.4, 0),
                     ("drop", 21, 5.9, 1.6, 0)],
    }


@level(1, 34)
def g1_l34(b):
    rock(b, -3.4, -2.9, 2.0)  # the walls the gravity blocks are let go beside
    rock(b, 2.7, 3.2, 2.0)
    lib.pile_on_platform(b, -4.9, -1.0, width=0.8, blocks=(1, 1, 1))
    lib.pile_on_platform(b, 4.7, -1.4, width=0.8, blocks=(30, 1, 1))
    well = hm.boxed(b, -0.2, -2.4, body_id=1, rim=1.1)
    lay(b, 1, -0.2, b.top_of(well))
    return [68, 79, 68, 13, 79, 21], {
        "idea": "Two stacks on stubs, each beside a wall: the gravity blocks must be turned, one each way, and let go "
                "in the slot between wall and stack; two bombs empty a notch.",
        "mechanic": "gravity shapes", "structures": ["pile on a platform", "pile on a platform", "well"],
        "ending": "strike",
        "solution": [("drop", 68, 3.7, -0.2, 2), ("drop", 68, -3.95, 0.2, 6), ("drop", 79, -0.2, -0.9, 0),
                     ("drop", 79, -0.2, -1.6, 0)],
    }


@level(1, 40)
def g1_l40(b):
    perch(b, -6.6, -5.9, -0.8, 1, side=1, inside=0.05)
    glass_shelf(b, -3.0, -1.6, pane=74, stack=(2,), side=1, rim=0.3, angle=90.0)
    glass_shelf(b, 0.6, -2.2, pane=74, stack=(1,), side=-1, rim=0.3)
    ledge_lever(b, 4.0, -0.6, side=1, loads=(1, 1, 1), slab=True)
    return [13, 48, 49, 47], {
        "idea": "Two glass panes carry a block each over a pit, their bare ends on opposite sides: one 1T weight for "
                "each bare end, the third for the lever; the box on the shelf wants a knock.",
        "mechanic": "glass", "structures": ["glass floor", "glass floor", "heavy block on a lever"],
        "ending": "strike",
        "solution": [("drop", 48, -3.45, 1.6, 0), ("drop", 47, 1.0, 0.6, 4), ("drop", 49, 5.3, 1.4, 0),
                     ("drop", 13, -5.55, 0.8, 0)],
    }
