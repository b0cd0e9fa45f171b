"""What the level tools share: the facts every game's texts must meet, the two dialects of the level
text (world units to text units and back), the world sizes of the bodies, a reader of level texts and
the points a level can give at most.

World units are those of the running game: x to the right, y upwards, the shape container above
y = 2.85, the playfield box |x| <= 6.5 (8 for carts), |y| <= 5.
"""

import json
import math
import os
import pathlib
import re
import subprocess

REPO = pathlib.Path(__file__).resolve().parents[2]
LEVELS_DIR = REPO / "content" / "levels"
SOLUTIONS_DIR = REPO / "content" / "solutions"

CONTAINER_Y = 2.85
PLAYFIELD_X, CART_MARGIN, PLAYFIELD_Y = 6.5, 1.5, 5.0
STRIKE_BONUS = 10

# Text units to world units, as the loader converts them.
X_PER_TEXT = 0.875 * 0.2975 * 1.42
SIZE_PER_TEXT = 1.42 * 0.995 * 0.875 / 33.5
RADIUS_PER_SCALE = 0.96 * 1.42 * 0.92 * 0.875 / (20 * 3.03)
BALL_RADIUS_PER_SCALE = 0.92 * 1.42 * 0.92 * 0.875 / (20 * 3.03)  # the background ball, id 27
RAISE_ABOVE = 2.85

# The game's own facts of each body id (src/level/BodyFacts.cpp), as `skewpoise --print-body-table`
# exports them: read from the game named by SKEWPOISE when it runs, else from the copy beside this file,
# which the test BodyTable keeps equal to the game's export.
BODY_TABLE_COPY = pathlib.Path(__file__).with_name("body-table.json")


def read_body_table(binary=None):
    """The bodies of the export: a list of {"id", "scaled", "box", "fixed", "cart", "background", "shape", ...}."""
    binary = binary or os.environ.get("SKEWPOISE")
    if binary and os.path.exists(binary):
        run = subprocess.run([binary, "--print-body-table"], capture_output=True, text=True, check=False)
        if run.returncode == 0:
            return json.loads(run.stdout)["bodies"]
    return json.loads(BODY_TABLE_COPY.read_text(encoding="ascii"))["bodies"]


BODY_TABLE = read_body_table()
SCALE_IDS = {b["id"] for b in BODY_TABLE if b["scaled"]}
BOX_IDS = {b["id"] for b in BODY_TABLE if b["box"]}
BACKGROUND = {b["id"] for b in BODY_TABLE if b["background"]}
FIXED = {b["id"] for b in BODY_TABLE if b["fixed"]}
CARTS = {b["id"] for b in BODY_TABLE if b["cart"]}
ITEMS = {79, 80, 92, 94}
HELIUM = {52, 53, 54, 55}


def is_movable(body_id):
    return body_id not in FIXED


def id_list(text):
    """'1 to 3, 7' -> {1, 2, 3, 7}"""
    ids = set()
    for part in text.split(","):
        a, _, b = part.strip().partition(" to ")
        ids.update(range(int(a), int(b or a) + 1))
    return ids


class GameFacts:
    def __init__(self, game, levels, header, other_header, other_levels, bodies, total, longest, begins,
                 ids, maximum, limits):
        self.game, self.levels = game, levels
        self.header, self.other_header, self.other_levels = header, other_header, other_levels
        self.bodies, self.total, self.longest, self.begins = bodies, total, longest, begins
        self.ids, self.maximum, self.limits = ids, maximum, limits

    def header_of(self, level):
        return self.other_header if level in self.other_levels else self.header


