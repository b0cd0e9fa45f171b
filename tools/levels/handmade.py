"""Levels designed by hand from the structure library, each with its designer's record.

A level is a function that lays its terrain and starting blocks into a builder and returns the ids
waiting in the container and its record: the idea in one sentence, the mechanic, the structures
(kinds of library.KINDS), the ending it is built for, the par and the intended solution. A move of
the solution is ("drop", id, x, y, turns): the first waiting shape of that id not yet used, let go
with its centre at (x, y) after `turns` taps of 45 degrees; or ("tap", k): tap the k-th body of the
level (motors).

  handmade.py build            store the intended solution of every shipped level, each drop centred in
                               the places it wins from (design.py writes the texts and the records)
  handmade.py place [G] ...    choose where each hand-made level stands (the table PLACED), each placing
                               played before it is kept
  handmade.py try G:L ...      play the intended solutions, the naive players, the solver without the
                               tip's piece and the rest test, print the outcome
  handmade.py solve G:L ...    the solver on the level, and without the tip's piece
  handmade.py shot G:L F,...   screenshots of the level at frames F (past frame 2 along its solution)
"""

import random
import sys

import design
import levelcheck
import levelkit as kit
import levelquality
import levelsolve
import library as lib
from library import lay, pillar, rock

LEVELS = {}
SHIFT_RUNS = 6  # shifted runs of the intended solution that `try` plays


def level(game, index):
    def register(fn):
        LEVELS[(game, index)] = fn
        return fn
    return register


# ---- building a level ---------------------------------------------------------------------------------

class Built:
    def __init__(self, game, index, entries, record):
        self.game, self.index, self.entries, self.record = game, index, entries, record

    def text(self):
        return design.level_text(self.game, self.index, self.entries)

    def bodies(self):
        return kit.read_level(self.game, self.text())

    def moves(self):
        """The record's solution as the solver's moves (body indexes of this level)."""
        used, out = set(), []
        for m in self.record["solution"]:
            if m[0] == "tap":
                out.append(levelsolve.Move(tap=m[1], wait=m[2] if len(m) > 2 else 90))
                continue
            _, body_id, x, y, turns = m[:5]
            wait = m[5] if len(m) > 5 else levelsolve.SETTLE_FRAMES
            k = next(i for i, e in enumerate(self.entries) if e.role == "shape" and e.id == body_id and i not in used)
            used.add(k)
            out.append(levelsolve.Move(k, x, y, turns, wait=wait))
        return out


# Where a hand-made level stands on the field: (mirrored left to right, moved sideways by dx), so that
# a game's levels do not all stand in the same place. A level is drawn where its function lays it;
# this table moves the whole playfield (terrain, pieces, starting blocks) and its solution's drops,
# never the container. Filled by `handmade.py place`, which keeps a placing only when the level
# played there still passes every check `try` makes.
PLACED = {
    (1, 1): (True, 0.75),
    (1, 3): (True, 1.25),
    (1, 4): (True, 1.0),
    (1, 5): (True, -0.25),
    (1, 7): (False, -0.5),
    (1, 8): (False, -1.0),
    (1, 9): (False, -2.25),
    (1, 10): (True, 1.25),
    (1, 12): (False, 1.75),
    (1, 15): (False, -0.75),
    (1, 24): (False, 2.5),
    (1, 25): (False, 2.25),
    (1, 27): (False, 2.0),
    (1, 33): (True, 0.75),
    (1, 36): (False, -0.75),
    (1, 39): (False, 0.5),
    (1, 45): (True, -3.0),
    (1, 52): (True, -2.25),
    (2, 3): (True, -1.25),
    (2, 11): (False, 0.5),
    (2, 13): (True, 0.0),
    (2, 15): (False, -2.75),
    (2, 24): (False, -0.25),
    (2, 27): (True, 0.5),
    (2, 30): (True, -0.25),
    (2, 36): (True, -1.75),
    (2, 39): (False, 0.5),
    (3, 2): (False, 2.25),
    (3, 3): (True, 1.25),
    (3, 4): (False, -3.0),
    (3, 6): (False, -2.75),
    (3, 9): (True, -1.5),
    (3, 12): (False, 1.75),
    (3, 16): (True, -1.25),
    (3, 18): (True, -0.25),
    (3, 21): (False, -1.0),
    (3, 27): (False, -0.5),
    (3, 42): (False, 0.25),
}


def placed(entries, record, mirror, dx):
    """The entries and record of a level mirrored (when asked) and moved sideways by dx."""
    import copy
    import compose
    moves = list(record.get("solution", []))
    if mirror:
        out, moves = compose.mirrored(entries, moves)
    else:
        out = [copy.copy(e) for e in entries]
    for e, m in zip(entries, out):
        if e.role != "shape":
            if mirror and e.speed:
                m.speed = -e.speed  # a motor turns the other way round in the mirror
            m.x = round(m.x + dx, 4)
    moves = [mv if mv[0] != "drop" else mv[:2] + (round(mv[2] + dx, 4),) + mv[3:] for mv in moves]
    record = dict(record)
    if "solution" in record:
        record["solution"] = moves
    if mirror and "turned" in record:
        record["turned"] = {k: -a for k, a in record["turned"].items()}
    return out, record


