"""Writes the designer's record of every level into content/levels/notes/skewpoiseN.toml, in the
format levelrecords.py reads and `levels.py check` plays: one [level.N] table per level with its
idea, mechanic, structures, ending, par and intended solution (the script itself). A comment line
above each table says whether the level was made by hand or by the generator.

The generator and the hand-made levels describe their levels in their own words; MECHANIC maps
those words onto the records' vocabulary. A record already in the file for a quoted level is kept
as it stands (its intended solution was found by hand).
"""

import levelkit as kit
import levelrecords

NOTES_DIR = levelrecords.NOTES_DIR

# The designer's words for a mechanic -> the records' vocabulary.
MECHANIC = {
    "dropping shapes": "knock", "erase bomb": "bomb", "hammer": "hammer", "gravity shapes": "flying shapes",
    "gravity change piece": "gravity change", "flame on wood": "fire", "flame on ice": "ice",
    "black hole": "black hole", "helium": "helium", "heavy blocks": "heavy", "glass": "glass",
    "hinged propellers": "propeller", "carts": "free cart", "gravity fields and turbines": "turbine",
    "motor hinge tap": "motor", "motor wheels": "motor tire", "motor carts": "motor cart", "fire and ice": "fire",
    "gravity shapes and heavy blocks": "flying shapes",
}

GAME_NAMES = {1: "first", 2: "second", 3: "third"}


def solution_file(game, index):
    return kit.SOLUTIONS_DIR / f"skewpoise{game}" / f"{index}.script"


def outcome(game, index):
    """The stored solution's {'strike', 'points', 'script'}, or None."""
    p = solution_file(game, index)
    if not p.exists():
        return None
    lines = p.read_text().splitlines()
    head = next((line for line in lines if line.startswith("# outcome:")), None)
    if head is None:
        return None
    words = head.split()[2:]
    values = dict(zip(words[::2], words[1::2]))
    script = "\n".join(line for line in lines if line.strip() and not line.startswith("#"))
    return {"strike": values["perfectStrike"] == "true", "points": int(values["points"]), "script": script}


def quote(value):
    if isinstance(value, list):
        return "[" + ", ".join(quote(v) for v in value) + "]"
    if isinstance(value, int):
        return str(value)
    return '"' + str(value).replace("\\", "\\\\").replace('"', '\\"') + '"'


def mechanic_of(words, ids):
    """The records' mechanic for the designer's words, if the level holds its pieces; else knock."""
    m = MECHANIC.get(words, words if words in levelrecords.MECHANICS else "knock")
    pieces = levelrecords.MECHANICS[m]
    return m if not pieces or pieces & ids else "knock"


def header(game):
    return [f"# Designer's records of the levels of the {GAME_NAMES[game]} game, one table per level, keyed by its "
            "index from 0.",
            "# `python3 tools/levels/levels.py check` reads this file and plays every record's solution in the",
            "# game: it must reach the record's ending with at least its par. The fields are described in",
            "# tools/levels/levelrecords.py: idea (one sentence), mechanic, structures, ending (strike or",
            "# balance), par, solution (a script of the game's scripted input), frames (optional).",
            "# Written by tools/levels/design.py; the line above each table says who made the level.", ""]


def table(game, r, o):
    ending = r.get("ending") if r.get("hand") and r.get("ending") else ("strike" if o and o["strike"] else "balance")
    if o and ending == "strike" and not o["strike"]:
        ending = "balance"  # the record says what its solution does
    lines = [f"# {'made by hand' if r.get('hand') else 'generated'}", f"[level.{r['index']}]",
             f"idea = {quote(r['idea'])}", f"mechanic = {quote(r['mechanic'])}",
             f"structures = {quote(r['structures'])}", f"ending = {quote(ending)}",
             f"par = {max(1, o['points'] if o else 1)}", 'solution = """', (o["script"] if o else ""), '"""', ""]
    return lines


def kept_tables(game, keep=()):
    """The tables of the quoted levels (and of the levels in `keep`) already in the file, as text,
    keyed by level."""
    p = levelrecords.path(game)
    if not p.exists():
        return {}
    out, current, key = {}, [], None
    for line in p.read_text(encoding="utf-8").splitlines():
        if line.startswith("[level."):
            if key is not None:
                out[key] = current
            key, current = int(line[len("[level."):-1]), [line]
        elif key is not None:
            current.append(line)
    if key is not None:
        out[key] = current
    return {k: v for k, v in out.items() if (game, k) in kit.QUOTED or k in keep}


def with_solution(lines, stored):
    """A quoted level's table as written by hand, its solution the stored one (which the tools
    centre): the lines of the table's solution string replaced."""
    if not stored or 'solution = """' not in lines:
        return lines
    start = lines.index('solution = """')
    end = next(i for i in range(start + 1, len(lines)) if lines[i].strip() == '"""')
    return lines[:start + 1] + stored["script"].splitlines() + lines[end:]


def write(game, records, texts, keep=()):
    """records: one dict per level in index order (index, idea, mechanic words, structures, hand,
    ending for hand-made levels); par and solution come from the stored solutions."""
    kept = kept_tables(game, keep)
    out = header(game)
    for r in records:
        level = r["index"]
        if level in kept:
            # a kept table ends at its last field: the blank lines and the next table's marker
            # comment that the reading took along would otherwise be written again on every build
            while kept[level] and (not kept[level][-1].strip() or kept[level][-1].startswith("#")):
                kept[level].pop()
            if (game, level) in kit.QUOTED:
                kept[level] = with_solution(kept[level], outcome(game, level))
            out += ["# made by hand (quoted)" if (game, level) in kit.QUOTED else "# generated (kept as it stood)"] + \
                kept[level] + [""]
            continue
        ids = {b.id for b in kit.read_level(game, texts[level])}
        r = dict(r, mechanic=mechanic_of(r["mechanic"], ids))
        out += table(game, r, outcome(game, level))
    NOTES_DIR.mkdir(parents=True, exist_ok=True)
    levelrecords.path(game).write_text("\n".join(out), encoding="utf-8")


def hand_made(game):
    """Level indexes the records file marks as made by hand."""
    p = levelrecords.path(game)
    lines = p.read_text(encoding="utf-8").splitlines() if p.exists() else []
    return [int(b[len("[level."):-1]) for a, b in zip(lines, lines[1:])
            if a.startswith("# made by hand") and b.startswith("[level.")]
