#!/usr/bin/env python3
"""Writes the level files content/levels/skewpoise1.txt, skewpoise2.txt and skewpoise3.txt.

Each file holds one level text per line in its game's dialect. Three slots carry levels quoted verbatim;
every other line is a placeholder of our own: static background boxes as platforms in the playfield and
two to six shapes waiting in the shape container, laid out so that every shape fits side by side on the
platforms, and one box already resting on the widest platform, so that a level is not won by clearing
an empty playfield in its first frame. Later packs get more shapes and narrower or split platforms. The layout of a level depends only
on its game and index (seeded), so rerunning the script reproduces the files byte for byte.

Usage: make_placeholder_levels.py [OUTPUT_DIR]   (default: content/levels of this repository)
"""

import math
import pathlib
import random
import sys

# Text units to world units, as the level loader converts them.
X_PER_TEXT = 0.875 * 0.2975 * 1.42
SIZE_PER_TEXT = 1.42 * 0.995 * 0.875 / 33.5
RADIUS_PER_SCALE = 0.0181121
RAISE_ABOVE = 2.85  # converted heights above this are lifted by 0.2 before the final scaling

# Unrotated world sizes (width, height) of the fixed-size shapes used here; 20 is the scaled circle.
SHAPE_SIZES = {1: (0.75, 0.75), 2: (1.4775, 0.375), 3: (1.125, 0.75), 4: (0.75, 1.125),
               5: (0.75, 1.125), 10: (2.2275, 0.375), 19: (1.5, 0.1875)}
CIRCLE, BG_BOX = 20, 28

CONTAINER_Y = (3.6, 3.9)  # centres of the waiting shapes
CONTAINER_HALF_WIDTH = 6.0
PLAYFIELD_X = 6.0
PLATFORM_Y = (-4.5, -0.5)  # every background box lies inside this band
MAX_FOOTPRINT = 8.0  # summed widths of a level's shapes

QUOTED = {
    (1, 6): "20 0 0 1001 0 1 10.95 -9.95 0 19 4.85 -10.1 0 20 30.500000000000025 -1.25 -10.15 1.7068257640818496 20 20 -5.65 -10.1 3.9269908169872414 12 -10.5 -9.9 0 28 -7.95 7 10 180 0 28 -2.55 9.05 23 160 0 28 7 -1.5 20 20 0 2 7.049440440594672 2.0582236545575485 1.5706784010089647 2 7.0502198202541875 6.05422563000951 1.5721962100080271 28 7.05 10.55 10 50 0 1000 1.5",
    (2, 12): "<level> 15 -5 2 1001 0 54 -1.4666666666666666 -8.466666666666667 0 54 3.066666666666667 -8.466666666666667 0 20 35.599999999999994 0.39822648944362293 -1.7420809487501898 -0.0021156649266435134 28 0.06666666666666676 2.533333333333333 30 30 0 10 0.5332396198432154 0.5344933682807982 -3.14178009809086 1000 1.5",
    (3, 5): "<level> 15 -5 2 1001 0 28 1 0 12.8 212 111 0 94 1 19.1 6.8 -8.397916666666667 0 96 1 11.6 -8.264583333333334 55 10 0 96 1 1.8666666666666667 -8.395833333333334 50 35 0 96 1 -4.4 -8.395833333333334 50 35 0 96 1 -11.933333333333334 -7.195833333333334 55 10 0 96 1 -11.866666666666667 -9.329166666666667 55 10 0 98 1 9.066666452453406 5.754999995967701 30 30 2.6882002043417465e-9 98 1 -9.066664117169752 5.754999995972124 30 30 2.6852514453265433e-9 98 1 -0.06666402607046525 5.754999995982049 30 30 2.6786351477085015e-9 1000 1.5",
}


class Dialect:
    def __init__(self, game):
        self.game = game
        self.levels = 60 if game == 1 else 45
        self.header = "20 0 0" if game == 1 else "<level> 15 -5 2"
        self.yoff = 1.0 if game == 1 else -0.8
        self.counts = game == 3  # only the third game writes a count after each body id

    def text_x(self, x):
        return x / X_PER_TEXT

    def text_y(self, y):
        v = y / 1.42
        assert v <= RAISE_ABOVE, "placeholders stay below the raised band"
        return (0.8 - v / 0.2975) / 0.875 - self.yoff

    def world_x(self, tx):
        return X_PER_TEXT * tx

    def world_y(self, ty):
        v = 0.2975 * (0.8 - 0.875 * (ty + self.yoff))
        return 1.42 * (v + 0.2 if v > RAISE_ABOVE else v)

    def entry(self, body_id, values):
        count = ["1"] if self.counts else []
        return " ".join([str(body_id)] + count + values)

    def text(self, entries):
        return " ".join([self.header, "1001 0"] + entries + ["1000 1.5"])