def build(game, index, place=None):
    """The level as shipped: laid by its function, then placed where PLACED (or `place`) puts it."""
    b = design.Builder(game, index, random.Random(f"hand{game}-{index}"), set())
    b.zone = None
    waiting, record = LEVELS[(game, index)](b)
    mirror, dx = place if place is not None else PLACED.get((game, index), (False, 0.0))
    if mirror or dx:
        b.entries, record = placed(b.entries, record, mirror, dx)
    reserved = []
    if index == 0:
        reserved = design.opening_entries(game)
        b.entries[:0] = reserved
    if not design.place_container(b, waiting, reserved):
        raise SystemExit(f"game {game} level {index}: the container does not hold {waiting}")
    for body_id, angle in record.get("turned", {}).items():
        # a shape that waits turned already (a gravity shape shown pointing sideways)
        next(e for e in b.entries if e.role == "shape" and e.id == body_id).angle = angle
    return Built(game, index, b.entries, record)


# ---- the levels -----------------------------------------------------------------------------------------
# Coordinates are world units: x from -6.5 to 6.5, the bottom bar's top at y -3.76, the container
# from y 2.85 up.

@level(1, 0)
def g1_l0(b):
    # a board balanced across a rock, a box at each end and a pyramid over the rock
    rock(b, -2.25, -1.95, -1.6)
    board = lay(b, 10, -2.1, -1.6)
    for dx in (-0.75, 0.75):
        lay(b, 1, -2.1 + dx, b.top_of(board))
    lay(b, 1, -2.1, b.top_of(board))
    return [], {
        "idea": "A board balanced on a rock: a shape dropped on one end tips it and everything slides off.",
        "mechanic": "dropping shapes", "structures": ["heavy block on a lever"], "ending": "strike",
        "solution": [("drop", 20, -1.35, 1.6, 0)],

    }


def column(b, ids, x, top):
    """Blocks laid one on another at x from `top` up, in the order given; returns them."""
    out = []
    for body_id in ids:
        out.append(lay(b, body_id, x, top))
        top = b.top_of(out[-1])
    return out


def boxed(b, x, floor, body_id=1, inner=0.86, wall=0.45, rim=0.35, side=0.9):
    """A block sunk in a notch of rock: its top below the rims, out of reach of any knock."""
    w = h = side if body_id in kit.BOX_IDS else None
    lib.well(b, x, floor + kit.size(body_id, None, w, h)[1] + rim, inner=inner, wall=wall, floor=floor)
    return lay(b, body_id, x, floor, width=w, height=h)


@level(1, 10)
def g1_l10(b):
    boxed(b, -2.6, -2.2)
    lib.capped_column(b, 2.1, -2.6, cap=1, uprights=2)
    return [79, 13, 1], {
        "idea": "A box sunk in a notch of rock cannot be knocked out: the erase bomb takes it.",
        "mechanic": "erase bomb", "structures": ["well", "capped column"], "ending": "strike", "needs": [79],
    }


def glass_well(b, x, ledge_top, blocks=(1,), pane=75):
    """A glass pane over a shaft, between two walls that rise above what stands on it: only
    breaking the glass lets the blocks drop."""
    pw = kit.size(pane)[0]
    inner = pw / 2 + 0.04
    load_h = sum(kit.size(i)[1] for i in blocks)
    rim = ledge_top + kit.size(pane)[1] + load_h + 0.3
    for sx in (-1, 1):
        rock(b, *sorted((x + sx * inner, x + sx * (inner + 0.45))), rim)
        rock(b, *sorted((x + sx * (pw / 2 - 0.1), x + sx * inner)), ledge_top)
    glass = lay(b, pane, x, ledge_top)
    return [glass] + column(b, blocks, x, b.top_of(glass))


@level(1, 52)
def g1_l52(b):
    glass_well(b, 1.8, -1.6, blocks=(1, 1))
    boxed(b, -1.6, -2.4, body_id=72)
    return [80, 80, 21, 3], {
        "idea": "Glass holds two boxes in a shaft and a glass box sits in a notch: the hammers break both.",
        "mechanic": "hammer", "structures": ["glass floor", "well"], "ending": "strike",
        "needs": [80],
        "solution": [("drop", 80, 1.8, -1.5, 0), ("drop", 80, -1.6, -2.0, 0)],
    }


# The levels that stand in the texts (the others are still on the drawing board).
SHIPPED = {(1, 0), (1, 3), (1, 10), (1, 12), (1, 18), (1, 52), (2, 0), (2, 3), (2, 15), (2, 24), (3, 0), (3, 2),
           (3, 4), (3, 6), (3, 9), (3, 12), (3, 18), (3, 21)}



