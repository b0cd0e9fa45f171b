"""The rules every level text meets, per level and per game, and the rest test played by the game.

The rest test plays the level headless for three seconds without a touch and compares where every
block is with where the text put it.
"""

import json
import os
import subprocess
import tempfile

import levelkit as kit

REST_FRAMES = 180
REST_TOLERANCE = 0.05


def game_binary():
    path = os.environ.get("SKEWPOISE") or str(kit.REPO / "build" / "dev" / "skewpoise")
    if not os.path.exists(path):
        raise SystemExit(f"no game at {path}: build it first, or set SKEWPOISE")
    return path


def run_game(game, text, frames, script=None, seed=None, extra=()):
    """Plays a level text headless and returns the summary as a dictionary."""
    with tempfile.TemporaryDirectory() as tmp:
        level_file = os.path.join(tmp, "level.txt")
        with open(level_file, "w", encoding="ascii") as f:
            f.write(text)
        cmd = [game_binary(), "--headless", "--game", str(game), "--level-file", level_file, "--frames", str(frames),
               "--summary", "--data-dir", tmp]
        if script is not None:
            script_file = os.path.join(tmp, "input.script")
            with open(script_file, "w", encoding="ascii") as f:
                f.write(script)
            cmd += ["--script", script_file]
        if seed is not None:
            cmd += ["--seed", str(seed)]
        cmd += list(extra)
        out = subprocess.run(cmd, capture_output=True, text=True, timeout=120)
        if out.returncode != 0:
            raise RuntimeError(f"game exited with {out.returncode}: {out.stderr.strip()[:300]}")
        return json.loads(out.stdout.strip().splitlines()[-1])


def overlaps(a, b, margin=0.0):
    (ax, ay, aw, ah), (bx, by, bw, bh) = a, b
    return abs(ax - bx) < aw + bw - margin and abs(ay - by) < ah + bh - margin


def box(body):
    w, h = body.extent()
    return body.x, body.y, w, h


def static_problems(game, level, text):
    """Everything wrong with one level text that can be seen without playing it."""
    facts = kit.GAMES[game]
    problems = []
    if not (text.startswith(facts.header_of(level) + " 1001 0 ") and text.endswith(" 1000 1.5")):
        problems.append("header or end marker")
    if facts.other_header != facts.header and level not in facts.other_levels and \
            text.startswith(facts.other_header + " "):
        problems.append("header of another level")
    try:
        bodies = kit.read_level(game, text)
    except (ValueError, IndexError) as e:
        return problems + [f"does not read: {e}"]
    low, high = facts.bodies
    if not low <= len(bodies) <= high:
        problems.append(f"{len(bodies)} bodies, outside {low} to {high}")
    if len(text) > facts.longest:
        problems.append(f"{len(text)} characters, more than {facts.longest}")
    strangers = sorted({b.id for b in bodies} - facts.ids)
    if strangers:
        problems.append(f"ids not of this game: {strangers}")
    starting = [b for b in bodies if b.movable and b.y <= kit.CONTAINER_Y]
    waiting = [b for b in bodies if b.y > kit.CONTAINER_Y]
    if not starting:
        problems.append("no movable block on the playfield")
    if not [b for b in waiting if b.movable]:
        problems.append("no shape in the container")
    for b in bodies:
        margin = kit.CART_MARGIN if b.id in kit.CARTS else 0
        if (b.movable or b.id in kit.CARTS) and not (abs(b.x) <= kit.PLAYFIELD_X + margin and abs(b.y) <= kit.PLAYFIELD_Y):
            problems.append(f"id {b.id} starts outside the playfield at ({b.x:.2f}, {b.y:.2f})")
        if b.id in kit.ITEMS and b.y <= kit.CONTAINER_Y:
            problems.append(f"special item {b.id} starts on the playfield")
        if not b.movable and b.y > kit.CONTAINER_Y:
            problems.append(f"fixed piece {b.id} starts in the container")
    # the quoted texts stand as they are; the rest keep their waiting shapes apart inside the band
    for i, a in enumerate(waiting if (game, level) not in kit.QUOTED else []):
        ax, ay, aw, ah = box(a)
        if ay - ah <= kit.CONTAINER_Y or ay + ah > 5.12 or abs(ax) > kit.PLAYFIELD_X:
            problems.append(f"waiting shape {a.id} sticks out of the container")
        for b in waiting[i + 1:]:
            if overlaps(box(a), box(b)):
                problems.append(f"waiting shapes {a.id} and {b.id} overlap")
    for h in starting:
        if h.id in kit.HELIUM and not held_down(h, bodies):
            problems.append(f"helium block {h.id} at ({h.x:.2f}, {h.y:.2f}) is held by nothing")
    return problems