GAMES = {
    1: GameFacts(1, 60, "20 0 0", "<level> 20 0 0", {36, 41}, (8, 40), 1156, 1969,
                 "20 0 0 1001 0 20 32.00000000000003 5.5 -9.9 0 10 11.25 -9.95 0 19 -0.5",
                 id_list("1 to 16, 18 to 24, 27 to 33, 37 to 40, 43, 46 to 49, 52 to 55, 58, 61, 65 to 76, 79, 80"),
                 2156, [0, 50, 111, 172, 249, 349, 444, 525, 650, 728, 827, 897, 1010, 1113, 1241, 1354, 1497,
                        1601, 1727, 1830, 1902]),
    2: GameFacts(2, 45, "<level> 15 -5 2", "<level> 15 -5 2", set(), (5, 53), 1158, 3008,
                 "<level> 15 -5 2 1001 0 13 7.866666666666666 -8 -2.356194490192345",
                 id_list("1 to 5, 7 to 10, 12, 13, 15, 16, 19 to 24, 27 to 31, 33, 37 to 40, 42, 43, 46 to 49, "
                         "52 to 55, 64, 67 to 69, 71 to 76, 79 to 88, 90, 91"),
                 2093, [0, 41, 99, 234, 326, 417, 531, 642, 783, 918, 1103, 1269, 1476, 1658, 1812, 1906]),
    3: GameFacts(3, 45, "<level> 15 -5 2", "<level> 14.500000000000002 -5.499999999999998 2", {37, 39},
                 (10, 40), 1027, 2507,
                 "<level> 15 -5 2 1001 0 20 1 37.09999999999997 -12.666666666666666 -8.264583333333334 0",
                 id_list("1 to 5, 10 to 12, 15, 16, 18 to 24, 27 to 31, 33, 37, 39, 40, 42, 43, 46 to 49, 52, 55, "
                         "61, 66 to 68, 71 to 76, 79, 80, 85, 86, 91 to 96, 98"),
                 1877, [0, 51, 100, 160, 246, 331, 421, 543, 759, 917, 1012, 1143, 1242, 1401, 1541, 1649]),
}

# The three texts that stand in the catalogue as drawn: (game, level index) -> text.
QUOTED = {
    (1, 6): "20 0 0 1001 0 1 10.95 -9.95 0 19 4.85 -10.1 0 20 30.500000000000025 -1.25 -10.15 1.7068257640818496 20 20 -5.65 -10.1 3.9269908169872414 12 -10.5 -9.9 0 28 -7.95 7 10 180 0 28 -2.55 9.05 23 160 0 28 7 -1.5 20 20 0 2 7.049440440594672 2.0582236545575485 1.5706784010089647 2 7.0502198202541875 6.05422563000951 1.5721962100080271 28 7.05 10.55 10 50 0 1000 1.5",
    (2, 12): "<level> 15 -5 2 1001 0 54 -1.4666666666666666 -8.466666666666667 0 54 3.066666666666667 -8.466666666666667 0 20 35.599999999999994 0.39822648944362293 -1.7420809487501898 -0.0021156649266435134 28 0.06666666666666676 2.533333333333333 30 30 0 10 0.5332396198432154 0.5344933682807982 -3.14178009809086 1000 1.5",
    (3, 5): "<level> 15 -5 2 1001 0 28 1 0 12.8 212 111 0 94 1 19.1 6.8 -8.397916666666667 0 96 1 11.6 -8.264583333333334 55 10 0 96 1 1.8666666666666667 -8.395833333333334 50 35 0 96 1 -4.4 -8.395833333333334 50 35 0 96 1 -11.933333333333334 -7.195833333333334 55 10 0 96 1 -11.866666666666667 -9.329166666666667 55 10 0 98 1 9.066666452453406 5.754999995967701 30 30 2.6882002043417465e-9 98 1 -9.066664117169752 5.754999995972124 30 30 2.6852514453265433e-9 98 1 -0.06666402607046525 5.754999995982049 30 30 2.6786351477085015e-9 1000 1.5",
}

