"""The solver: plays a level headless with scripted drops and keeps the best script it finds.

A move takes one waiting shape at its place in the container, carries it to a spot above the
playfield (turned in steps of 45 degrees by taps of a second finger) and lets go; a tap switches a
motor. Moves are chosen one at a time: each candidate is played from the start of the level with
the moves kept so far, and the one that leaves the fewest starting blocks on the playfield (and the
most points) is kept. The last move is followed by the wait for the level's end.

A solution file is the script itself, with the outcome it reached written in its first lines.
"""

import math
import random

import levelcheck
import levelkit as kit

START_FRAME = 40        # the playfield is held still for the first half second
CARRY_FRAMES = 6        # frames between taking a shape and letting it go
SETTLE_FRAMES = 100      # frames after a drop before the next move
END_FRAMES = 1100       # enough for the breath, the slowing down and the level's end


# ---- where to take a shape ----------------------------------------------------------------------

def cell_rows(body_id):
    rows = kit.CELL_ROWS.get(body_id)
    return rows


def grab_offset(body_id):
    """A point inside the shape, from its centre (world units, unturned)."""
    rows = cell_rows(body_id)
    if rows:
        k = kit.SHRINK.get(body_id, 0.75) * 0.5
        cols, n = max(len(r) for r in rows), len(rows)
        best = None
        for j, line in enumerate(rows):
            for i, c in enumerate(line):
                if c != "#":
                    continue
                x, y = (i + 0.5 - cols / 2) * k, ((n - 1 - j) + 0.5 - n / 2) * k
                if best is None or x * x + y * y < best[0] * best[0] + best[1] * best[1]:
                    best = (x, y)
        return best
    return {21: (-0.12, -0.12), 22: (0.12, -0.12), 23: (0, -0.15), 47: (0, -0.15), 53: (0, -0.15),
            57: (0.4, -0.05), 80: (0, 0.3), 42: (-0.15, 0)}.get(body_id, (0.0, 0.0))


def turned(offset, degrees):
    a = math.radians(degrees)
    return offset[0] * math.cos(a) - offset[1] * math.sin(a), offset[0] * math.sin(a) + offset[1] * math.cos(a)


# ---- moves and scripts --------------------------------------------------------------------------

class Move:
    """Take shape `shape` (index among the level's bodies) to (x, y) turned by `turns` x 45 degrees,
    or tap the body `tap` (index) when `tap` is set."""

    def __init__(self, shape=None, x=0.0, y=0.0, turns=0, tap=None, wait=SETTLE_FRAMES):
        self.shape, self.x, self.y, self.turns, self.tap, self.wait = shape, x, y, turns, tap, wait


OFFSET_Y = -1.2  # a held shape sits this far below the finger


def script_lines(bodies, moves):
    lines, frame = [], START_FRAME
    for m in moves:
        if m.tap is not None:
            b = bodies[m.tap]
            lines += [f"{frame} down {b.x:.4f} {b.y:.4f}", f"{frame + 2} up"]
            frame += 2 + m.wait
            continue
        b = bodies[m.shape]
        gx, gy = turned(grab_offset(b.id), b.angle)
        lines.append(f"{frame} down {b.x + gx:.4f} {b.y + gy:.4f}")
        frame += 1
        lines.append(f"{frame} move {m.x:.4f} {m.y - OFFSET_Y + 0.6:.4f}")
        frame += 1
        for _ in range(m.turns):
            lines.append(f"{frame} key D")
            frame += 2
        lines.append(f"{frame} move {m.x:.4f} {m.y - OFFSET_Y:.4f}")
        frame += CARRY_FRAMES
        lines.append(f"{frame} up")
        frame += m.wait
    return lines, frame


def script_text(bodies, moves, outcome=None):
    lines, frame = script_lines(bodies, moves)
    head = []
    if outcome:
        head = [f"# outcome: levelMode {outcome['levelMode']} perfectStrike {str(outcome['perfectStrike']).lower()} "
                f"points {outcome['points']} frames {outcome['frames']}"]
    return "\n".join(head + lines) + "\n", frame


LEVEL = {"index": 0}  # the level index the texts are played as (the per-level adjustments follow it)


def play(game, text, bodies, moves, frames, seed=None):
    script, end = script_text(bodies, moves)
    summary = levelcheck.run_game(game, text, max(frames, end), script=script, seed=seed,
                                  extra=("--level", str(LEVEL["index"])))
    return summary, end


