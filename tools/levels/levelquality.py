"""How good the levels are as puzzles, measured per game by playing them headless:

- naive players: one drops every shape unaimed and unturned at the middle, one spreads them evenly
  over the playfield; what they earn of the game's maximum and how many levels they strike;
- tip levels: with the tip's piece taken out (and no motor tapped) the solver must not strike;
- shifted solutions: every drop of the intended (or stored) solution shifted sideways at random by
  up to 0.8 must mostly fail, by up to 0.1 mostly still reach the solution's ending;
- overlap: each level against its most similar level of the game (OVERLAP_CELL below);
- difficulty: the precision the solution needs and its number of moves, rising with the index and
  not jumping at a pack's start;
- layout faults seen in the texts: pieces too small to see, pieces under the bottom bar or the tip
  text, fixed supports that float, adjusted levels without the block they adjust.

THRESHOLDS is the table the figures are held to.
"""

import math
import random
import re

import levelcheck
import levelkit as kit
import levelrecords
import levelsolve

# figure -> (what it is, comparison, limit). `check --quality` holds every game to all of them.
THRESHOLDS = {
    "middle_share": ("share of the game's maximum the middle player earns", "<", 0.30),
    "middle_strikes": ("share of levels the middle player strikes", "<", 0.10),
    "spread_share": ("share of the game's maximum the spreading player earns", "<", 0.30),
    "spread_strikes": ("share of levels the spreading player strikes", "<", 0.10),
    "tips_struck_without": ("tip levels the solver strikes without the tip's piece", "<=", 0),
    "shift_far": ("runs with drops shifted by up to 0.8 that reach the solution's ending", "<", 0.50),
    "shift_near": ("runs with drops shifted by up to 0.1 that reach the solution's ending", ">", 0.50),
    "overlap": ("mean overlap of each level with its most similar level", "<=", 0.30),
    "difficulty_rank": ("rank correlation of difficulty with the level index", ">=", 0.50),
    "pack_jumps": ("packs whose first level is harder than the last of the pack before", "<=", 0),
    "layout_faults": ("layout faults (small, hidden or floating pieces, adjusted blocks missing)", "<=", 0),
}
# Off while the levels are being redesigned to meet the table: when set, `check` wants a designer's
# record for every level and counts every figure that misses as a fault, and `quality` exits 1.
REQUIRED = False

DROP_TOP = 2.75          # shapes are let go just below the container band
SPREAD_HALF = 6.0        # the spreading player uses |x| <= this
FAR_SHIFT, NEAR_SHIFT = 0.8, 0.1
LADDER = (0.0125, 0.025, 0.05, 0.1, 0.2, 0.4, 0.8, 1.6)  # shifts tried for the precision a solution needs
MOVE_WEIGHT = 0.5        # one more move counts as half a halving of the shift a solution allows

# Overlap: the visible playfield cut into square cells; a level is the set of cells whose centre
# lies inside one of its bodies on the playfield (starting blocks, terrain, fixed pieces) plus the
# cells holding a body's centre, so thin pieces count too. Two levels overlap by the share of
# cells they have in common among the cells either has (0: nothing alike, 1: the same picture).
OVERLAP_CELL = 0.5
BAR_Y = -3.76            # the bottom bar covers the screen below this
VIEW_X = 6.5
MIN_ACROSS = 0.3         # a fixed piece smaller than this across is not seen
ROUND = set(kit.SCALE_IDS) | set(kit.FIXED_RADIUS) | {27}

# The tip panel: centred at TIP_Y, its lines TIP_LINE high and letters about TIP_CHAR wide, with a
# margin of TIP_PAD around the words (measured on a screenshot of the first level's tip).
TIP_Y, TIP_LINE, TIP_CHAR, TIP_PAD = -3.22, 0.34, 0.145, 0.145

# The levels whose adjustment acts on a kind of block, and that block's id.
ADJUSTED = {(1, 39): 75, (2, 37): 20, (3, 38): 46}