# Level tips: (game, level index) -> key. Every game shares the first two.
TIPS = {(g, 0): "Use The Shapes" for g in (1, 2, 3)}
TIPS.update({(g, 1): "Tap The Screen With" for g in (1, 2, 3)})
TIPS.update({
    (1, 2): "When You Clear The Playfield", (1, 3): "These Shapes Fly", (1, 4): "The Mass Of These",
    (1, 8): "These Shapes Are Filled", (1, 10): "A Bomb Destroys All", (1, 11): "The Glass Blocks",
    (1, 25): "These Propellers Rotate", (1, 52): "You Can Break",
    (2, 3): "A Bomb Destroys All", (2, 6): "The Glass Blocks", (2, 9): "These Carts Have No",
    (2, 12): "These Shapes Are Filled", (2, 15): "These Shapes Fly", (2, 18): "These Turbines Make",
    (2, 20): "The Mass Of These", (2, 24): "You Can Break", (2, 27): "You Can Turn On And Off",
    (2, 30): "These Motorized Tires", (2, 33): "These Carts Have A Motor",
    (3, 2): "You Can Also Use A", (3, 4): "Ice Blocks Melt", (3, 6): "With A Gravity Change",
    (3, 9): "A Bomb Destroys All", (3, 12): "The Disintegrator Destroys", (3, 15): "These Shapes Are Filled",
    (3, 16): "The Mass Of These", (3, 18): "You Can Break", (3, 21): "These Shapes Fly",
    (3, 24): "These Carts Have A Motor",
})

# The ids each tip's mechanic stands for; a tip's level is the first of its game to hold any of them.
TIP_IDS = {
    "These Shapes Fly": {66, 67, 68, 69, 70, 71},
    "These Shapes Are Filled": HELIUM,
    "The Mass Of These": {46, 47, 48, 49},
    "A Bomb Destroys All": {79},
    "The Glass Blocks": {72, 73, 74, 75, 76},
    "These Propellers Rotate": {45, 58, 60, 65},
    "You Can Break": {80},
    "These Carts Have No": {83, 84},
    "These Turbines Make": {81, 82},
    "You Can Turn On And Off": {87, 88, 89, 90},
    "These Motorized Tires": {91},
    "These Carts Have A Motor": {85, 86},
    "You Can Also Use A": {94, 95, 96},
    "Ice Blocks Melt": {97, 98},
    "With A Gravity Change": {92},
    "The Disintegrator Destroys": {93},
}


class Dialect:
    def __init__(self, game):
        self.game = game
        self.yoff = 1.0 if game == 1 else -0.8
        self.counts = game == 3

    def text_x(self, x):
        return x / X_PER_TEXT

    def text_y(self, y):
        v = y / 1.42
        if v > RAISE_ABOVE:
            v -= 0.2
            assert v > RAISE_ABOVE, f"world y {y} cannot be written"
        return (0.8 - v / 0.2975) / 0.875 - self.yoff

    def world_x(self, tx):
        return X_PER_TEXT * tx

    def world_y(self, ty):
        v = 0.2975 * (0.8 - 0.875 * (ty + self.yoff))
        return 1.42 * (v + 0.2 if v > RAISE_ABOVE else v)


# ---- world sizes of the bodies ------------------------------------------------------------------

INSET = 0.015  # every cell outline stands this far inside its cells (template units)
CELLS = {}     # id -> (columns, rows) of its brick drawing
CELL_ROWS = {}  # id -> the rows of its brick drawing, top first


def _read_cells():
    source = (REPO / "src" / "content" / "BlockCatalogue.cpp").read_text()
    for number, cells in re.findall(r'Cells\((\d+), "[^"]*", K::\w+, "([^"]*)"', source):
        rows = cells.split("/")
        CELLS[int(number)] = (max(len(r) for r in rows), len(rows))
        CELL_ROWS[int(number)] = rows


_read_cells()

# Outline bodies: template extent (width, height) before the shrink.
OUTLINES = {19: (1.97, 0.22), 66: (1.97, 0.22), 21: (0.97, 0.97), 22: (0.97, 0.97), 23: (1.47, 0.97),
            47: (1.47, 0.97), 53: (1.47, 0.97), 42: (1.47, 1.47), 57: (1.97, 0.47), 64: (1.0, 1.0),
            75: (1.6, 0.2), 80: (1.2, 1.2)}
SHRINK = {b["id"]: float(b["shrink"]) for b in BODY_TABLE if b["shape"] and b["shrink"] != 0.75}
FIXED_RADIUS = {b["id"]: float(b["fixedSize"]) for b in BODY_TABLE if b["shape"] and b["fixedSize"] > 0}