@level(2, 3)
def g2_l3(b):
    boxed(b, 2.2, -2.0, body_id=30, inner=1.2)
    boxed(b, -2.6, -1.2, body_id=1)
    return [79, 79, 5, 2], {
        "idea": "Two blocks sit deep in notches of rock: only the erase bombs can take them out.",
        "mechanic": "erase bomb", "structures": ["well", "well"], "ending": "strike", "needs": [79],
    }


@level(3, 9)
def g3_l9(b):
    boxed(b, -2.4, -1.8, body_id=1)
    # a block of touching crates on the wall: one flame burns them all
    lib.castle_wall(b, 0.6, 3.6, -1.9)
    for row in range(3):
        for k in (-1, 0, 1):
            lay(b, 96, 2.1 + k * 0.9, -1.9 + row * 0.9, width=0.9, height=0.9)
    return [79, 94], {
        "idea": "A box in a notch for the bomb, a wooden crate on the wall for the flame.",
        "mechanic": "erase bomb", "structures": ["well", "castle wall"], "ending": "strike", "needs": [79],
        "solution": [("drop", 79, -2.4, -1.2, 0), ("drop", 94, 2.1, 1.2, 0)],
    }


@level(2, 24)
def g2_l24(b):
    glass_well(b, -2.0, -1.4, blocks=(5,))
    glass_well(b, 2.4, -2.2, blocks=(1,), pane=74)
    return [80, 80, 12, 4], {
        "idea": "Two shafts with glass lids carry blocks: a hammer on each lid drops them through.",
        "mechanic": "hammer", "structures": ["glass floor", "glass floor"], "ending": "strike", "needs": [80],
    }


@level(3, 18)
def g3_l18(b):
    glass_well(b, 0.9, -1.8, blocks=(1, 1, 1))
    # a notch against the shaft's left wall, which closes it on its right
    top = -2.0 + kit.size(73)[1] + 0.35
    rock(b, -0.79 - 0.6 - 0.45, -0.79 - 0.6, top)
    rock(b, -0.79 - 0.6, -0.79 + 0.6, -2.0)
    lay(b, 73, -0.79, -2.0)
    return [80, 80], {
        "idea": "A glass lid over a shaft and a glass block in a notch: the hammer breaks what nothing else can.",
        "mechanic": "hammer", "structures": ["glass floor", "well"], "ending": "strike", "needs": [80],
    }


@level(3, 6)
def g3_l6(b):
    # two notches side by side, one wall between them
    plank_top = -1.6 + kit.size(2)[1] + 0.35
    box_top = -2.2 + kit.size(1)[1] + 0.35
    rock(b, -3.66, -3.21, plank_top)
    rock(b, -3.21, -1.59, -1.6)
    rock(b, -1.59, -1.14, plank_top)
    rock(b, -1.14, -0.28, -2.2)
    rock(b, -0.28, 0.17, box_top)
    rock(b, 4.2, 5.9, -1.9)  # a shelf of rock off to the right
    lay(b, 2, -2.4, -1.6)
    lay(b, 1, -0.71, -2.2)
    return [92, 92], {
        "idea": "Blocks sunk in notches fall upwards out of them once their gravity is turned around.",
        "mechanic": "gravity change piece", "structures": ["well", "well"], "ending": "strike", "needs": [92],
        "solution": [("drop", 92, -0.71, -1.8, 0), ("drop", 92, -2.4, -1.3, 0)],
    }


@level(3, 4)
def g3_l4(b):
    boxed(b, -2.2, -2.0, body_id=98, inner=1.2)
    lib.castle_wall(b, 0.9, 3.3, -1.6, ice_at=(2.1,))
    # wooden crates piled on the ice: the fire that burns them melts it
    for x, y in ((2.1 - 0.35, -1.6 + 1.107), (2.1 + 0.35, -1.6 + 1.107), (2.1, -1.6 + 1.807)):
        lay(b, 96, x, y, width=0.7, height=0.7)
    return [94, 94], {
        "idea": "Ice sunk in a notch and ice on a wall: only fire melts it.",
        "mechanic": "flame on ice", "structures": ["well", "castle wall"], "ending": "strike", "needs": [94],
        "solution": [("drop", 94, -2.2, -0.9, 0), ("drop", 94, 2.1, 1.3, 0)],
    }


@level(3, 12)
def g3_l12(b):
    # a plank juts from a shelf over a walled pit, held by a box: the black hole waits below
    rock(b, -1.8, 0.55, -0.2)
    plank = lay(b, 10, 0.45, -0.2)
    lay(b, 1, -0.35, b.top_of(plank))
    lib.well(b, 1.65, -0.7, inner=1.9, wall=0.35, floor=-2.4)
    b.add(93, 1.65, -1.75, scale=32.0, role="scenery")
    return [1, 30, 20], {
        "idea": "Blocks on a shelf over a walled pit: pushed in, the black hole at its bottom swallows them.",
        "mechanic": "black hole", "structures": ["cantilever", "well"], "ending": "strike",
        "needs_fixed": [93],
        "solution": [("drop", 30, 1.4, 0.8, 0), ("drop", 1, 1.65, 0.8, 0), ("drop", 20, 1.65, 0.8, 0)],
    }