def number(value):
    return repr(round(value, 4) + 0.0)  # + 0.0 turns a rounded -0.0 into 0.0


def angle(world_degrees):
    return "0" if world_degrees == 0 else repr(-math.radians(world_degrees))


def pick_shapes(rng, count):
    """(id, world width, world height, circle scale or None, world angle) per shape."""
    shapes, has_circle = [], False
    while len(shapes) < count:
        body_id = rng.choice([1, 1, 2, 3, 4, 5, 10, 19, CIRCLE])
        if body_id == CIRCLE:
            if has_circle:
                continue
            has_circle = True
            scale = rng.randint(20, 30)
            diameter = 2 * RADIUS_PER_SCALE * scale
            shapes.append((CIRCLE, diameter, diameter, scale, 0))
        else:
            width, height = SHAPE_SIZES[body_id]
            turn = 180 if body_id in (3, 4, 5) and rng.random() < 0.3 else 0
            shapes.append((body_id, width, height, None, turn))
        while sum(s[1] for s in shapes) > MAX_FOOTPRINT:
            widest = max(range(len(shapes)), key=lambda i: shapes[i][1])
            shapes[widest] = (1, 0.75, 0.75, None, 0)
    return shapes


def platform_boxes(rng, hardness, shapes):
    """World boxes (centre x, centre y, width, height) the shapes can all be laid on."""
    slack = rng.uniform(1.9, 2.3) - 0.75 * hardness  # spare room per unit of footprint
    widths = sorted((s[1] for s in shapes), reverse=True)
    kind = rng.choices(["floor", "pillar", "split"],
                       weights=[max(0.0, 1.0 - 1.6 * hardness), 1.0, 2.5 * hardness])[0]
    if kind == "split" and len(shapes) < 3:
        kind = "pillar"
    loads = [[]] if kind != "split" else [[], []]
    for width in widths:
        min(loads, key=sum).append(width)
    tops = [rng.uniform(-3.0, -1.2) for _ in loads]
    gaps = rng.uniform(1.0, 2.0) * (len(loads) - 1)
    gap = gaps / max(1, len(loads) - 1)
    spans = [max(sum(load) * slack, max(load) + 0.4) + 0.2 for load in loads]
    room = 2 * PLAYFIELD_X - 0.6 - gaps
    if sum(spans) > room:  # too wide: give up some of the spare room
        spans = [span * room / sum(spans) for span in spans]
    total = sum(spans) + gaps
    left = rng.uniform(-PLAYFIELD_X + 0.3, PLAYFIELD_X - 0.3 - total)
    boxes = []
    for span, top in zip(spans, tops):
        thickness = 0.5 if kind == "floor" else 0.35
        boxes.append((left + span / 2, top - thickness / 2, span, thickness))
        if kind != "floor":
            post_width = rng.uniform(0.4, 0.8)
            bottom = top - thickness
            boxes.append((left + span / 2, (bottom + PLATFORM_Y[0]) / 2, post_width, bottom - PLATFORM_Y[0]))
        left += span + gap
    return boxes


def container_places(rng, shapes):
    """World centres of the waiting shapes, side by side with a gap, in a shuffled order."""
    order = list(range(len(shapes)))
    rng.shuffle(order)
    widths = sum(s[1] for s in shapes)
    gap = min(rng.uniform(0.3, 0.8), (2 * CONTAINER_HALF_WIDTH - 0.4 - widths) / max(1, len(shapes) - 1))
    total = widths + gap * (len(shapes) - 1)
    left = rng.uniform(-CONTAINER_HALF_WIDTH + 0.2, CONTAINER_HALF_WIDTH - 0.2 - total)
    places = [None] * len(shapes)
    for index in order:
        width = shapes[index][1]
        places[index] = (left + width / 2, rng.uniform(*CONTAINER_Y))
        left += width + gap
    return places