def held_down(helium, bodies):
    """A helium block is held when something lies on it or it is pressed under a piece above."""
    hx, hy, hw, hh = box(helium)
    for b in bodies:
        if b is helium or b.y <= kit.CONTAINER_Y < b.y:
            continue
        bx, by, bw, bh = box(b)
        if abs(hx - bx) < hw + bw - 0.05 and abs((by - bh) - (hy + hh)) < 0.06:
            return True
    return False


def rest_problems(game, text, level=0):
    """Plays the level untouched for 3 s; every block must be where the text put it."""
    bodies = kit.read_level(game, text)
    try:
        summary = run_game(game, text, REST_FRAMES, extra=("--level", str(level)))
    except RuntimeError as e:
        return [str(e)]
    blocks = summary["blocks"]
    if summary["levelMode"] != "FirstRound":
        return [f"the level ends by itself ({summary['levelMode']})"]
    if len(blocks) != len(bodies):
        return [f"{len(bodies) - len(blocks)} blocks are gone after 3 s"]
    problems = []
    for body, block in zip(bodies, blocks):
        moved = ((block["x"] - body.x) ** 2 + (block["y"] - body.y) ** 2) ** 0.5
        if block["id"] != body.id and not (body.id == 17 and block["id"] == 16):
            return [f"block order differs at id {body.id}"]
        if moved > REST_TOLERANCE:
            problems.append(f"id {body.id} moved {moved:.3f} from ({body.x:.2f}, {body.y:.2f})")
    return problems


def game_problems(game, texts):
    """The facts of a whole game's texts."""
    facts = kit.GAMES[game]
    problems = []
    if len(texts) != facts.levels:
        return [f"{len(texts)} texts, not {facts.levels}"]
    for (g, level), text in kit.QUOTED.items():
        if g == game and texts[level] != text:
            problems.append(f"level {level} is not the quoted text")
    if not texts[0].startswith(facts.begins):
        problems.append("the first level does not begin as it should")
    bodies = [kit.read_level(game, t) for t in texts]
    counts = [len(b) for b in bodies]
    if sum(counts) != facts.total:
        problems.append(f"{sum(counts)} bodies in all, not {facts.total}")
    if (min(counts), max(counts)) != facts.bodies:
        problems.append(f"bodies per level {min(counts)} to {max(counts)}, not {facts.bodies[0]} to {facts.bodies[1]}")
    if max(len(t) for t in texts) != facts.longest:
        problems.append(f"longest text {max(len(t) for t in texts)}, not {facts.longest}")
    used = set().union(*({b.id for b in level} for level in bodies))
    if used != facts.ids:
        problems.append(f"ids missing {sorted(facts.ids - used)}, ids extra {sorted(used - facts.ids)}")
    maxima = [kit.level_points(b) for b in bodies]
    if sum(maxima) != facts.maximum:
        problems.append(f"level maxima add up to {sum(maxima)}, not {facts.maximum}")
    for pack in range(1, len(facts.limits)):
        if sum(maxima[:3 * pack]) < facts.limits[pack]:
            problems.append(f"pack {pack} needs {facts.limits[pack]}, the packs before it give {sum(maxima[:3 * pack])}")
    for level, text in enumerate(texts):
        headed_other = level in facts.other_levels
        if headed_other != (text.split(" 1001 0 ")[0] == facts.other_header and facts.other_header != facts.header):
            if facts.other_header != facts.header:
                problems.append(f"level {level} header")
    for (g, level), key in kit.TIPS.items():
        if g != game or key not in kit.TIP_IDS:
            continue
        first = next((i for i, b in enumerate(bodies) if {x.id for x in b} & kit.TIP_IDS[key]), None)
        if first is not None and first != level:
            problems.append(f"tip '{key}' is shown on level {level} but its blocks first appear on level {first}")
        if first is None and kit.TIP_IDS[key] & facts.ids:
            problems.append(f"tip '{key}' has no blocks in the game")
    return problems
