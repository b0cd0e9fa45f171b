"""Hand-made levels of the first game, levels 0 to 29, built from the structure library (see handmade.py)."""

import design
import handmade as hm
import levelkit as kit  # noqa: F401
import library as lib  # noqa: F401
from handmade import level
from library import lay, pillar, rock  # noqa: F401


def wide_board(b, x, top, rock_w, board=24, loads=((1, 0.0),), reach=0.0):
    """A board lying flat on a broad rock, loads at the given offsets from the rock's middle, the
    board reaching `reach` further out on the right: the rock is broad enough that a light shape
    on the long end cannot lift the load, only a heavy one tips the board over its edge."""
    rock(b, x - rock_w / 2, x + rock_w / 2, top)
    plank = lay(b, board, x + reach, top)
    out = [plank]
    for body_id, dx in loads:
        out.append(lay(b, body_id, x + dx, b.top_of(plank)))
    return out


@level(1, 4)
def g1_l4(b):
    _, big = wide_board(b, -3.7, -1.5, 1.1, loads=((9, 0.25),), reach=0.2)
    lay(b, 13, big.x, b.top_of(big))
    _, box = wide_board(b, 3.6, -0.6, 0.9, loads=((30, -0.15),), reach=0.2)
    lay(b, 13, 3.6, b.top_of(box))
    jut(b, 1.2, -1.9, counter=(13,), load=(1,), rock_w=1.0)
    return [48, 48, 1], {
        "idea": "Two boards lie on broad rocks: a box on the end cannot tip them, a heavy box can.",
        "mechanic": "heavy blocks", "structures": ["heavy block on a lever", "heavy block on a lever", "cantilever"],
        "ending": "strike",
        "needs": [46, 47, 48, 49],
        "solution": [("drop", 48, -2.15, -0.6, 0), ("drop", 48, 5.15, 0.25, 0), ("drop", 1, 2.2, 2.3, 0)],
    }


def jut(b, edge, top, side=1, plank=24, inside=0.3, counter=(13,), load=(1,), back=0.9, rock_w=1.8):
    """A plank jutting from a ledge that ends at `edge`, a light counterweight `back` inside the
    edge and a load at the tip: one more block on the tip tips it over the edge."""
    if rock_w:  # (0: the ledge is laid by the caller)
        rock(b, *sorted((edge, edge - side * rock_w)), top)
    w = kit.size(plank)[0]
    board = lay(b, plank, edge - side * inside, top)
    out, t = [board], b.top_of(board)
    for body_id in counter:
        out.append(lay(b, body_id, edge - side * back, t))
        t = b.top_of(out[-1])
    t = b.top_of(board)
    for body_id in load:
        out.append(lay(b, body_id, board.x + side * (w / 2 - kit.size(body_id)[0] / 2 - 0.05), t))
        t = b.top_of(out[-1])
    return out


@level(1, 2)
def g1_l2(b):
    jut(b, -3.4, -1.4, counter=(13, 1), load=(1,))
    jut(b, 4.9, -0.5, side=-1, counter=(30,), load=(13, 1), rock_w=1.4)
    hm.balanced_board(b, 1.6, -2.0, board=10, loads=(1, 13), reach=0.75)
    return [1, 13, 20], {
        "idea": "Three perches, each with its own knock: every block, the shapes too, must fall clear for the strike.",
        "mechanic": "dropping shapes", "structures": ["cantilever", "heavy block on a lever", "cantilever"],
        "ending": "strike",
        "solution": [("drop", 1, -2.5, 2.3, 0), ("drop", 13, 2.3, 2.3, 0), ("drop", 20, 4.1, 2.3, 0)],
    }


@level(1, 5)
def g1_l5(b):
    hm.balanced_board(b, -5.0, -0.3, loads=(1, 13))
    hm.balanced_board(b, 1.75, -1.6, loads=(30, 1), reach=0.5)
    jut(b, 4.6, 0.4, side=-1, plank=10, counter=(13,), load=(1,), rock_w=1.3, back=0.4)
    return [1, 13, 20], {
        "idea": "Boards balanced on tall stone pillars and a plank jutting from a column: find the end that tips each.",
        "mechanic": "dropping shapes", "structures": ["see-saw", "see-saw", "cantilever"], "ending": "strike",
        "solution": [("drop", 1, -5.8, 2.3, 0), ("drop", 20, 2.6, 2.3, 0), ("drop", 13, 4.1, 2.3, 0)],
    }