def placeholder(dialect, level):
    rng = random.Random(f"skewpoise{dialect.game}-{level}")
    packs = dialect.levels // 3
    hardness = (level // 3) / (packs - 1)  # 0 in the first pack, 1 in the last
    shapes = pick_shapes(rng, min(6, 2 + round(3.2 * hardness) + rng.randint(0, 1)))
    resting = (1, 0.75, 0.75, None, 0)  # the starting box takes its share of the platform room
    entries = []
    boxes = platform_boxes(rng, hardness, shapes + [resting])
    for x, y, w, h in boxes:
        values = [number(dialect.text_x(x)), number(dialect.text_y(y)),
                  number(w / SIZE_PER_TEXT), number(h / SIZE_PER_TEXT), "0"]
        entries.append(dialect.entry(BG_BOX, values))
    x, y, w, h = max((b for b in boxes if b[3] <= 0.5), key=lambda b: b[2])
    top = dialect.world_y(float(number(dialect.text_y(y)))) + float(number(h / SIZE_PER_TEXT)) * SIZE_PER_TEXT / 2
    entries.append(dialect.entry(1, [number(dialect.text_x(x)), number(dialect.text_y(top + resting[2] / 2 + 0.005)), "0"]))
    for (body_id, _, _, scale, turn), (x, y) in zip(shapes, container_places(rng, shapes)):
        values = [number(dialect.text_x(x)), number(dialect.text_y(y)), angle(turn)]
        entries.append(dialect.entry(body_id, ([str(scale)] if scale else []) + values))
    return dialect.text(entries)


def check(dialect, text):
    """Reads a placeholder back as the loader would and checks that it can be played."""
    tokens = text.split(" ")
    assert " ".join(tokens[:4 if tokens[0] == "<level>" else 3]) == dialect.header
    tokens = tokens[len(dialect.header.split(" ")):]
    assert tokens[:2] == ["1001", "0"] and tokens[-2:] == ["1000", "1.5"]
    tokens = tokens[2:-2]
    platforms, shapes, resting = [], [], []
    while tokens:
        body_id = int(tokens.pop(0))
        if dialect.counts:
            assert tokens.pop(0) == "1"
        if body_id == BG_BOX:
            x, y, w, h, a = (float(t) for t in tokens[:5])
            del tokens[:5]
            assert a == 0
            platforms.append((dialect.world_x(x), dialect.world_y(y), w * SIZE_PER_TEXT, h * SIZE_PER_TEXT))
            continue
        scale = float(tokens.pop(0)) if body_id == CIRCLE else None
        x, y, a = (float(t) for t in tokens[:3])
        del tokens[:3]
        w, h = (2 * RADIUS_PER_SCALE * scale,) * 2 if scale else SHAPE_SIZES[body_id]
        assert a in (0, -math.pi)
        (resting if dialect.world_y(y) <= RAISE_ABOVE else shapes).append((dialect.world_x(x), dialect.world_y(y), w, h))
    assert platforms and 2 <= len(shapes) <= 6
    assert len(resting) == 1, "one box rests on a platform at the start"
    rx, ry, rw, rh = resting[0]
    assert any(abs(rx - x) + rw / 2 <= w / 2 and abs(ry - rh / 2 - (y + h / 2)) < 0.02 for x, y, w, h in platforms)
    for x, y, w, h in platforms:
        assert abs(x) + w / 2 < PLAYFIELD_X
        assert PLATFORM_Y[0] - 1e-3 <= y - h / 2 and y + h / 2 <= PLATFORM_Y[1]
    for x, y, w, h in shapes:
        assert CONTAINER_Y[0] - 1e-3 <= y <= CONTAINER_Y[1] + 1e-3 and abs(x) + w / 2 <= CONTAINER_HALF_WIDTH
        assert y - h / 2 > RAISE_ABOVE
    spans = sorted((x - w / 2, x + w / 2) for x, _, w, _ in shapes)
    assert all(a[1] < b[0] for a, b in zip(spans, spans[1:])), "waiting shapes overlap"
    tops = [w for _, _, w, h in platforms if h <= 0.5]  # the rest are posts under them
    assert sum(s[2] for s in shapes + resting) <= sum(tops), "the shapes do not fit on the platforms"


def main():
    out_dir = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else \
        pathlib.Path(__file__).resolve().parents[2] / "content" / "levels"
    out_dir.mkdir(parents=True, exist_ok=True)
    for game in (1, 2, 3):
        dialect = Dialect(game)
        lines = []
        for level in range(dialect.levels):
            text = QUOTED.get((game, level))
            if text is None:
                text = placeholder(dialect, level)
                check(dialect, text)
            lines.append(text)
        path = out_dir / f"skewpoise{game}.txt"
        path.write_text("".join(line + "\n" for line in lines), encoding="ascii", newline="\n")
        print(f"{path}: {len(lines)} levels")


if __name__ == "__main__":
    main()