def shelter(b, x_wall, side, ledge_top=-0.8, room=1.35, target=30, back=0.95, column=True):
    """A ledge under a roof, both reaching out from a rock column at x_wall towards `side`: the
    block on the ledge is out of reach of anything falling down."""
    o = lambda a, c: tuple(sorted((x_wall + side * a, x_wall + side * c)))
    w = kit.size(target)[0]
    depth = back + w + 0.2
    roof_top = ledge_top + room + 0.35
    if column:  # (two shelters may share one column)
        rock(b, *o(-1.0, 0.0), roof_top)
    b.add(28, x_wall + side * (depth + 0.6) / 2, ledge_top + room + 0.175, width=depth + 0.6, height=0.35,
          role="scenery")
    rock(b, *o(0.0, depth), ledge_top)
    return lay(b, target, x_wall + side * (back + w / 2), ledge_top)


@level(1, 3)
def g1_l3(b):
    shelter(b, -4.2, 1)
    shelter(b, 4.0, -1, ledge_top=-1.6, target=1)
    return [67, 67, 1, 13], {
        "idea": "Blocks shelter under rock roofs: a gravity box turned on its side flies in and pushes them out.",
        "mechanic": "gravity shapes", "structures": ["sheltered ledge", "sheltered ledge"], "ending": "strike",
        "needs": [67],
        "turned": {67: 90.0},
        "solution": [("drop", 67, -3.75, -0.4, 0), ("drop", 67, 3.55, -1.2, 6)],
    }


def hinge_shaft(b, x, pin_y, hinge=58, load=(1, 1), speed=None, rim=0.5):
    """A hinged arm over an open shaft, a block on each end, the shaft's walls rising past the
    blocks: only turning the arm sends them down."""
    hw, hh = kit.size(hinge)
    e = b.add(hinge, x, pin_y, speed=speed, role="scenery")
    t = pin_y + hh / 2
    tops = []
    for k, i in enumerate(load):
        sx = -1 if k % 2 == 0 else 1
        o = lay(b, i, x + sx * (hw / 2 - kit.size(i)[0] / 2 - 0.02), t)
        tops.append(b.top_of(o))
    rim_top = max(tops) + rim
    inner = hw / 2 + 0.12
    for sx in (-1, 1):
        rock(b, *sorted((x + sx * inner, x + sx * (inner + 0.45))), rim_top)
    return e


@level(2, 15)
def g2_l15(b):
    shelter(b, 0.5, 1, ledge_top=-0.4, target=2, back=1.3)
    shelter(b, -0.5, -1, ledge_top=-2.0, target=1, room=1.1, column=False)
    return [68, 67, 2, 13], {
        "idea": "A brick and a box under rock roofs: a gravity block turned towards them is the only push that reaches.",
        "mechanic": "gravity shapes", "structures": ["sheltered ledge", "sheltered ledge"], "ending": "strike",
        "needs": [67, 68],
        "turned": {68: 90.0},
        "solution": [("drop", 68, 1.15, 0.22, 0), ("drop", 67, -0.97, -1.58, 6)],
    }


@level(3, 21)
def g3_l21(b):
    shelter(b, -1.2, 1, ledge_top=-1.0, target=30)
    # a notch against the shelter's column, which is its right wall
    rock(b, -2.63 - 0.43 - 0.45, -2.63 - 0.43, -2.2 + kit.size(1)[1] + 0.35)
    rock(b, -2.63 - 0.43, -2.2, -2.2)
    lay(b, 1, -2.63, -2.2)
    return [67, 66, 79], {
        "idea": "A block under a roof for the gravity box, a box in a notch for the bomb.",
        "mechanic": "gravity shapes", "structures": ["sheltered ledge", "well"], "ending": "strike",
        "needs": [66, 67],
        "turned": {67: 90.0},
        "solution": [("drop", 67, -0.72, -0.58, 0), ("drop", 79, -2.63, -1.8, 0)],
    }


@level(3, 2)
def g3_l2(b):
    crate = boxed(b, 2.0, -2.3, body_id=96, inner=1.2, side=0.7, rim=1.05)
    lay(b, 96, 2.0, b.top_of(crate), width=0.7, height=0.7)
    # a block of touching crates on the wall: one flame burns them all
    lib.castle_wall(b, -3.6, -1.4, -2.0)
    for row in range(3):
        for k in (-1, 0, 1):
            lay(b, 96, -2.5 + k * 0.7, -2.0 + row * 0.7, width=0.7, height=0.7)
    return [94, 94], {
        "idea": "Wood in a notch and wood on a wall: a flame sets each alight and it burns away.",
        "mechanic": "flame on wood", "structures": ["well", "castle wall"], "ending": "strike", "needs": [94],
        "solution": [("drop", 94, 2.0, -1.25, 0), ("drop", 94, -2.5, -1.45, 0)],
    }


