#!/usr/bin/env python3
"""The level tool: checks, solves and reports the levels of the three games by playing them in the
real game, headless (build it first; the game is build/dev/skewpoise, or set SKEWPOISE).

  levels.py check  [--static] [--quality] [-jN] [GAME[:LEVEL]] ...
                                                       every rule of the texts and of play, and every
                                                       designer's record (content/levels/notes/) played:
                                                       its intended ending and par; with --quality (or
                                                       SKEW_REQUIRE_QUALITY=1) also a record for every
                                                       level and every quality figure; exit 1 on a fault
  levels.py solve  [--tries N] [--seed N] [-jN] [GAME[:LEVEL]] ...
                                                       search drops for a strike (or a balance) and store
                                                       the best script in content/solutions/skewpoiseN/
  levels.py replay [-jN] [GAME[:LEVEL]] ...             replay the stored solutions against their outcomes
  levels.py report [--random N] [--sheets DIR] [-jN]    table of bodies, maximum points, solution points
                                                       and difficulty; a contact sheet picture per game
  levels.py campaign [-jN] [GAME] ...                  play a whole game: every stored solution in order
                                                       on one store, each pack open when reached, then the
                                                       last level's NEXT button onto the end screen
  levels.py centre [-jN] [GAME[:LEVEL]] ...            moves each drop of the stored solutions to the
                                                       middle of the places it still wins from (with
                                                       no level named: the hand-made and quoted ones)
  levels.py quality [--runs N] [--tries N] [--packs K] [--no-tips] [--effort] [--levels] [-jN] [GAME] ...
                                                       the quality figures of each game against their
                                                       thresholds (levelquality.py); --packs K plays only
                                                       every K-th pack (and the level before it);
                                                       --effort adds the solver's search effort,
                                                       --levels each level's difficulty and nearest level

With no GAME the command covers all three games; GAME:LEVEL picks one level (index from 0).
"""

import concurrent.futures
import os
import random
import subprocess
import sys
import tempfile

import levelcentre
import levelcheck
import levelkit as kit
import levelquality
import levelrecords
import levelsolve


def required_by_default():
    """Whether the quality figures hold the levels: SKEW_REQUIRE_QUALITY=1 or 0 says so, else
    levelquality.REQUIRED."""
    said = os.environ.get("SKEW_REQUIRE_QUALITY", "")
    return said not in ("", "0") if said else levelquality.REQUIRED


def options(args):
    flags = {"jobs": max(1, min(6, (os.cpu_count() or 2) - 1)), "tries": None, "seed": 0, "static": False, "random": 12,
             "sheets": str(kit.REPO / "build" / "level-sheets"), "runs": None, "packs": 1, "tips": True, "effort": False, "levels": False,
             "quality": required_by_default()}
    rest, it = [], iter(args)
    for a in it:
        if a.startswith("-j"):
            flags["jobs"] = int(a[2:])
        elif a in ("--tries", "--seed", "--random", "--sheets", "--runs", "--packs"):
            value = next(it)
            flags[a[2:]] = value if a == "--sheets" else int(value)
        elif a == "--static":
            flags["static"] = True
        elif a == "--quality":
            flags["quality"] = True
        elif a == "--no-tips":
            flags["tips"] = False
        elif a == "--effort":
            flags["effort"] = True
        elif a == "--levels":
            flags["levels"] = True
        else:
            rest.append(a)
    return flags, rest


def targets(args):
    """[(game, level)] from 'G' or 'G:L' arguments."""
    picked = {}
    for a in args:
        g, _, l = a.partition(":")
        picked.setdefault(int(g), set())
        if l:
            picked[int(g)].add(int(l))
    games = sorted(picked) or [1, 2, 3]
    return [(g, l) for g in games for l in sorted(picked.get(g) or range(kit.GAMES[g].levels))]


def parallel(jobs, fn, items):
    with concurrent.futures.ProcessPoolExecutor(max_workers=jobs) as pool:
        return list(pool.map(fn, items))


# ---- check --------------------------------------------------------------------------------------

def check_one(item):
    game, level, static = item
    text = kit.read_game(game)[level]
    problems = levelcheck.static_problems(game, level, text)
    if not problems and not static:
        problems = levelcheck.rest_problems(game, text, level)
    return game, level, problems