# Tips that are about tapping a motor rather than about a piece in the container.
TAP_TIPS = {"You Can Turn On And Off", "These Motorized Tires", "These Carts Have A Motor"}
# Fixed pieces that act by themselves, and the free carts: taken away from the playfield too when
# a tip is about them (what the player drops is taken out of the container only).
FIELD_PIECES = {45, 58, 60, 65, 81, 82, 93, 83, 84}
# What a tip's level is tried without beyond the tip's own pieces: ice melts by the flame.
TIP_EXTRA = {"Ice Blocks Melt": {94}}
# Tips about a block that stands on the playfield as an obstacle rather than waits to be dropped
# (glass): its level is tried with each such block swapped for the plain block of its size, which
# takes the same knocks and never breaks. Taking it away would only open the way.
PLAIN_LIKE = {"The Glass Blocks": {72: 1, 73: 3, 74: 2, 75: 2, 76: 20}}
# Fixed pieces that hang on an axle or act from where they are: a support check does not apply.
NOT_SUPPORTS = {45, 51, 58, 59, 60, 62, 63, 65, 81, 82, 87, 88, 89, 90, 91, 92, 93} | set(kit.CARTS)


# ---- pure measures --------------------------------------------------------------------------------

def shape_of(body):
    """(kind, half width, half height, angle in radians) of a body, kind 'disc' or 'box'."""
    w, h = kit.size(body.id, body.scale, body.width, body.height)
    return ("disc" if body.id in ROUND else "box"), w / 2, h / 2, math.radians(body.angle)


def covers(body, x, y):
    kind, hw, hh, a = shape_of(body)
    dx, dy = x - body.x, y - body.y
    if kind == "disc":
        return dx * dx + dy * dy <= hw * hw
    u = dx * math.cos(a) + dy * math.sin(a)
    v = -dx * math.sin(a) + dy * math.cos(a)
    return abs(u) <= hw and abs(v) <= hh


def cell_of(x, y):
    return math.floor(x / OVERLAP_CELL), math.floor(y / OVERLAP_CELL)


def layout_cells(bodies):
    """The cells of the visible playfield a level's bodies occupy."""
    x0, x1 = cell_of(-VIEW_X, 0)[0], cell_of(VIEW_X, 0)[0]
    y0, y1 = cell_of(0, BAR_Y)[1], cell_of(0, kit.CONTAINER_Y)[1]
    cells = set()
    for b in bodies:
        if b.y > kit.CONTAINER_Y:
            continue
        hw, hh = b.extent()
        c = cell_of(b.x, b.y)
        if x0 <= c[0] <= x1 and y0 <= c[1] <= y1:
            cells.add(c)
        (i0, j0), (i1, j1) = cell_of(b.x - hw, b.y - hh), cell_of(b.x + hw, b.y + hh)
        for i in range(max(i0, x0), min(i1, x1) + 1):
            for j in range(max(j0, y0), min(j1, y1) + 1):
                if covers(b, (i + 0.5) * OVERLAP_CELL, (j + 0.5) * OVERLAP_CELL):
                    cells.add((i, j))
    return cells


def overlap(a, b):
    union = a | b
    return len(a & b) / len(union) if union else 1.0


def nearest_overlaps(cell_sets):
    """For every level, its overlap with the most similar other level of the list."""
    return [max((overlap(c, d) for j, d in enumerate(cell_sets) if j != i), default=0.0)
            for i, c in enumerate(cell_sets)]


def ranks(values):
    """Ranks from 1, ties sharing their mean rank."""
    order = sorted(range(len(values)), key=lambda i: values[i])
    out = [0.0] * len(values)
    i = 0
    while i < len(order):
        j = i
        while j + 1 < len(order) and values[order[j + 1]] == values[order[i]]:
            j += 1
        for k in range(i, j + 1):
            out[order[k]] = (i + j) / 2 + 1
        i = j + 1
    return out