def struck(summary):
    """Whether a play ended in a perfect strike. The summary's `perfectStrike` is the stored
    progress, which a level text played from a file keeps only when it is the catalogue's own text;
    a strike also shows as a completed level with no movable block left, waiting or not (a balance
    always leaves some)."""
    return summary["perfectStrike"] or (summary["levelMode"] == "Completed" and "blocks" in summary and
                                        not any(kit.is_movable(b["id"]) for b in summary["blocks"]))


def remaining(summary):
    """Movable blocks still on the playfield (dynamic, below the container band)."""
    return sum(1 for b in summary["blocks"] if kit.is_movable(b["id"]) and b["bodyType"] == "dynamic"
               and b["y"] <= kit.CONTAINER_Y)


# ---- the search ---------------------------------------------------------------------------------

def candidates(rng, bodies, alive, shape):
    """Drop spots for one shape: over the starting blocks still there, a little to either side."""
    spots = []
    targets = [b for b in alive if b.y <= kit.CONTAINER_Y] or [b for b in bodies if b.y <= kit.CONTAINER_Y]
    hw_shape, hh_shape = bodies[shape].extent()
    w, h = 2 * hw_shape, 2 * hh_shape
    if bodies[shape].id in kit.ITEMS:
        # an item acts on the block it is let go over: right on the blocks it can take
        fitting = [b for b in targets if item_takes(bodies[shape].id, b.id)] or targets
        return [(t.x, t.y, 0 if bodies[shape].id != 92 else rng.choice([2, 6])) for t in rng.sample(fitting, min(6, len(fitting)))]
    centre = sum(b.x for b in targets) / len(targets)
    # a board on its fulcrum tips when a weight lands on one of its ends: the ends of the lowest
    # blocks of every structure first, let go from high up, the widest first
    for t in sorted(lowest(targets), key=lambda t: -t.extent()[0])[:2]:
        hw = t.extent()[0]
        for side in rng.sample([-1, 1], 2):
            spots.append((t.x + side * max(0.0, hw - 0.2), 2.75 - h / 2, 0))
    for k in range(10):
        # the highest blocks first: a weight on the outer edge of a block that overhangs its
        # support tips it over; a knock at the top of a stack brings the most down
        t = max(rng.sample(targets, min(3, len(targets))), key=lambda b: b.y)
        top = t.y + t.extent()[1]
        hw = t.extent()[0]
        out = 1 if t.x >= centre else -1
        side = out if rng.random() < 0.7 else -out
        x = t.x + side * rng.uniform(0.45, 1.0) * (hw + w / 2)
        gentle = rng.random() < 0.5
        y = top + h / 2 + 0.06 if gentle else 2.75 - h / 2
        spots.append((x, min(y, 2.75 - h / 2), rng.choice([0, 0, 0, 1, 2, 4, 6])))
    return spots


def lowest(blocks):
    """The blocks that rest on no other of the given blocks."""
    out = []
    for t in blocks:
        hw, hh = t.extent()
        below = [o for o in blocks if o is not t and abs(o.x - t.x) < hw + o.extent()[0] - 0.05
                 and abs((o.y + o.extent()[1]) - (t.y - hh)) < 0.12]
        if not below:
            out.append(t)
    return out


def heft(body):
    w, h = body.extent()
    return 4 * w * h * (5 if body.id in (46, 47, 48, 49) else 0.2 if body.id in kit.HELIUM else 1)


GLASS, WOOD, ICE = {72, 73, 74, 75, 76}, {95, 96}, {97, 98}


def item_takes(item, body_id):
    if item == 80:
        return body_id in GLASS
    if item == 94:
        return body_id in WOOD | ICE
    if item == 79:
        return body_id not in GLASS
    return True


def alive_bodies(bodies, summary):
    """The level's movable bodies now on the playfield, at their current places (the summary lists
    the blocks in the order they were made, without those gone)."""
    out, j, blocks = [], 0, summary["blocks"]
    for body in bodies:
        if j >= len(blocks):
            break
        b = blocks[j]
        if b["id"] != (16 if body.id == 17 else body.id):
            continue
        j += 1
        if body.movable and b["y"] <= kit.CONTAINER_Y and b["bodyType"] == "dynamic":
            out.append(kit.Body(body.id, b["x"], b["y"], b["angle"], body.scale, body.width, body.height))
    return out


def stranded(bodies, items_left, summary):
    """Whether one of the items still waiting has nothing left on the playfield to act on."""
    alive = alive_bodies(bodies, summary)
    for i in items_left:
        if bodies[i].id in kit.ITEMS and not any(item_takes(bodies[i].id, a.id) for a in alive):
            return True
    return False