def check(args):
    flags, args = options(args)
    picked = targets(args)
    faults = 0
    for game in sorted({g for g, _ in picked}):
        for p in levelcheck.game_problems(game, kit.read_game(game)) + solution_problems(game):
            print(f"game {game}: {p}")
            faults += 1
    for game, level, problems in parallel(flags["jobs"], check_one, [(g, l, flags["static"]) for g, l in picked]):
        for p in problems:
            print(f"game {game} level {level}: {p}")
            faults += 1
    faults += check_records(flags, picked)
    if flags["quality"] and not flags["static"]:
        games = sorted({g for g, _ in picked})
        failed = quality_figures(flags, games)
        for game, figure in failed:
            print(f"game {game}: " + ("the game could not play some levels" if figure == "errors"
                                      else f"quality figure {figure} misses its threshold"))
        faults += len(failed)
    print(f"check: {len(picked)} levels, " + ("all rules hold" if not faults else f"{faults} faults"))
    return 1 if faults else 0


def record_one(item):
    game, level, script, frames = item
    text = kit.read_game(game)[level]
    try:
        return game, level, levelquality.play_script(game, level, text, script, frames), None
    except RuntimeError as e:
        return game, level, None, str(e)


def check_records(flags, picked):
    """The designer's records of the picked levels: each reads, fits its level, and its intended
    solution played in the game reaches the record's ending and par. With the quality figures
    required every level must have a record."""
    faults, plays, records = 0, [], {}
    for game in sorted({g for g, _ in picked}):
        records[game], problems = levelrecords.read(game, kit.read_game(game))
        for p in problems:
            print(f"game {game}: {levelrecords.path(game).relative_to(kit.REPO)}: {p}")
            faults += 1
    for game, level in picked:
        record = records[game].get(level)
        if record:
            plays.append((game, level, record.solution, record.frames))
        elif flags["quality"]:
            print(f"game {game} level {level}: no designer's record")
            faults += 1
    for game, level, summary, error in parallel(flags["jobs"], record_one, plays) if not flags["static"] else []:
        for p in [error] if error else levelrecords.outcome_problems(records[game][level], summary):
            print(f"game {game} level {level}: {p}")
            faults += 1
    return faults


# ---- solutions ----------------------------------------------------------------------------------

def solution_path(game, level):
    return kit.SOLUTIONS_DIR / f"skewpoise{game}" / f"{level}.script"


def solution_problems(game):
    """The stored solutions, played in order, must open every level pack before it is reached and
    reach the total that leads from the last level to the end screen (their points are what the
    replay test holds them to)."""
    facts = kit.GAMES[game]
    total, problems = 0, []
    for level in range(facts.levels):
        pack = level // 3
        if level % 3 == 0 and total < facts.limits[pack]:
            problems.append(f"the solutions before level {level} give {total} points, pack {pack} needs "
                            f"{facts.limits[pack]}")
        path = solution_path(game, level)
        outcome = read_outcome(path) if path.exists() else None
        if outcome is None or outcome["levelMode"] != "Completed":
            problems.append(f"level {level} has no stored solution that completes it")
            continue
        total += outcome["points"]
    if total < facts.limits[-1]:
        problems.append(f"the solutions give {total} points, the end screen needs {facts.limits[-1]}")
    return problems


def read_outcome(path):
    """The outcome line of a stored solution: {'levelMode', 'perfectStrike', 'points', 'frames'}."""
    for line in path.read_text().splitlines():
        if line.startswith("# outcome:"):
            words = line.split()[2:]
            values = dict(zip(words[::2], words[1::2]))
            return {"levelMode": values["levelMode"], "perfectStrike": values["perfectStrike"] == "true",
                    "points": int(values["points"]), "frames": int(values["frames"])}
    return None


def solve_one(item):
    game, level, tries, seed = item
    text = kit.read_game(game)[level]
    try:
        final, moves, bodies = levelsolve.solve(game, text, tries=tries, seed=seed, level=level)
    except (RuntimeError, ValueError, TypeError, KeyError) as e:  # one level's fault stops no other
        return game, level, {"levelMode": f"error: {e}", "perfectStrike": False, "points": 0}, 0, False
    script, _ = levelsolve.script_text(bodies, moves, final)
    path = solution_path(game, level)
    old = read_outcome(path) if path.exists() else None
    better = final["levelMode"] == "Completed" and (
        old is None or (final["perfectStrike"], final["points"]) > (old["perfectStrike"], old["points"]))
    if better:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(script)
    return game, level, final, kit.level_points(bodies), better


def solve(args):
    flags, args = options(args)
    picked = targets(args)
    for game, level, final, maximum, better in parallel(flags["jobs"], solve_one,
                                                       [(g, l, flags["tries"] or 8, flags["seed"]) for g, l in picked]):
        ending = "strike" if final["perfectStrike"] else final["levelMode"]
        print(f"game {game} level {level}: {ending}, {final['points']} of {maximum} points"
              + (" (stored)" if better else " (kept the stored one)"), flush=True)
    return 0


