#!/usr/bin/env python3
"""The level tool: checks, solves and reports the levels of the three games by playing them in the
real game, headless (build it first; the game is build/dev/skewpoise, or set SKEWPOISE).

  levels.py check  [--static] [GAME[:LEVEL]] ...   every rule of the texts and of play; exit 1 on a fault
  levels.py solve  GAME:LEVEL ... [--tries N]      search drops for a strike or a balance, store the best
  levels.py report [--sheets DIR] [--tries N]      table of bodies, points, solution points, difficulty;
                                                   a contact sheet picture per game
  levels.py replay [GAME[:LEVEL]] ...              replay stored solutions, compare with their outcome

With no GAME the command covers all three games.
"""

import sys

import levelcheck
import levelkit as kit


def targets(args):
    """[(game, [levels])] from 'G' or 'G:L' arguments."""
    picked = {}
    for a in args:
        g, _, l = a.partition(":")
        picked.setdefault(int(g), set())
        if l:
            picked[int(g)].add(int(l))
    games = sorted(picked) or [1, 2, 3]
    return [(g, sorted(picked.get(g) or range(kit.GAMES[g].levels))) for g in games]


def check(args):
    static = "--static" in args
    args = [a for a in args if not a.startswith("--")]
    faults = 0
    for game, levels in targets(args):
        texts = kit.read_game(game)
        for p in levelcheck.game_problems(game, texts):
            print(f"game {game}: {p}")
            faults += 1
        for level in levels:
            problems = levelcheck.static_problems(game, level, texts[level])
            if not problems and not static:
                problems = levelcheck.rest_problems(game, texts[level])
            for p in problems:
                print(f"game {game} level {level}: {p}")
                faults += 1
        print(f"game {game}: {len(levels)} levels checked")
    print("check: " + ("all rules hold" if not faults else f"{faults} faults"))
    return 1 if faults else 0


def main():
    if len(sys.argv) < 2 or sys.argv[1] not in COMMANDS:
        print(__doc__)
        return 2
    return COMMANDS[sys.argv[1]](sys.argv[2:])


COMMANDS = {"check": check}

if __name__ == "__main__":
    sys.exit(main())