def propeller_ramp(b, x, pin_y, hinge=65, side=1, well_load=(30, 1), open_load=(1, 13), depth=1.6):
    """A free propeller on its axle over a post, a stack on each end: the end away from `side`
    hangs over a walled well, its heavier stack keeping it down on the well's wall, the `side` end
    over the open drop. Without the propeller the well side's stack would fall into the well and
    stay; weighed down far enough out on the open end, the arm turns into a ramp that carries that
    stack over the axle and off."""
    hw, hh = kit.size(hinge)
    arm = b.add(hinge, x, pin_y, role="scenery")
    pillar(b, x, pin_y - hh / 2 - 0.35, 0.3)
    near = x - side * 0.15                      # the post's side towards the well
    end = x - side * hw / 2
    floor = pin_y - hh / 2 - depth
    rock(b, *sorted((near, end + side * 0.15)), floor)
    # the wall the arm's well end rests on
    rock(b, *sorted((end + side * 0.15, end - side * 0.3)), pin_y - hh / 2 - design.GAP)
    for k, load in ((-side, well_load), (side, open_load)):
        t = pin_y + hh / 2
        for body_id in load:
            e = lay(b, body_id, x + k * (hw / 2 - kit.size(body_id)[0] / 2 - 0.03), t)
            t = b.top_of(e)
    return arm


@level(1, 25)
def g1_l25(b):
    propeller_ramp(b, -3.2, -0.7, hinge=65, side=1)
    propeller_ramp(b, 3.0, -1.3, hinge=58, side=-1, well_load=(30, 1), open_load=(1, 13))
    return [1, 13, 2, 20], {
        "idea": ("Stacks ride on free propellers over walled wells: weigh down the open end and the arm carries the "
                 "well side's stack over its axle."),
        "mechanic": "hinged propellers", "structures": ["see-saw", "well"], "ending": "strike",
        "needs_fixed": [58, 65],
        "solution": [("drop", 1, -2.3, 2.3, 0), ("drop", 13, 2.4, 2.3, 0)],
    }


def helium_cave(b, x, top, side=1, loads=(1, 13), lean=0.35, room=1.45, chimney=1.15, height=2.0,
                inner_roof=False):
    """A board on a post under a rock roof: its inner end rests on a stop, the loads on its outer
    end (towards `side`) sit under the roof, and the sky is open over the gap between the stop
    and the post. Nothing dropped from above can lift the board; helium let go under it rises,
    tips it outwards, and floats away past the roof's edge."""
    pillar(b, x, top, 0.3)
    w = kit.size(24)[0]
    board = lay(b, 24, x - side * lean, top)
    inner_end = board.x - side * w / 2
    stop = x - side * (0.15 + room)
    rock(b, *sorted((stop, inner_end - side * 0.3)), top)
    out = [board]
    t = b.top_of(board)
    for body_id in loads:
        out.append(lay(b, body_id, board.x + side * (w / 2 - kit.size(body_id)[0] / 2 - 0.05), t))
        t = b.top_of(out[-1])
    roof_y = top + height
    # the roof over the outer end, on a column beyond the board's end
    col = board.x + side * (w / 2 + 0.8)
    rock(b, *sorted((col, col + side * 0.4)), roof_y + 0.3)
    ra, rb = sorted((col, x - side * 0.25))
    b.add(28, (ra + rb) / 2, roof_y + 0.15, width=rb - ra, height=0.3, role="scenery")
    if not inner_roof:  # (the inner end rests on its stop: a weight dropped on it changes nothing)
        return out
    # a roof over the inner end too, on a column beyond the stop, leaving a chimney over the gap
    icol = inner_end - side * 0.6
    rock(b, *sorted((icol, icol - side * 0.4)), roof_y + 0.3)
    ia, ib = sorted((icol, x - side * (0.25 + chimney)))
    b.add(28, (ia + ib) / 2, roof_y + 0.15, width=ib - ia, height=0.3, role="scenery")
    return out


lib.kind("helium cave", "buoyancy",
         "a board under a rock roof rests on a stop: only helium let go beneath it tips it")(helium_cave)


@level(1, 8)
def g1_l8(b):
    helium_cave(b, -3.0, -1.2, loads=(1, 1, 13), height=2.8, lean=0.5, room=1.75, chimney=1.65)
    helium_cave(b, 3.0, -1.8, side=-1, loads=(1, 1, 13), height=2.8, lean=0.48, room=1.75, chimney=1.65)
    return [54, 54, 1, 13], {
        "idea": ("A board under a rock roof rests on a stop: nothing dropped can lift it, helium let go beneath it "
                 "does and floats away past the roof."),
        "mechanic": "helium", "structures": ["helium cave", "helium cave"], "ending": "strike",
        "needs": [52, 53, 54, 55],
        "solution": [("drop", 54, -4.35, -2.2, 0), ("drop", 54, 4.3, -2.8, 0)],
    }