@level(1, 25)
def g1_l25(b):
    hinge_shaft(b, 1.6, -0.9, hinge=58)
    hinge_shaft(b, -2.8, -1.6, hinge=65, load=(30, 30))
    return [9, 1, 13, 2], {
        "idea": "Blocks sit on the ends of free propellers inside shafts: a weight on one end turns the arm and drops them.",
        "mechanic": "hinged propellers", "structures": ["see-saw", "see-saw"], "ending": "strike",
        "solution": [("drop", 9, 2.15, 1.0, 0), ("drop", 1, -1.95, 0.2, 0), ("drop", 13, -1.95, 0.6, 0),
                     ("drop", 2, 1.6, 0.6, 0)],
    }


def balanced_board(b, x, top, board=10, loads=(1, 1), rock_w=0.3, reach=0.75):
    """A board balanced across a narrow rock, a block at each end: a knock on one end tips both."""
    rock(b, x - rock_w / 2, x + rock_w / 2, top)
    plank = lay(b, board, x, top)
    out = [plank]
    for i, dx in zip(loads, (-reach, reach)):
        out.append(lay(b, i, x + dx, b.top_of(plank)))
    return out


def on_edge(b, x0, x1, top, body_id, side=1, inside=0.12, angle=0.0):
    """A block at the edge of a rock, its centre `inside` from the brink: a knock on its outer half
    sends it over."""
    rock(b, x0, x1, top)
    e = kit.Body(body_id, 0, 0, angle)
    hw = e.extent()[0]
    edge = x1 if side > 0 else x0
    return lay(b, body_id, edge - side * min(inside, hw), top, angle=angle)


@level(2, 0)
def g2_l0(b):
    balanced_board(b, 2.0, -1.8)
    lib.capped_column(b, -2.2, -2.2, cap=1, uprights=1, upright=19, post=0.2)
    return [3, 1], {
        "idea": "A board balanced on a rock and a box capping a thin pole: a shape on an end, another on the cap.",
        "mechanic": "dropping shapes", "structures": ["heavy block on a lever", "capped column"], "ending": "strike",
        "solution": [("drop", 3, 2.75, 1.6, 0), ("drop", 1, -2.6, 1.4, 0), ("drop", 13, -2.6, 0.2, 0)],
    }


@level(3, 0)
def g3_l0(b):
    balanced_board(b, 1.9, -1.8, board=24, reach=1.1)
    lib.capped_column(b, -2.2, -2.2, cap=1, uprights=1, upright=19, post=0.2)
    return [1, 21], {
        "idea": "A long board balanced on a rock and a box capping a thin pole: one knock for each.",
        "mechanic": "dropping shapes", "structures": ["heavy block on a lever", "capped column"], "ending": "strike",
    }


@level(1, 7)
def g1_l7(b):
    on_edge(b, -4.2, -2.4, -0.5, 1, side=1, inside=0.2)
    on_edge(b, 0.5, 2.0, -1.8, 2, side=1, inside=0.12, angle=90.0)
    pillar(b, 4.2, -0.2, 0.37)
    lay(b, 20, 4.2, -0.2, scale=24.0)
    return [1, 13, 2, 19], {
        "idea": "Stone steps of three heights, a block at the brink of each: every one needs its own knock outwards.",
        "mechanic": "dropping shapes", "structures": ["terrain steps", "capped column"], "ending": "strike",
    }


@level(1, 5)
def g1_l5(b):
    shelter(b, -4.4, 1, ledge_top=-1.0, target=1)
    rock(b, 1.75, 2.05, -1.5)
    plank = lay(b, 24, 1.9, -1.5)
    lay(b, 48, 1.9 - 0.26, b.top_of(plank))
    lay(b, 1, 1.9 + 1.3, b.top_of(plank))
    return [67, 48, 1, 21], {
        "idea": "A heavy box near the pivot balances a light one at the far end; a gravity box clears the shelter.",
        "mechanic": "gravity shapes and heavy blocks", "structures": ["sheltered ledge", "heavy block on a lever"],
        "ending": "strike",
    }


@level(2, 13)
def g2_l13(b):
    for x, top in ((-2.6, -1.6), (2.4, -0.9)):
        rock(b, x - 0.5, x + 0.5, top)
        he = lay(b, 54, x, top)
        plank = lay(b, 10, x, b.top_of(he))
        lay(b, 30, x, b.top_of(plank))
    return [2, 1, 13], {
        "idea": "Helium pinned under a weighted plank, and helium balancing a box: take the weight away and it flies.",
        "mechanic": "helium", "structures": ["helium platform", "helium platform"], "ending": "strike",
    }