def replay_one(item):
    game, level = item
    path = solution_path(game, level)
    if not path.exists():
        return game, level, "no stored solution", None
    outcome = read_outcome(path)
    with tempfile.TemporaryDirectory() as tmp:
        out = subprocess.run([levelcheck.game_binary(), "--headless", "--game", str(game), "--level", str(level),
                              "--script", str(path), "--frames", str(outcome["frames"]), "--summary",
                              "--data-dir", tmp], capture_output=True, text=True, timeout=300)
    import json
    summary = json.loads(out.stdout.strip().splitlines()[-1])
    got = {k: summary[k] for k in ("levelMode", "perfectStrike", "points")}
    want = {k: outcome[k] for k in ("levelMode", "perfectStrike", "points")}
    return game, level, None if got == want else f"replay gives {got}, stored {want}", summary["points"]


def replay(args):
    flags, args = options(args)
    picked = targets(args)
    faults = 0
    for game, level, problem, _ in parallel(flags["jobs"], replay_one, picked):
        if problem:
            print(f"game {game} level {level}: {problem}")
            faults += 1
    print(f"replay: {len(picked)} solutions, " + ("all as stored" if not faults else f"{faults} faults"))
    return 1 if faults else 0


# ---- report -------------------------------------------------------------------------------------

def random_failures(item):
    """The share of random placements that do not end in a perfect strike: every shape dropped at
    a random spot over the playfield, turned at random, in a random order."""
    game, level, count = item
    text = kit.read_game(game)[level]
    bodies = kit.read_level(game, text)
    waiting = [i for i, b in enumerate(bodies) if b.y > kit.CONTAINER_Y and b.movable]
    rng = random.Random(f"difficulty{game}-{level}")
    levelsolve.LEVEL["index"] = level
    fails = 0
    for _ in range(count):
        order = waiting[:]
        rng.shuffle(order)
        moves = [levelsolve.Move(i, rng.uniform(-5.5, 5.5), rng.uniform(0.5, 2.4), rng.randrange(8)) for i in order]
        _, end = levelsolve.script_text(bodies, moves)
        summary, _ = levelsolve.play(game, text, bodies, moves, end + levelsolve.END_FRAMES)
        fails += not summary["perfectStrike"]
    return game, level, fails / count if count else 0.0


def screenshot(item):
    game, level, directory = item
    path = os.path.join(directory, f"g{game}-{level:02d}.png")
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run([levelcheck.game_binary(), "--headless", "--game", str(game), "--level", str(level),
                        "--frames", "1", "--data-dir", tmp, "--screenshot", path], capture_output=True, timeout=120)
    return path


def report(args):
    flags, args = options(args)
    picked = targets(args)
    difficulty = {(g, l): d for g, l, d in parallel(flags["jobs"], random_failures,
                                                    [(g, l, flags["random"]) for g, l in picked])}
    print("game level bodies maximum solution ending   difficulty")
    for game in sorted({g for g, _ in picked}):
        texts = kit.read_game(game)
        total_max = total_solution = 0
        for g, level in [p for p in picked if p[0] == game]:
            bodies = kit.read_level(game, texts[level])
            maximum = kit.level_points(bodies)
            path = solution_path(game, level)
            outcome = read_outcome(path) if path.exists() else None
            points = outcome["points"] if outcome else 0
            ending = "strike" if outcome and outcome["perfectStrike"] else "balance" if outcome else "none"
            total_max += maximum
            total_solution += points
            print(f"{game:4} {level:5} {len(bodies):6} {maximum:7} {points:8} {ending:8} {difficulty[(g, level)]:10.2f}")
        print(f"game {game}: maximum {total_max}, solutions {total_solution}, final threshold "
              f"{kit.GAMES[game].limits[-1]}")
    os.makedirs(flags["sheets"], exist_ok=True)
    with tempfile.TemporaryDirectory() as shots:
        paths = parallel(flags["jobs"], screenshot, [(g, l, shots) for g, l in picked])
        for game in sorted({g for g, _ in picked}):
            mine = sorted(p for p in paths if os.path.basename(p).startswith(f"g{game}-") and os.path.exists(p))
            sheet = os.path.join(flags["sheets"], f"skewpoise{game}.png")
            labels = []
            for p in mine:
                labels += ["-label", os.path.basename(p)[3:5], p]
            subprocess.run(["montage", *labels, "-tile", "6x", "-geometry", "256x192+3+3", "-pointsize", "14",
                            "-background", "#2b2b2b", "-fill", "white", sheet], capture_output=True)
            # montage complains about fonts it lacks but still writes the sheet
            print(f"contact sheet: {sheet}" if os.path.exists(sheet) else f"no contact sheet for game {game}")
    return 0