def rank_correlation(xs, ys):
    """Spearman's correlation (0 when either side does not vary)."""
    rx, ry = ranks(xs), ranks(ys)
    mx, my = sum(rx) / len(rx), sum(ry) / len(ry)
    sxy = sum((a - mx) * (b - my) for a, b in zip(rx, ry))
    sx = math.sqrt(sum((a - mx) ** 2 for a in rx))
    sy = math.sqrt(sum((b - my) ** 2 for b in ry))
    return sxy / (sx * sy) if sx and sy else 0.0


def waiting_shapes(bodies):
    """Indices of the shapes in the container, left to right as a player sees them."""
    return sorted((i for i, b in enumerate(bodies) if b.y > kit.CONTAINER_Y and b.movable), key=lambda i: bodies[i].x)


def naive_moves(bodies, player):
    """The moves of a naive player: 'middle' lets every shape go at x = 0, 'spread' at evenly spaced
    places over the playfield, left to right in the container's order; never turned, let go from
    the top of the playfield."""
    shapes = waiting_shapes(bodies)
    moves = []
    for k, i in enumerate(shapes):
        x = 0.0 if player == "middle" else -SPREAD_HALF + SPREAD_HALF * (2 * k + 1) / len(shapes)
        moves.append(levelsolve.Move(i, x, DROP_TOP - bodies[i].extent()[1], 0))
    return moves


def drops(script):
    """Line indices of each drop of a script: the 'move' lines between a 'down' and its 'up' (a tap
    has none)."""
    lines = script.splitlines()
    out, current = [], None
    for n, line in enumerate(lines):
        words = line.split()
        if len(words) < 2 or line.lstrip().startswith("#"):
            continue
        if words[1] == "down":
            current = []
        elif words[1] == "move" and current is not None:
            current.append(n)
        elif words[1] == "up":
            if current:
                out.append(current)
            current = None
    return out


def shifted(script, shifts):
    """The script with the moves of drop k shifted sideways by shifts[k]."""
    lines = script.splitlines()
    for k, group in enumerate(drops(script)):
        for n in group:
            frame, word, x, y = lines[n].split()[:4]
            lines[n] = f"{frame} {word} {float(x) + shifts[k]:.4f} {y}"
    return "\n".join(lines) + "\n"


def move_count(script):
    """Drops and taps of a script: every 'down' is one."""
    return sum(1 for line in script.splitlines() if len(line.split()) > 1 and line.split()[1] == "down")


def precision_steps(tolerance):
    """How many halvings below the largest shift the solution's allowed shift lies."""
    return math.log2(LADDER[-1] / tolerance) if tolerance else math.log2(LADDER[-1] / LADDER[0]) + 1


def difficulty(tolerance, moves):
    return precision_steps(tolerance) + MOVE_WEIGHT * moves