def kinematic_shapes(summary):
    """Movable blocks still frozen: waiting in the container, or held after a refused drop."""
    return sum(1 for b in summary["blocks"] if kit.is_movable(b["id"]) and b["bodyType"] == "kinematic")


def score(summary):
    done = summary["levelMode"] == "Completed"
    return (struck(summary), summary["points"] if done else summary["points"] - 100 * 0,
            -remaining(summary))


def solve(game, text, tries=8, seed=0, level=0, taps=True):
    """The best script found: (outcome summary, moves, bodies); with taps False no motor is switched."""
    LEVEL["index"] = level
    rng = random.Random(f"solve{game}-{seed}-{len(text)}")
    bodies = kit.read_level(game, text)
    waiting = [i for i, b in enumerate(bodies) if b.y > kit.CONTAINER_Y and b.movable]
    toggles = [i for i, b in enumerate(bodies) if b.id in (85, 86, 87, 88, 89, 90, 91)] if taps else []
    moves = []
    summary, _ = play(game, text, bodies, moves, START_FRAME + 1)
    best_final = None
    order = list(waiting)
    rng.shuffle(order)
    # items first, while what they act on is still there (a hammer with no glass left stays in the hand)
    order.sort(key=lambda i: (bodies[i].id not in kit.ITEMS, -heft(bodies[i])))
    # switch the motors first: they carry blocks off or let them go
    for t in toggles:
        trial = moves + [Move(tap=t, wait=90)]
        s, _ = play(game, text, bodies, trial, 0)
        if (remaining(s), -s["points"]) <= (remaining(summary), -summary["points"]) and \
                (stranded(bodies, order, summary) or not stranded(bodies, order, s)):
            moves, summary = trial, s
    while order:
        if summary["levelMode"] == "Completed":
            break
        alive = alive_bodies(bodies, summary)
        best = None
        quick = tries <= 1  # the first drop that is taken, no comparing
        was_stranded = stranded(bodies, order, summary)
        # a hammer or a flame piece goes first and alone while what it acts on is still there
        narrow = [i for i in order if bodies[i].id in (80, 94)] if not was_stranded else []
        for shape in narrow[:1] or order[:1 if quick else 3]:
            for x, y, turns in candidates(rng, bodies, alive, shape)[:6 if quick else 4 + max(2, tries // 2)]:
                trial = moves + [Move(shape, x, y, turns)]
                s, _ = play(game, text, bodies, trial, 0)
                if s["levelMode"] != "Completed" and kinematic_shapes(s) > len(order) - 1:
                    continue  # the drop was refused: the shape is still in the hand
                if s["levelMode"] != "Completed" and not was_stranded and \
                        stranded(bodies, [i for i in order if i != shape], s):
                    continue  # an item left would find nothing to act on: the level could not end
                key = (struck(s), -remaining(s), s["points"])
                if best is None or key > best[0]:
                    best = (key, trial, s, shape)
                if quick:
                    break
            if quick and best:
                break
        if best is None:
            # nothing taken over the blocks: let it go high up, somewhere along the playfield
            shape = order[0]
            h = 2 * bodies[shape].extent()[1]
            for x in (6.2, -6.2, 4.5, -4.5, 3.0, -3.0, 1.5, -1.5, 0.0):
                trial = moves + [Move(shape, x, 2.75 - h / 2, 0)]
                s, _ = play(game, text, bodies, trial, 0)
                if s["levelMode"] == "Completed" or kinematic_shapes(s) <= len(order) - 1:
                    best = (None, trial, s, shape)
                    break
        if best is None:
            break
        _, moves, summary, shape = best
        order.remove(shape)
        if not alive_bodies(bodies, summary):
            break
    # the rest of the shapes go where they do no harm: off the side when the field is not clear
    for shape in order:
        if summary["levelMode"] == "Completed":
            break
        spots = [(rng.choice([-6.2, 6.2]), 2.0, 0)]
        if bodies[shape].id in kit.ITEMS:
            # an item is let go only over something it acts on, or it stays in the hand
            spots = candidates(rng, bodies, alive_bodies(bodies, summary), shape) + spots
        for x, y, turns in spots:
            trial = moves + [Move(shape, x, y, turns, wait=40)]
            s, _ = play(game, text, bodies, trial, 0)
            if s["levelMode"] == "Completed" or kinematic_shapes(s) <= len(order) - 1 - order.index(shape):
                moves, summary = trial, s
                break
    final, end = play(game, text, bodies, moves, 0)
    final, end = play(game, text, bodies, moves, end + END_FRAMES)
    return final, moves, bodies