def size(body_id, scale=None, width=None, height=None):
    """World (width, height) of a body at angle 0, outline as drawn (cells slightly inset)."""
    if body_id in FIXED_RADIUS:
        d = FIXED_RADIUS[body_id]  # the item's record holds its diameter
        return d, d
    if body_id in SCALE_IDS:
        r = (BALL_RADIUS_PER_SCALE if body_id == 27 else RADIUS_PER_SCALE) * scale
        return 2 * r, 2 * r
    if body_id == 27:
        r = BALL_RADIUS_PER_SCALE * scale
        return 2 * r, 2 * r
    if body_id in CARTS:
        return 1.75 * width, 0.84
    if body_id in BOX_IDS:
        return width, height
    k = SHRINK.get(body_id, 0.75)
    if body_id in CELLS:
        cols, rows = CELLS[body_id]
        return k * (cols * 0.5 - 2 * INSET), k * (rows * 0.5 - 2 * INSET)
    w, h = OUTLINES[body_id]
    return k * w, k * h


# ---- reading texts ------------------------------------------------------------------------------

class Body:
    def __init__(self, body_id, x, y, angle, scale=None, width=None, height=None, force=0.0):
        self.id, self.x, self.y, self.angle = body_id, x, y, angle
        self.scale, self.width, self.height, self.force = scale, width, height, force
        self.span = None  # (first token, token after the last) of its entry in the text read

    @property
    def movable(self):
        return is_movable(self.id)

    def extent(self):
        """Axis-aligned world (half width, half height) of the body at its angle."""
        w, h = size(self.id, self.scale, self.width, self.height)
        a = math.radians(self.angle)
        c, s = abs(math.cos(a)), abs(math.sin(a))
        return (w * c + h * s) / 2, (w * s + h * c) / 2


def read_level(game, text):
    """The bodies of a level text in world units (scale as the text's S, width/height in world units)."""
    dialect = Dialect(game)
    tokens = text.split(" ")
    i = 4 if tokens[0] == "<level>" else 3
    bodies = []
    while i < len(tokens):
        if tokens[i] in ("", "\n"):
            i += 1
            continue
        start, body_id = i, int(tokens[i])
        i += 1
        if body_id in (1000, 1001):
            i += 1
            continue
        if body_id == 26:
            continue
        if dialect.counts:
            i += 1
        force = 0.0
        if body_id == 27:
            s, x, y = (float(t) for t in tokens[i:i + 3])
            i += 3
            bodies.append(Body(27, dialect.world_x(x), dialect.world_y(y), 0.0, scale=s))
            bodies[-1].span = (start, i)
            continue
        if body_id in BOX_IDS:
            x, y, w, h, a = (float(t) for t in tokens[i:i + 5])
            i += 5
            if body_id == 82:
                force = float(tokens[i])
                i += 1
            body = Body(body_id, dialect.world_x(x), dialect.world_y(y), -math.degrees(a),
                        width=w * SIZE_PER_TEXT, height=h * SIZE_PER_TEXT, force=force)
        else:
            s = None
            if body_id in SCALE_IDS:
                s = float(tokens[i])
                i += 1
            x, y, a = (float(t) for t in tokens[i:i + 3])
            i += 3
            angle = -180.0 if body_id == 92 else -math.degrees(a)
            body = Body(body_id, dialect.world_x(x), dialect.world_y(y), angle, scale=s)
        if i < len(tokens) and tokens[i] == "SPEED":
            body.force = -float(tokens[i + 1])
            i += 2
        if i < len(tokens) and tokens[i] in ("ON", "OFF"):
            i += 1
        body.span = (start, i)
        bodies.append(body)
    return bodies


def level_points(bodies):
    """Most points a level can give: every block that can leave play at its value (2 on the playfield
    at the start, 1 in the container), carts included since they can roll off, plus the strike bonus."""
    total = STRIKE_BONUS
    for b in bodies:
        if b.movable or b.id in CARTS:
            total += 1 if b.y > CONTAINER_Y else 2
    return total


def read_game(game, directory=LEVELS_DIR):
    path = directory / f"skewpoise{game}.txt"
    return path.read_text(encoding="ascii").split("\n")[:GAMES[game].levels]
