"""Levels designed by hand from the structure library, each with its designer's record.

A level is a function that lays its terrain and starting blocks into a builder and returns the ids
waiting in the container and its record: the idea in one sentence, the mechanic, the structures
(kinds of library.KINDS), the ending it is built for, the par and the intended solution. A move of
the solution is ("drop", id, x, y, turns): the first waiting shape of that id not yet used, let go
with its centre at (x, y) after `turns` taps of 45 degrees; or ("tap", k): tap the k-th body of the
level (motors).

  handmade.py build            write the levels into the texts, their solutions and records
  handmade.py try G:L ...      play the intended solutions and the naive players, print the outcome
"""

import random
import sys

import design
import levelkit as kit
import levelsolve
import library as lib
from library import lay, pillar, rock

LEVELS = {}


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


def build(game, index):
    b = design.Builder(game, index, random.Random(f"hand{game}-{index}"), set())
    b.zone = None
    waiting, record = LEVELS[(game, index)](b)
    reserved = []
    if index == 0:
        reserved = design.opening_entries(game)
        b.entries[:0] = reserved
    if not design.place_container(b, waiting, reserved):
        raise SystemExit(f"game {game} level {index}: the container does not hold {waiting}")
    return Built(game, index, b.entries, record)


# ---- the levels -----------------------------------------------------------------------------------------
# Coordinates are world units: x from -6.5 to 6.5, the bottom bar's top at y -3.76, the container
# from y 2.85 up.

@level(1, 0)
def g1_l0(b):
    # two capped columns: the cap of each stands on two bricks on a post
    lib.capped_column(b, -2.2, -2.4, cap=1, uprights=2)
    lib.capped_column(b, 2.4, -2.9, cap=1, uprights=2)
    return [], {
        "idea": "Two boxes cap two columns: a shape dropped on the edge of a cap knocks it off.",
        "mechanic": "dropping shapes", "structures": ["capped column", "capped column"], "ending": "strike",
        "solution": [("drop", 19, -2.2 + 0.6, 1.6, 0), ("drop", 10, 2.4 + 0.7, 1.2, 0), ("drop", 20, 0, 1.5, 0)],
    }


def boxed(b, x, floor, body_id=1, inner=0.86, wall=0.45, rim=0.35):
    """A block sunk in a notch of rock: its top below the rims, out of reach of any knock."""
    lib.well(b, x, floor + kit.size(body_id)[1] + rim, inner=inner, wall=wall, floor=floor)
    return lay(b, body_id, x, floor)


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
    t, out = b.top_of(glass), [glass]
    for i in blocks:
        e = lay(b, i, x, t)
        out.append(e)
        t = b.top_of(e)
    return out


@level(1, 52)
def g1_l52(b):
    glass_well(b, 1.8, -1.6, blocks=(1, 1))
    lib.capped_column(b, -2.8, -2.4, cap=13, uprights=2)
    boxed(b, -0.6, -2.4, body_id=72)
    return [80, 80, 21, 9, 3], {
        "idea": "Glass holds a block in a shaft and a glass box sits in a notch: the hammers break both.",
        "mechanic": "hammer", "structures": ["glass floor", "capped column", "well"], "ending": "strike",
        "needs": [80],
        "solution": [("drop", 80, 1.8, -1.5, 0), ("drop", 80, -0.6, -2.0, 0), ("drop", 9, -2.1, 2.1, 0)],
    }


# The levels that stand in the texts (the others are still on the drawing board).
SHIPPED = set()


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
    return "strike" if summary["perfectStrike"] else summary["levelMode"]


def try_levels(picked):
    for game, index in picked:
        built = build(game, index)
        bodies = built.bodies()
        s, _ = play(built, built.moves())
        line = f"{game}:{index} bodies {len(bodies)} max {kit.level_points(bodies)}: intended {ending(s)} {s['points']}"
        for name, spread in (("middle", False), ("spread", True)):
            n, _ = play(built, naive_moves(bodies, spread))
            line += f"; {name} {ending(n)} {n['points']}"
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


def without(built, ids, taps=False):
    """The level's text with its waiting shapes of the given ids taken out (and its motors left
    alone when `taps`): what the solver meets when the tip's piece is missing."""
    entries = [e for e in built.entries if not (e.role == "shape" and e.id in ids)]
    return design.level_text(built.game, built.index, entries)


def solve_text(game, index, text, tries=8, no_taps=False):
    final, moves, bodies = levelsolve.solve(game, text, tries=tries, level=index)
    return final, moves, bodies


def main():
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


if __name__ == "__main__":
    sys.exit(main())