def slit_cave(b, x, top, gap=0.45, slit=0.72, height=2.1, reach=0.45, load=(1, 13), span=1.7):
    """Two boards balanced on posts side by side under a rock roof, with a narrow slit in the roof
    over each board's outer tip: a shape wider than the slit stays on the roof; a long one turned
    on end drops through onto the tip and tips the board, its loads sliding off outwards."""
    w = kit.size(24)[0]
    out = []
    for side in (-1, 1):
        cx = x + side * (gap / 2 + w / 2)
        pillar(b, cx, top, 0.3)
        board = lay(b, 24, cx, top)
        out.append(board)
        for dx in (-reach, reach):
            out += hm.column(b, load, cx + dx, b.top_of(board))
    roof_y = top + height
    outer = gap / 2 + w + span
    tip = gap / 2 + w - 0.34
    # the middle roof between the slits stands on a column in the gap between the boards
    rock(b, x - 0.15, x + 0.15, roof_y)
    inner = tip - slit / 2
    b.add(28, x, roof_y + 0.15, width=2 * inner, height=0.3, role="scenery")
    for side in (-1, 1):
        col = x + side * outer
        rock(b, *sorted((col, col + side * 0.4)), roof_y + 0.3)
        a, c = sorted((col, x + side * (tip + slit / 2)))
        b.add(28, (a + c) / 2, roof_y + 0.15, width=c - a, height=0.3, role="scenery")
        # a funnel of two slanted slabs over the slit, so a turned brick let go roughly over it
        # is led in
        mid = x + side * tip
        for k in (-1, 1):
            edge = mid + k * slit / 2
            b.add(28, edge + k * FUNNEL * 0.354, roof_y + 0.3 + FUNNEL * 0.354, width=FUNNEL, height=0.12,
                  angle=k * 45.0, role="scenery")
    return out


FUNNEL = 0.7


lib.kind("slit cave", "turn",
         "a board under a rock roof with a narrow slit: only a long shape turned on end gets through")(slit_cave)


@level(1, 1)
def g1_l1(b):
    slit_cave(b, -0.3, -1.8)
    return [2, 2, 9], {
        "idea": ("Two loaded boards under a rock roof with a narrow slit over each outer tip: only a long brick "
                 "turned on end falls through."),
        "mechanic": "turning shapes", "structures": ["slit cave"], "ending": "strike",
        "solution": [("drop", 2, -3.16, 1.5, 2), ("drop", 2, 2.6, 1.5, 2)],
    }


@level(1, 9)
def g1_l9(b):
    jut(b, -2.4, -0.8, counter=(48, 13), load=(30, 1), back=0.7, rock_w=1.2)
    jut(b, 3.4, -1.6, side=-1, counter=(48, 9), load=(30,), back=0.7, rock_w=1.2)
    return [48, 49, 1], {
        "idea": ("Planks jut from ledges, held by iron counterweights: a box on the tip does nothing, a heavy one "
                 "tips it."),
        "mechanic": "heavy blocks", "structures": ["cantilever", "cantilever"], "ending": "strike",
        "solution": [("drop", 49, -1.6, 1.6, 0), ("drop", 48, 2.6, 2.3, 0)],
    }


@level(1, 15)
def g1_l15(b):
    hm.boxed(b, -4.6, -2.2, body_id=30, inner=1.2)
    hm.balanced_board(b, -0.9, -0.9, loads=(30, 1), reach=0.6)
    for load in hm.balanced_board(b, 3.6, -2.0, board=24, loads=(1, 1), reach=1.05)[1:]:
        lay(b, 13, load.x, b.top_of(load))
    return [79, 1, 20], {
        "idea": ("A block sunk in a notch takes the bomb; two boards balanced on posts take a knock on the right end "
                 "each."),
        "mechanic": "erase bomb", "structures": ["well", "see-saw", "see-saw"], "ending": "strike",
        "solution": [("drop", 79, -4.6, -1.8, 0), ("drop", 1, 0.1, 2.3, 0), ("drop", 20, 4.5, 2.3, 0)],
    }