def pack_jumps(values):
    """Packs whose first level is harder than the last level of the pack before; `values` maps a
    level index to its difficulty, packs without both levels known are passed over."""
    return [l // 3 for l in sorted(values) if l % 3 == 0 and l - 1 in values and values[l] > values[l - 1]]


def sampled_levels(count, packs=1):
    """The levels of every `packs`-th pack, each with the level before it (the pack before's last),
    so that every figure, the pack steps too, can be measured on a part of a game."""
    picked = set()
    for p in range(0, (count + 2) // 3, packs):
        picked.update(l for l in range(3 * p - 1, 3 * p + 3) if 0 <= l < count)
    return sorted(picked)


def meets(figure, value):
    _, op, limit = THRESHOLDS[figure]
    return {"<": value < limit, "<=": value <= limit, ">": value > limit, ">=": value >= limit}[op]


# ---- layout faults ------------------------------------------------------------------------------

def _tip_words():
    source = (kit.REPO / "src" / "content" / "InGameMessages.cpp").read_text()
    words = {}
    for name, text in re.findall(r'\{"([^"]+) - Tip",\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\}', source):
        words[name] = "".join(re.findall(r'"((?:[^"\\]|\\.)*)"', text)).replace("\\n", "\n")
    return words


TIP_WORDS = _tip_words()


def tip_box(key):
    """(half width, half height) of the tip panel, centred at (0, TIP_Y)."""
    lines = TIP_WORDS.get(key, key).split("\n")
    return (max(len(line) for line in lines) * TIP_CHAR + 2 * TIP_PAD) / 2, (len(lines) * TIP_LINE + 2 * TIP_PAD) / 2


def matters(body):
    """A body the player must see: anything but the scenery."""
    return body.id not in kit.BACKGROUND


def touching(a, b, gap=0.08):
    (ax, ay), (aw, ah), (bx, by), (bw, bh) = (a.x, a.y), a.extent(), (b.x, b.y), b.extent()
    return abs(ax - bx) < aw + bw + gap and abs(ay - by) < ah + bh + gap


def floating_supports(bodies):
    """Fixed pieces that carry something on the playfield and stand on nothing."""
    field = [b for b in bodies if b.y <= kit.CONTAINER_Y]
    out = []
    for s in field:
        if s.movable or s.id in NOT_SUPPORTS:
            continue
        sw, sh = s.extent()
        bottom, top = s.y - sh, s.y + sh
        if bottom <= BAR_Y:
            continue  # it stands on the ground below the bar
        carried = [b for b in field if b is not s and abs(b.x - s.x) < sw + b.extent()[0] - 0.02
                   and abs((b.y - b.extent()[1]) - top) < 0.08]
        held = [b for b in field if b is not s and touching(s, b) and b.y - b.extent()[1] < bottom + 0.02]
        if carried and not held:
            out.append(s)
    return out


def layout_faults(game, level, bodies):
    faults = []
    for b in bodies:
        if b.y > kit.CONTAINER_Y:
            continue
        w, h = kit.size(b.id, b.scale, b.width, b.height)
        if not b.movable and b.id not in kit.CARTS and max(w, h) < MIN_ACROSS:
            faults.append(f"fixed piece {b.id} at ({b.x:.2f}, {b.y:.2f}) is {max(w, h):.2f} across")
        if matters(b) and b.y < BAR_Y:
            faults.append(f"piece {b.id} at ({b.x:.2f}, {b.y:.2f}) lies under the bottom bar")
        elif b.y + b.extent()[1] < BAR_Y:
            faults.append(f"piece {b.id} at ({b.x:.2f}, {b.y:.2f}) lies wholly under the bottom bar: nobody sees it")
    key = kit.TIPS.get((game, level))
    if key:
        hw, hh = tip_box(key)
        for b in bodies:
            if matters(b) and b.y <= kit.CONTAINER_Y and abs(b.x) < hw and abs(b.y - TIP_Y) < hh and b.y >= BAR_Y:
                faults.append(f"piece {b.id} at ({b.x:.2f}, {b.y:.2f}) lies under the tip text")
    for s in floating_supports(bodies):
        faults.append(f"fixed piece {s.id} at ({s.x:.2f}, {s.y:.2f}) carries blocks and stands on nothing")
    if key == "These Shapes Fly":
        flying = [b for b in bodies if b.id in kit.TIP_IDS[key]]
        if flying and all(round(b.angle / 90) % 4 == 0 and abs(b.angle - 90 * round(b.angle / 90)) < 1 for b in flying):
            faults.append("every flying shape of the flying tip's level points down: 'wherever it points' is not shown")
    adjusted = ADJUSTED.get((game, level))
    if adjusted and not any(b.id == adjusted and b.y <= kit.CONTAINER_Y for b in bodies):
        faults.append(f"the level's adjustment acts on block {adjusted}, which is not on the playfield")
    return faults


# ---- level texts without some of their bodies -----------------------------------------------------

def entry_spans(game, text):
    """(first token, token after the last) of every body's entry, in the order of kit.read_level."""
    return [body.span for body in kit.read_level(game, text)]


def without(game, text, drop):
    """The level text with the bodies of the given indices taken out."""
    tokens = text.split(" ")
    gone = set()
    for k, (a, b) in enumerate(entry_spans(game, text)):
        if k in drop:
            gone.update(range(a, b))
    return " ".join(t for n, t in enumerate(tokens) if n not in gone)


def swapped(game, text, swaps):
    """The level text with the bodies of the given indices made of other ids ({index: id})."""
    tokens = text.split(" ")
    for k, (a, _) in enumerate(entry_spans(game, text)):
        if k in swaps:
            tokens[a] = str(swaps[k])
    return " ".join(tokens)


def tip_removal(game, level, bodies):
    """The indices of the bodies a tip level is tried without, whether motors may be tapped, and
    the field's blocks of the tip made plain ({index: plain id})."""
    key = kit.TIPS.get((game, level))
    ids = kit.TIP_IDS.get(key, set()) | TIP_EXTRA.get(key, set())
    plain = PLAIN_LIKE.get(key, {})
    drop = {i for i, b in enumerate(bodies) if b.id in ids and (b.y > kit.CONTAINER_Y or b.id in FIELD_PIECES)
            and b.id not in plain}
    swaps = {i: plain[b.id] for i, b in enumerate(bodies) if b.id in plain and b.y <= kit.CONTAINER_Y}
    return drop, key not in TAP_TIPS, swaps


def tip_levels(game):
    """Tip levels of the game that introduce a piece or a tap."""
    return sorted(level for (g, level), key in kit.TIPS.items() if g == game and key in kit.TIP_IDS)


# ---- playing ------------------------------------------------------------------------------------

def play_script(game, level, text, script, frames):
    return levelcheck.run_game(game, text, frames, script=script, extra=("--level", str(level)))


def earned(summary):
    return summary["points"] if summary["levelMode"] == "Completed" else 0


def naive_one(item):
    game, level, player = item
    text = kit.read_game(game)[level]
    bodies = kit.read_level(game, text)
    script, end = levelsolve.script_text(bodies, naive_moves(bodies, player))
    try:
        summary = play_script(game, level, text, script, end + levelsolve.END_FRAMES)
    except RuntimeError as e:  # one level the game cannot play stops no other level's measure
        return game, level, player, 0, False, str(e)
    return game, level, player, earned(summary), levelsolve.struck(summary), None


def intended(game, level, records):
    """(script, frames) of a level's intended solution: its record's, else the stored one; None when
    it has neither."""
    record = records.get(game, {}).get(level)
    if record:
        return record.solution, record.frames
    path = kit.SOLUTIONS_DIR / f"skewpoise{game}" / f"{level}.script"
    if not path.exists():
        return None
    script = path.read_text()
    frames = max(levelrecords.script_end(script) + levelsolve.END_FRAMES,
                 next((int(w.split()[-1]) for w in script.splitlines() if w.startswith("# outcome:")), 0))
    return script, frames


def reaches(summary, goal):
    """Whether a play reaches the goal of a solution: its strike, or a balance with its points."""
    if levelsolve.struck(goal):
        return levelsolve.struck(summary)
    return summary["levelMode"] == "Completed" and summary["points"] >= goal["points"]


def shift_one(item):
    """Plays a level's solution as it is, then shifted: random shifts for the far and near runs and
    the ladder of equal shifts for its precision. Returns the counts of runs that reach its goal."""
    game, level, script, frames, runs = item
    try:
        return shifts_of(game, level, script, frames, runs)
    except RuntimeError as e:
        return game, level, {"goal": {"levelMode": "error"}, "error": str(e), "moves": 0, "far": 0, "near": 0,
                             "runs": runs, "tolerance": 0.0}


def shifts_of(game, level, script, frames, runs, text=None):
    text = text if text is not None else kit.read_game(game)[level]
    goal = play_script(game, level, text, script, frames)
    n = len(drops(script))
    out = {"goal": goal, "moves": move_count(script), "far": 0, "near": 0, "runs": runs, "tolerance": 0.0}
    if goal["levelMode"] != "Completed" or not n:
        return game, level, out
    rng = random.Random(f"shift{game}-{level}")
    for name, d in (("far", FAR_SHIFT), ("near", NEAR_SHIFT)):
        for _ in range(runs):
            s = shifted(script, [rng.uniform(-d, d) for _ in range(n)])
            out[name] += reaches(play_script(game, level, text, s, frames), goal)
    for d in LADDER:
        if not all(reaches(play_script(game, level, text, shifted(script, [sign * d] * n), frames), goal)
                   for sign in (1, -1)):
            break
        out["tolerance"] = d
    return game, level, out


def tip_one(item):
    game, level, tries = item
    text = kit.read_game(game)[level]
    bodies = kit.read_level(game, text)
    drop, taps, swaps = tip_removal(game, level, bodies)
    bare = without(game, swapped(game, text, swaps), drop)
    if not any(b.movable and b.y > kit.CONTAINER_Y for k, b in enumerate(bodies) if k not in drop):
        return game, level, False, "nothing left to drop"
    try:
        final, _, _ = levelsolve.solve(game, bare, tries=tries, seed=0, level=level, taps=taps)
    except (RuntimeError, ValueError, KeyError, IndexError) as e:
        return game, level, None, f"the solver failed: {e}"
    return game, level, levelsolve.struck(final), f"{len(drop)} pieces out" + ("" if taps else ", no taps") + \
        (f", {len(swaps)} made plain" if swaps else "")


def effort_one(item):
    """The solver's search effort on a level: the plays it makes (tries 2), doubled when it finds
    no strike."""
    game, level = item
    text = kit.read_game(game)[level]
    plays = [0]
    run = levelsolve.levelcheck.run_game

    def counted(*args, **kwargs):
        plays[0] += 1
        return run(*args, **kwargs)

    levelsolve.levelcheck.run_game = counted
    try:
        final, _, _ = levelsolve.solve(game, text, tries=2, seed=0, level=level)
    except (RuntimeError, ValueError, KeyError, IndexError):
        return game, level, None
    finally:
        levelsolve.levelcheck.run_game = run
    return game, level, plays[0] * (1 if levelsolve.struck(final) else 2)


# ---- the figures of a game ----------------------------------------------------------------------

def measure(games, parallel, jobs, runs=6, tries=4, packs=1, tips=True, effort=False, per_level=False, out=print):
    """Measures every figure of the games, prints them per game with their thresholds and returns
    the (game, figure) pairs that miss. `parallel(jobs, fn, items)` maps fn over items in worker
    processes; `packs` K plays the levels of every K-th pack only (and the level before each);
    `effort` also runs the solver on every played level and prints how its effort follows the index;
    `per_level` prints each played level's precision, moves, difficulty and nearest neighbour."""
    records = {g: levelrecords.read(g, kit.read_game(g))[0] for g in games}
    sample = {g: sampled_levels(kit.GAMES[g].levels, packs) for g in games}
    naive = parallel(jobs, naive_one, [(g, l, p) for g in games for l in sample[g] for p in ("middle", "spread")])
    solutions = []
    for g in games:
        for level in sample[g]:
            found = intended(g, level, records)
            if found:
                solutions.append((g, level, found[0], found[1], runs))
    shifts = {(g, l): r for g, l, r in parallel(jobs, shift_one, solutions)}
    tipped = parallel(jobs, tip_one, [(g, l, tries) for g in games for l in tip_levels(g)]) if tips else []
    efforts = parallel(jobs, effort_one, [(g, l) for g in games for l in sample[g]]) if effort else []
    failed = []
    for game in games:
        texts = kit.read_game(game)
        bodies = [kit.read_level(game, t) for t in texts]
        levels = sample[game]
        maximum = sum(kit.level_points(bodies[l]) for l in levels)
        figures, details = {}, []
        errors = [f"level {l} ({p} player): {e}" for g, l, p, _, _, e in naive if g == game and e]
        errors += [f"level {l}: {how}" for g, l, s, how in tipped if g == game and s is None]
        errors += [f"level {l}: {r['error']}" for (g, l), r in shifts.items() if g == game and "error" in r]
        for player in ("middle", "spread"):
            mine = [(pts, strike) for g, l, p, pts, strike, _ in naive if g == game and p == player]
            figures[f"{player}_share"] = sum(p for p, _ in mine) / maximum if maximum else 0.0
            figures[f"{player}_strikes"] = sum(s for _, s in mine) / len(mine) if mine else 0.0
        if tips:
            struck = [(l, how) for g, l, s, how in tipped if g == game and s]
            figures["tips_struck_without"] = len(struck)
            details += [f"tip level {l} struck without its piece ({how})" for l, how in struck]
        played = [shifts[(game, l)] for l in levels if (game, l) in shifts]
        total_runs = sum(r["runs"] for r in played if r["goal"]["levelMode"] == "Completed")
        if total_runs:
            figures["shift_far"] = sum(r["far"] for r in played) / total_runs
            figures["shift_near"] = sum(r["near"] for r in played) / total_runs
        details += [f"level {l}: its solution does not complete the level" for l in levels
                    if (game, l) in shifts and shifts[(game, l)]["goal"]["levelMode"] not in ("Completed", "error")]
        figures["overlap"] = sum(nearest_overlaps([layout_cells(b) for b in bodies])) / len(bodies)
        known = [l for l in levels if (game, l) in shifts and "error" not in shifts[(game, l)]]
        hardness = {l: difficulty(shifts[(game, l)]["tolerance"], shifts[(game, l)]["moves"]) for l in known}
        if len(known) > 2:
            figures["difficulty_rank"] = rank_correlation(known, [hardness[l] for l in known])
            precision = [precision_steps(shifts[(game, l)]["tolerance"]) for l in known]
            moves = [shifts[(game, l)]["moves"] for l in known]
            mine = [(l, e) for g, l, e in efforts if g == game and e is not None]
            details.append(f"rank correlation with the index: precision {rank_correlation(known, precision):.2f}, "
                           f"moves {rank_correlation(known, moves):.2f}" +
                           (f", solver effort {rank_correlation(*zip(*mine)):.2f}" if len(mine) > 2 else ""))
        if any(l % 3 == 0 and l - 1 in hardness for l in hardness):
            jumps = pack_jumps(hardness)
            figures["pack_jumps"] = len(jumps)
            details += [f"pack {p} starts at difficulty {hardness[3 * p]:.2f} after {hardness[3 * p - 1]:.2f}"
                        for p in jumps]
        if per_level:
            cells = [layout_cells(b) for b in bodies]
            for l in known:
                near = max((j for j in range(len(cells)) if j != l), key=lambda j: overlap(cells[l], cells[j]))
                r = shifts[(game, l)]
                details.append(f"level {l:2}: allows {r['tolerance']:.4f}, {r['moves']} moves, difficulty "
                               f"{hardness[l]:.2f}, nearest level {near} by {overlap(cells[l], cells[near]):.3f}")
        layout = [(l, f) for l in range(len(texts)) for f in layout_faults(game, l, bodies[l])]
        # a quoted level's text stands byte for byte as it was quoted: its faults are shown, not counted
        figures["layout_faults"] = sum(1 for l, _ in layout if (game, l) not in kit.QUOTED)
        details += [f"level {l}: {f}" + (" (the quoted text, as it stands)" if (game, l) in kit.QUOTED else "")
                    for l, f in layout]
        out(f"game {game}: {len(levels)} of {len(texts)} levels played, {len(records[game])} records")
        for name, (what, op, limit) in THRESHOLDS.items():
            if name not in figures:
                out(f"  {name:20} {'-':>7}   (not measured)  {what}")
                continue
            ok = meets(name, figures[name])
            failed += [] if ok else [(game, name)]
            value = figures[name]
            shown = f"{value:7.3f}" if isinstance(value, float) else f"{value:7}"
            out(f"  {name:20} {shown}   {'meets' if ok else 'MISSES'} {op} {limit:<5}  {what}")
        for d in details:
            out(f"    {d}")
        for e in errors:
            out(f"  the game could not play {e}")
        failed += [(game, "errors")] if errors else []
    return failed