@level(2, 11)
def g2_l11(b):
    rock(b, -4.6, -1.6, -1.6)
    cart = b.add(83, -2.2, -1.6 + 0.42 + 0.0125, width=1.2, height=0.4, role="cart")
    lay(b, 1, -2.1, cart.y + 0.2)
    boxed(b, 2.4, -1.8, body_id=1)
    return [79, 3, 1, 21], {
        "idea": "A loaded cart on a rock shelf rolls off when pushed from behind; a bomb for the box in the notch.",
        "mechanic": "carts", "structures": ["ramp to a cart", "well"], "ending": "strike", "needs": [79],
    }


@level(1, 9)
def g1_l9(b):
    shelter(b, 4.6, -1, ledge_top=-0.2, target=30)
    balanced_board(b, -2.4, -1.6, loads=(1, 30))
    return [68, 2, 13], {
        "idea": "A gravity block sent sideways under a roof, and a board tipped by a weight on its lighter end.",
        "mechanic": "gravity shapes", "structures": ["sheltered ledge", "heavy block on a lever"], "ending": "strike",
        "solution": [("drop", 68, 4.05, 0.22, 6), ("drop", 2, -3.15, 1.2, 0), ("drop", 13, -1.6, 1.2, 0)],
    }


@level(1, 12)
def g1_l12(b):
    boxed(b, 2.6, -2.0, body_id=30, inner=1.2)
    balanced_board(b, -2.0, -1.2, board=24, reach=1.1)
    return [79, 9, 21], {
        "idea": "A block sunk in rock for the bomb; a long board balanced on a rock for a heavy drop on one end.",
        "mechanic": "erase bomb", "structures": ["well", "heavy block on a lever"], "ending": "strike", "needs": [79],
        "solution": [("drop", 79, 2.6, -1.6, 0), ("drop", 9, -0.9, 1.5, 0)],
    }


@level(1, 18)
def g1_l18(b):
    shelter(b, -2.4, -1, ledge_top=-1.2, target=1)
    boxed(b, 0.4, -2.3, body_id=2, inner=1.62)
    boxed(b, 3.4, -1.4, body_id=1)
    return [79, 79, 67, 5], {
        "idea": "Two blocks sunk in notches and one under a roof: two bombs and a gravity box, each for its own.",
        "mechanic": "erase bomb", "structures": ["sheltered ledge", "well", "well"], "ending": "strike",
        "needs": [79],
        "solution": [("drop", 67, -2.87, -0.8, 6), ("drop", 79, 0.4, -2.1, 0), ("drop", 79, 3.4, -1.0, 0)],
    }


def texts(game):
    """{level index: text} of the game's levels made here."""
    return {i: build(g, i).text() for (g, i) in sorted(LEVELS) if g == game and (g, i) in SHIPPED}


# ---- playing them -------------------------------------------------------------------------------------

def play(built, moves):
    bodies = built.bodies()
    levelsolve.LEVEL["index"] = built.index
    _, end = levelsolve.script_text(bodies, moves)
    summary, _ = levelsolve.play(built.game, built.text(), bodies, moves, end + levelsolve.END_FRAMES)
    return summary, end


def naive_moves(bodies, spread):
    waiting = [i for i, b in enumerate(bodies) if b.y > kit.CONTAINER_Y and b.movable]
    out = []
    for k, i in enumerate(waiting):
        x = -5.0 + 10.0 * (k + 0.5) / len(waiting) if spread else 0.0
        out.append(levelsolve.Move(i, x, 1.8, 0))
    return out


def ending(summary):
    return "strike" if levelsolve.struck(summary) else summary["levelMode"]


def try_levels(picked):
    for game, index in picked:
        built = build(game, index)
        bodies = built.bodies()
        if "solution" in built.record:
            s, _ = play(built, built.moves())
        else:
            s, _, _ = levelsolve.solve(game, built.text(), tries=8, level=index)
        line = f"{game}:{index} bodies {len(bodies)} max {kit.level_points(bodies)}: intended {ending(s)} {s['points']}"
        if "solution" in built.record:
            # how much aim the intended solution asks: random shifts of its drops, and the largest
            # equal shift that still wins (the difficulty the quality tool ranks the game by)
            script, end = levelsolve.script_text(bodies, built.moves())
            _, _, sh = levelquality.shifts_of(game, index, script, end + levelsolve.END_FRAMES, SHIFT_RUNS,
                                              text=built.text())
            line += (f"; shift 0.8 {sh['far']}/{SHIFT_RUNS} 0.1 {sh['near']}/{SHIFT_RUNS} tolerance "
                     f"{sh['tolerance']} difficulty {levelquality.difficulty(sh['tolerance'], sh['moves']):.2f}")
        for name, spread in (("middle", False), ("spread", True)):
            n, _ = play(built, naive_moves(bodies, spread))
            line += f"; {name} {ending(n)} {n['points']}"
        need = built.record.get("needs")
        if need:
            f2, _, _ = levelsolve.solve(game, without(built, set(need)), tries=8, level=index)
            line += f"; without {need} {ending(f2)} {f2['points']}"
        need = built.record.get("needs_fixed")
        if need:
            f2, _, _ = levelsolve.solve(game, without(built, set(), set(need)), tries=8, level=index)
            line += f"; without {need} {ending(f2)} {f2['points']}"
        if built.record.get("needs_tap"):
            braked = [e for e in built.entries]
            saved = [(e, e.speed) for e in braked if e.speed is not None]
            for e, _ in saved:
                e.speed = 0.0
            f2, _, _ = levelsolve.solve(game, built.text(), tries=8, level=index)
            for e, v in saved:
                e.speed = v
            line += f"; without the tap {ending(f2)} {f2['points']}"
        rest = levelcheck.rest_problems(game, built.text(), index)
        line += f"; rest {'ok' if not rest else rest[:2]}"
        print(line, flush=True)