@level(1, 21)
def g1_l21(b):
    _, _, big = wide_board(b, -4.2, -0.6, 1.1, loads=((30, -0.6), (9, 0.45)), reach=0.2)
    lay(b, 13, big.x, b.top_of(big))
    helium_cave(b, 2.6, -1.6, loads=(1, 1, 13), height=2.8, lean=0.5, room=1.75, chimney=1.65)
    return [54, 48, 1, 13], {
        "idea": ("Iron tips the board on the broad rock; helium let go under the board in the cave lifts it off its "
                 "stop."),
        "mechanic": "helium and heavy blocks", "structures": ["heavy block on a lever", "helium cave"],
        "ending": "strike",
        "solution": [("drop", 48, -2.65, 0.3, 0), ("drop", 54, 1.25, -2.6, 0)],
    }


@level(1, 24)
def g1_l24(b):
    jut(b, -2.2, -1.4, side=-1, counter=(48, 13), load=(30, 1), back=0.7)
    jut(b, 2.6, -0.6, counter=(48, 9), load=(30,), back=0.7)
    # the gap between the two rocks, floored low: a notch whose walls are the rocks themselves
    rock(b, -0.4, 0.8, -2.6)
    lay(b, 1, 0.2, -2.6)
    return [79, 49, 48], {
        "idea": ("Two planks jut outwards from rocks either side of a notch, held by iron; a box sits deep in the "
                 "notch between them."),
        "mechanic": "heavy blocks and erase bomb", "structures": ["cantilever", "cantilever", "well"],
        "ending": "strike",
        "solution": [("drop", 79, 0.2, -2.2, 0), ("drop", 49, -2.9, 2.3, 0), ("drop", 48, 3.3, 2.3, 0)],
    }


@level(1, 27)
def g1_l27(b):
    _, _, big = wide_board(b, -4.0, -1.8, 1.1, loads=((30, -0.6), (9, 0.45)), reach=0.2)
    lay(b, 13, big.x, b.top_of(big))
    propeller_ramp(b, 1.6, -0.3, hinge=65, side=1)
    return [1, 48, 13, 2], {
        "idea": ("Iron tips the board on the broad rock; a box far out on the propeller's open end carries the other "
                 "stack over its axle."),
        "mechanic": "hinged propellers and heavy blocks", "structures": ["heavy block on a lever", "see-saw", "well"],
        "ending": "strike",
        "solution": [("drop", 48, -2.45, -0.3, 0), ("drop", 1, 2.5, 2.3, 0)],
    }


@level(1, 7)
def g1_l7(b):
    for load in hm.balanced_board(b, -3.75, -0.5, loads=(1, 1), reach=0.6)[1:]:
        lay(b, 1, load.x, b.top_of(load))
    pillar(b, 0.2, 0.9, 0.5)
    for load in hm.balanced_board(b, 3.75, -1.3, loads=(1, 1), reach=0.6)[1:]:
        lay(b, 1, load.x, b.top_of(load))
    return [20, 1], {
        "idea": ("Boards balanced on tall stone pillars either side of a bare one: each needs one knock on its right "
                 "end, and the bare pillar keeps the first knock from reaching the second board."),
        "mechanic": "dropping shapes", "structures": ["see-saw", "see-saw"], "ending": "strike",
        "solution": [("drop", 20, -3.0, 2.3, 0, 160), ("drop", 1, 4.5, 2.3, 0)],
    }


# The levels of this module that stand in the texts.
# Not shipped yet: at 23 points in 12 bodies it is far leaner than the first game's generated
# levels can make up for (they are at the limit of what their sites carry); the generated level
# with a glass bridge stands in its place until the hand-made levels around it carry more.
@level(1, 11)
def g1_l11(b):
    # two glass bridges, a brick stood on end on each beside the bare glass
    lib.glass_span(b, -2.5, -1.3, offset=0.3, pit=1.22)
    lib.glass_span(b, 2.15, -0.5, load=((2, 90.0), (13, 0.0)), offset=-0.3, pit=1.22)
    return [1, 46, 46], {
        "idea": "Glass planks bridge two pits under bricks stood on end: a plain shape only cracks the glass, a "
                "heavy one dropped on the bare glass breaks it and the brick falls through.",
        "mechanic": "glass", "structures": ["glass floor", "glass floor"], "ending": "strike", "needs": [46, 47, 48, 49],
        "solution": [("drop", 46, -2.8, 2.2, 0), ("drop", 46, 3.05, 0.7, 0)],
    }


hm.SHIPPED |= {(1, 1), (1, 2), (1, 4), (1, 5), (1, 7), (1, 8), (1, 9), (1, 15), (1, 21), (1, 24), (1, 25), (1, 27)}
