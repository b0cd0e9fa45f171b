"""Centring a stored solution: each drop moved sideways to the middle of the run of places around it
from which the solution still reaches its ending, so that the solution forgives a miss to either side
alike and the precision the quality tool measures is the level's, not the accident of one aim.

A drop is scanned in steps of STEP out to REACH on each side, the other drops held where they are,
until a place fails; it then moves to the middle of the places that won. The drops are taken in
order, so each later drop is scanned against the earlier ones' new places. The centred solution is
kept only if it reaches the same ending and allows a larger equal shift than the old one; the whole
is repeated while that gains.
"""

import levelkit as kit
import levelquality as q
import levelsolve

STEP = 0.025
REACH = 1.2
PASSES = 3


def run_interval(wins):
    """The offsets (sorted) around 0 that win, given wins(offset) -> bool: (low, high), or None when
    0 itself loses. Scans outwards from 0 and stops at the first loss on each side."""
    if not wins(0.0):
        return None
    ends = []
    for sign in (-1, 1):
        last = 0.0
        for k in range(1, int(round(REACH / STEP)) + 1):
            d = sign * k * STEP
            if not wins(d):
                break
            last = d
        ends.append(last)
    return ends[0], ends[1]


def equal_shift(game, level, text, script, frames, goal):
    """The largest shift of the quality ladder by which every drop can move together, both ways."""
    n = len(q.drops(script))
    allowed = 0.0
    for d in q.LADDER:
        if not all(q.reaches(q.play_script(game, level, text, q.shifted(script, [s * d] * n), frames), goal)
                   for s in (1, -1)):
            break
        allowed = d
    return allowed


def centre(game, level, text, script, frames):
    """(new script, old allowed shift, new allowed shift, outcome) of a level's solution; the new
    script is the old one when centring gains nothing. `outcome` is the summary of the kept script."""
    goal = q.play_script(game, level, text, script, frames)
    n = len(q.drops(script))
    if goal["levelMode"] != "Completed" or not n:
        return script, 0.0, 0.0, goal
    offsets = [0.0] * n

    def wins_with(k):
        def wins(d):
            trial = list(offsets)
            trial[k] += d
            return q.reaches(q.play_script(game, level, text, q.shifted(script, trial), frames), goal)
        return wins

    for k in range(n):
        found = run_interval(wins_with(k))
        if found:
            offsets[k] += round((found[0] + found[1]) / 2 / 0.0125) * 0.0125
    before = equal_shift(game, level, text, script, frames, goal)
    moved = q.shifted(script, offsets)
    after_summary = q.play_script(game, level, text, moved, frames)
    if not q.reaches(after_summary, goal) or after_summary["points"] < goal["points"]:
        return script, before, before, goal
    after = equal_shift(game, level, text, moved, frames, goal)
    if after <= before:
        return script, before, before, goal
    return moved, before, after, after_summary


def stored(game, level):
    """(script without its outcome line, frames to play) of a level's stored solution, or None."""
    found = q.intended(game, level, {})
    if not found:
        return None
    text, frames = found
    return "\n".join(line for line in text.splitlines() if not line.startswith("# outcome:")) + "\n", frames


def centre_stored(item):
    """Centres a level's stored solution in place; returns (game, level, old allowed, new allowed).
    `item` is (game, level) or (game, level, text) for a text not yet in the game's file."""
    game, level = item[:2]
    found = stored(game, level)
    if not found:
        return game, level, None, None
    text = item[2] if len(item) > 2 else kit.read_game(game)[level]
    script, frames = found
    new, before, after, outcome = centre(game, level, text, script, frames)
    for _ in range(PASSES - 1):  # a drop centred against the others' new places may move again
        again, _, further, summary = centre(game, level, text, new, frames)
        if further <= after:
            break
        new, after, outcome = again, further, summary
    if new is not script:
        head = (f"# outcome: levelMode {outcome['levelMode']} perfectStrike {str(levelsolve.struck(outcome)).lower()} "
                f"points {outcome['points']} frames {outcome['frames']}")
        path = kit.SOLUTIONS_DIR / f"skewpoise{game}" / f"{level}.script"
        path.write_text(head + "\n" + new)
    return game, level, before, after