def shoot(game, index, frames, path, with_solution):
    import os
    import subprocess
    import tempfile
    import levelcheck
    built = build(game, index)
    with tempfile.TemporaryDirectory() as tmp:
        level_file = os.path.join(tmp, "level.txt")
        with open(level_file, "w", encoding="ascii") as f:
            f.write(built.text())
        cmd = [levelcheck.game_binary(), "--headless", "--game", str(game), "--level", str(index), "--level-file",
               level_file, "--frames", str(frames), "--data-dir", tmp, "--screenshot", path]
        if with_solution:
            script = os.path.join(tmp, "s.script")
            with open(script, "w", encoding="ascii") as f:
                f.write(levelsolve.script_text(built.bodies(), built.moves())[0])
            cmd += ["--script", script]
        subprocess.run(cmd, capture_output=True, timeout=120)


def without(built, ids, fixed=()):
    """The level's text with its waiting shapes of the given ids, and its fixed pieces of the ids
    `fixed`, taken out: what the solver meets when the tip's piece is missing."""
    entries = [e for e in built.entries if not (e.role == "shape" and e.id in ids) and e.id not in fixed]
    return design.level_text(built.game, built.index, entries)


def store_solutions(picked):
    """The intended solution of every level made here, played and stored with its outcome (the
    solver's best where the record leaves the moves to it)."""
    for game, index in picked:
        built = build(game, index)
        bodies = built.bodies()
        if "solution" in built.record:
            moves = built.moves()
            final, end = play(built, moves)
        else:
            final, moves, bodies = levelsolve.solve(game, built.text(), tries=8, level=index)
        script, _ = levelsolve.script_text(bodies, moves, final)
        path = kit.SOLUTIONS_DIR / f"skewpoise{game}" / f"{index}.script"
        path.write_text(script)
        print(f"{game}:{index}: {ending(final)} {final['points']} of {kit.level_points(bodies)}", flush=True)


def centre_solutions(picked):
    """Each stored drop moved to the middle of the places it still wins from (levelcentre.py): the
    record gives the idea of the aim, the middle of its winning run is what the level asks."""
    import concurrent.futures
    import os
    import levelcentre
    with concurrent.futures.ProcessPoolExecutor(max_workers=max(1, (os.cpu_count() or 2) - 1)) as pool:
        items = [(g, i, build(g, i).text()) for g, i in picked]
        for game, index, before, after in pool.map(levelcentre.centre_stored, items):
            if after is not None and after > before:
                print(f"{game}:{index}: centred, allows {before} -> {after}", flush=True)


# ---- placing them ----------------------------------------------------------------------------------

PLACE_SHIFTS = [k * 0.25 for k in range(-12, 13)]
FIELD_EDGE = 6.5


def placings(game, index):
    """The placings a level may take: mirrored or not, moved by up to 3 units, as long as nothing of
    the playfield goes further out past the screen's edges than it stood."""
    built = build(game, index, (False, 0.0))
    field = [e for e in built.entries if e.role != "shape"]
    spans = [(e.x - kit.size(e.id, e.scale, e.width, e.height)[0] / 2,
              e.x + kit.size(e.id, e.scale, e.width, e.height)[0] / 2) for e in field]
    lo, hi = min(a for a, _ in spans), max(b for _, b in spans)
    out = []
    for mirror in (False, True):
        a, b = (-hi, -lo) if mirror else (lo, hi)
        for dx in PLACE_SHIFTS:
            if a + dx >= min(lo, -FIELD_EDGE) - 1e-6 and b + dx <= max(hi, FIELD_EDGE) + 1e-6:
                out.append((mirror, dx))
    return out


def passes(item):
    """Whether a level placed so still passes what `try` checks: its solution reaches its ending,
    neither naive player strikes, the solver cannot strike without the tip's piece, it rests, and
    it has no layout fault."""
    game, index, place = item
    built = build(game, index, place)
    bodies = built.bodies()
    if levelquality.layout_faults(game, index, bodies):
        return item, "layout"
    if "solution" in built.record:
        s, _ = play(built, built.moves())
        if s["levelMode"] != "Completed" or levelsolve.struck(s) != (built.record["ending"] == "strike"):
            return item, f"solution {s['levelMode']} {s['points']}"
    for spread in (False, True):
        n, _ = play(built, naive_moves(bodies, spread))
        if levelsolve.struck(n):
            return item, "naive strike"
    need = built.record.get("needs")
    if need:
        f2, _, _ = levelsolve.solve(game, without(built, set(need)), tries=8, level=index)
        if levelsolve.struck(f2):
            return item, "strikes without its piece"
    if levelcheck.rest_problems(game, built.text(), index):
        return item, "does not rest"
    return item, None