def run_summary(game, level, script, frames, data_dir):
    import json
    out = subprocess.run([levelcheck.game_binary(), "--headless", "--game", str(game), "--level", str(level),
                          "--script", script, "--frames", str(frames), "--summary", "--data-dir", data_dir],
                         capture_output=True, text=True, timeout=300)
    if out.returncode != 0:
        raise RuntimeError(f"game exited with {out.returncode}: {out.stderr.strip()[:300]}")
    return json.loads(out.stdout.strip().splitlines()[-1])


def campaign_one(game):
    """The faults met playing the whole game on one store, level after level, as a player would."""
    facts = kit.GAMES[game]
    faults = []
    with tempfile.TemporaryDirectory() as tmp:
        total = 0
        for level in range(facts.levels):
            pack = level // 3
            if total < facts.limits[pack]:
                faults.append(f"level {level} is reached with {total} points, its pack needs {facts.limits[pack]}")
                break
            path = solution_path(game, level)
            if not path.exists():
                faults.append(f"level {level} has no stored solution")
                break
            outcome = read_outcome(path)
            script, frames = str(path), outcome["frames"]
            last = level == facts.levels - 1
            if last:
                # past the level's end: the NEXT button leads on, to the end screen
                script = os.path.join(tmp, "last.script")
                with open(script, "w", encoding="ascii") as f:
                    f.write(path.read_text() + f"{frames + 20} click Level End Buttons/Next\n")
                frames += 200
            summary = run_summary(game, level, script, frames, tmp)
            if summary["levelMode"] != "Completed" or summary["points"] != outcome["points"]:
                faults.append(f"level {level} ends {summary['levelMode']} with {summary['points']} points, "
                              f"its solution {outcome['points']}")
            if summary["pointsTotal"] < total:
                faults.append(f"level {level}: the game's total fell from {total} to {summary['pointsTotal']}")
            total = summary["pointsTotal"]
            if last and summary["screen"] != "ScreenManagerTheEnd":
                faults.append(f"after the last level with {total} points NEXT shows "
                              f"'{summary['screen']}', not the end screen")
    return game, total, faults


def campaign(args):
    flags, args = options(args)
    games = sorted({g for g, _ in targets(args)})
    faults = 0
    for game, total, problems in parallel(flags["jobs"], campaign_one, games):
        for p in problems:
            print(f"game {game}: {p}")
        faults += len(problems)
        print(f"game {game}: {total} points after the last level, the end screen needs {kit.GAMES[game].limits[-1]}"
              + ("" if problems else "; reached"))
    return 1 if faults else 0


# ---- quality ------------------------------------------------------------------------------------

def quality_figures(flags, games):
    """Measures and prints the quality figures of the games; returns the (game, figure) pairs that
    miss their threshold."""
    return levelquality.measure(games, parallel, jobs=flags["jobs"], runs=flags["runs"] or 6, tries=flags["tries"] or 4,
                                packs=flags["packs"], tips=flags["tips"], effort=flags["effort"],
                                per_level=flags["levels"])


def quality(args):
    flags, args = options(args)
    games = sorted({g for g, _ in targets(args)})
    failed = quality_figures(flags, games)
    required = flags["quality"]
    print(f"quality: {len(failed)} figures miss their thresholds" + (" (required)" if required and failed else
          " (not required: check --quality or SKEW_REQUIRE_QUALITY=1 holds the levels to them)" if failed else ""))
    # a level the game could not play is a fault whether the figures are required or not
    return 1 if (failed and required) or any(figure == "errors" for _, figure in failed) else 0


# ---- centre -------------------------------------------------------------------------------------

def centre(args):
    """Centres the stored solutions of the levels named (all the fixed ones, hand-made and quoted,
    when none is): each drop moved to the middle of the places from which it still wins."""
    import handmade
    flags, args = options(args)
    picked = targets(args) if args else sorted(set(handmade.SHIPPED) | set(kit.QUOTED))
    # a hand-made level is centred on the text its function builds now, which the game's file holds
    # only after the next design.py
    items = [(g, l, handmade.build(g, l).text()) if (g, l) in handmade.SHIPPED else (g, l) for g, l in picked]
    for game, level, before, after in parallel(flags["jobs"], levelcentre.centre_stored, items):
        if before is None:
            print(f"{game}:{level}: no stored solution")
        else:
            print(f"{game}:{level}: allows {before:.4f}" + (f", centred {after:.4f}" if after > before else ", kept"),
                  flush=True)
    return 0


COMMANDS = {"check": check, "solve": solve, "replay": replay, "report": report, "campaign": campaign,
            "quality": quality, "centre": centre}


def main():
    if len(sys.argv) < 2 or sys.argv[1] not in COMMANDS:
        print(__doc__)
        return 2
    return COMMANDS[sys.argv[1]](sys.argv[2:])


if __name__ == "__main__":
    sys.exit(main())