def place_levels(games):
    """Chooses where each hand-made level of the games stands (PLACED) so that the game's mean
    nearest overlap is lowest, each placing played before it is kept; prints the table."""
    import concurrent.futures
    import os
    fixed_place = {(g, 0) for g in (1, 2, 3)} | {(1, 2)}  # the game's opening, the browser test's level
    chosen = {}
    with concurrent.futures.ProcessPoolExecutor(max_workers=max(1, (os.cpu_count() or 2) - 1)) as pool:
        for game in games:
            texts = kit.read_game(game)
            cells = [levelquality.layout_cells(kit.read_level(game, t)) for t in texts]
            mine = [i for (g, i) in sorted(SHIPPED) if g == game and (g, i) not in fixed_place]
            options = {i: placings(game, i) for i in mine}
            looks = {(i, o): levelquality.layout_cells(build(game, i, o).bodies()) for i in mine for o in options[i]}
            bad, verified = set(), set()

            def mean():
                return sum(levelquality.nearest_overlaps(cells)) / len(cells)

            while True:
                pick = {}
                for _ in range(3):
                    for i in mine:
                        best = None
                        for o in options[i]:
                            if (i, o) in bad:
                                continue
                            cells[i] = looks[(i, o)]
                            m = mean() + (0.0005 if o != (False, 0.0) else 0.0)  # a move must gain
                            if best is None or m < best[0] - 1e-9:
                                best = (m, o)
                        pick[i] = best[1]
                        cells[i] = looks[(i, best[1])]
                todo = [(game, i, o) for i, o in pick.items() if o != (False, 0.0) and (i, o) not in verified]
                if not todo:
                    break
                for (g, i, o), why in pool.map(passes, todo):
                    if why:
                        bad.add((i, o))
                        print(f"  {g}:{i} {o}: {why}", flush=True)
                    else:
                        verified.add((i, o))
            mine_chosen = {(game, i): o for i, o in pick.items() if o != (False, 0.0)}
            chosen.update(mine_chosen)
            print(f"game {game}: mean nearest overlap {mean():.3f} with {len(mine_chosen)} placings", flush=True)
    print("PLACED = {")
    for (g, i), (m, dx) in sorted(chosen.items()):
        print(f"    ({g}, {i}): ({m}, {dx}),")
    print("}")


def main():
    if len(sys.argv) >= 2 and sys.argv[1] == "place":
        place_levels([int(a) for a in sys.argv[2:]] or [1, 2, 3])
        return 0
    if len(sys.argv) >= 2 and sys.argv[1] == "build":
        store_solutions(sorted(SHIPPED))
        centre_solutions(sorted(SHIPPED))
        return 0
    if len(sys.argv) >= 2 and sys.argv[1] == "solve":
        for a in sys.argv[2:]:
            g, i = (int(v) for v in a.split(":"))
            built = build(g, i)
            final, moves, bodies = levelsolve.solve(g, built.text(), tries=8, level=i)
            print(f"{g}:{i} solver {ending(final)} {final['points']} of {kit.level_points(bodies)}", flush=True)
            need = built.record.get("needs")
            if need:
                f2, _, b2 = levelsolve.solve(g, without(built, set(need)), tries=8, level=i)
                print(f"{g}:{i} without {need}: {ending(f2)} {f2['points']}", flush=True)
        return 0
    if len(sys.argv) >= 2 and sys.argv[1] == "shot":
        g, i = (int(v) for v in sys.argv[2].split(":"))
        frames = [int(f) for f in sys.argv[3].split(",")] if len(sys.argv) > 3 else [2]
        for f in frames:
            shoot(g, i, f, f"/tmp/hm-{g}-{i}-{f}.png", f > 2)
        return 0
    if len(sys.argv) >= 2 and sys.argv[1] == "try":
        picked = [tuple(int(v) for v in a.split(":")) for a in sys.argv[2:]] or sorted(LEVELS)
        try_levels(picked)
        return 0
    print(__doc__)
    return 2


# Each game's further hand-made levels live in a module of their own, which registers them here
# (its levels with @level, the ones that stand in the texts in SHIPPED). They import this module, so
# they come after everything above.
import handmade_game1  # noqa: E402,F401  (first game, levels 0 to 29)
import handmade_game1_late  # noqa: E402,F401  (first game, levels 30 to 59)
import handmade_game2  # noqa: E402,F401
import handmade_game2_late  # noqa: E402,F401  (second game, levels 36 to 44)
import handmade_game3  # noqa: E402,F401


if __name__ == "__main__":
    # run through the imported module, so that the level modules and this command share one registry
    import handmade as _registry
    sys.exit(_registry.main())
