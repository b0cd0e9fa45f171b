"""The designer's records of the levels: one TOML file per game, content/levels/notes/skewpoiseN.toml,
with a table per level keyed by its index (from 0). The format is written out at the top of every
records file; in short:

    [level.6]
    idea = "Knock the capped column off its post without the shape coming to rest on it."
    mechanic = "knock"                 # one of MECHANICS below
    structures = ["stone pillars", "capped column"]
    ending = "strike"                  # or "balance": how the intended solution ends the level
    par = 12                           # the least points the intended solution earns
    solution = '''
    40 down -4.0688 3.6278
    ...
    '''                                # the intended solution, a script of the game's scripted input
    frames = 1700                      # optional: how long to play it (default: its last line + 1100)

The reader only decides what can be seen in the file; `check_record` plays the solution in the game.
"""

import re
import tomllib

import levelkit as kit
import levelsolve

NOTES_DIR = kit.LEVELS_DIR / "notes"
ENDINGS = ("strike", "balance")
END_FRAMES = 1100  # the breath, the slowing down and the level's end after the last move

# The mechanics a level can be about, with the pieces it then must hold (none: any level can).
MECHANICS = {
    "knock": set(), "lever": set(), "build": set(), "balance": set(), "lift off": set(),
    "flying shapes": {66, 67, 68, 69, 70, 71},
    "helium": set(kit.HELIUM),
    "heavy": {46, 47, 48, 49},
    "bomb": {79},
    "glass": {72, 73, 74, 75, 76},
    "propeller": {45, 58, 60, 65},
    "hammer": {80},
    "free cart": {83, 84},
    "turbine": {81, 82},
    "motor": {87, 88, 89, 90},
    "motor tire": {91},
    "motor cart": {85, 86},
    "special item": {94, 95, 96},
    "fire": {94, 95, 96},
    "ice": {97, 98},
    "gravity change": {92},
    "black hole": {93},
}

FIELDS = {"idea": str, "mechanic": str, "structures": list, "ending": str, "par": int, "solution": str,
          "frames": int}
OPTIONAL = {"frames"}

# A frame and one of the game's input events; the game itself reads the rest of the line when it plays.
SCRIPT_LINE = re.compile(r"(\d+) (?:down2?|move2?|up2?|key|hold|click)(?: \S+)*$")


class Record:
    def __init__(self, game, level, fields):
        self.game, self.level = game, level
        self.idea, self.mechanic = fields["idea"], fields["mechanic"]
        self.structures, self.ending, self.par = fields["structures"], fields["ending"], fields["par"]
        self.solution = fields["solution"].strip() + "\n"
        self.frames = fields.get("frames") or script_end(self.solution) + END_FRAMES


def script_end(script):
    frames = [int(line.split()[0]) for line in script.splitlines() if line.strip() and not line.startswith("#")]
    return max(frames, default=0)


def path(game):
    return NOTES_DIR / f"skewpoise{game}.toml"


def parse(game, text, texts=None):
    """({level: Record}, [problem]) from the text of a records file; `texts` are the game's level
    texts, when given the records are also held to their levels (mechanic pieces, par within the
    level's maximum)."""
    try:
        data = tomllib.loads(text)
    except tomllib.TOMLDecodeError as e:
        return {}, [f"records do not read: {e}"]
    problems = [f"unknown table '{k}'" for k in data if k != "level"]
    levels = data.get("level", {})
    if not isinstance(levels, dict):
        return {}, problems + ["'level' must hold one table per level index"]
    records = {}
    for key, fields in levels.items():
        where = f"record {key}"
        if not key.isdigit() or not 0 <= int(key) < kit.GAMES[game].levels:
            problems.append(f"{where}: no level of game {game} has this index")
            continue
        level = int(key)
        if not isinstance(fields, dict):
            problems.append(f"{where}: not a table")
            continue
        bad = record_problems(fields)
        if texts is not None and not bad:
            bad = level_problems(game, level, fields, texts[level])
        problems += [f"{where}: {p}" for p in bad]
        if not bad:
            records[level] = Record(game, level, fields)
    return records, problems


def record_problems(fields):
    """What is wrong with one record's fields, read alone."""
    problems = [f"unknown field '{k}'" for k in fields if k not in FIELDS]
    for name, kind in FIELDS.items():
        if name not in fields:
            if name not in OPTIONAL:
                problems.append(f"'{name}' missing")
            continue
        value = fields[name]
        if not isinstance(value, kind) or (kind is int and isinstance(value, bool)):
            problems.append(f"'{name}' must be {kind.__name__}")
    if problems:
        return problems
    idea = fields["idea"].strip()
    if not idea:
        problems.append("'idea' is empty")
    elif len(re.findall(r"[.!?](?:\s|$)", idea)) > 1 or idea[-1] not in ".!?":
        problems.append("'idea' must be one sentence")
    if fields["mechanic"] not in MECHANICS:
        problems.append(f"mechanic '{fields['mechanic']}' is none of {sorted(MECHANICS)}")
    if not fields["structures"] or not all(isinstance(s, str) and s.strip() for s in fields["structures"]):
        problems.append("'structures' must name at least one structure")
    if fields["ending"] not in ENDINGS:
        problems.append(f"ending '{fields['ending']}' is neither strike nor balance")
    if fields["par"] < 1:
        problems.append("par must be at least 1")
    lines = [line.strip() for line in fields["solution"].strip().splitlines()]
    lines = [line for line in lines if line and not line.startswith("#")]
    if not lines:
        problems.append("the solution is empty")
    for line in lines:
        if not SCRIPT_LINE.match(line):
            problems.append(f"solution line '{line}' is not a script line")
    frames = [int(line.split()[0]) for line in lines if SCRIPT_LINE.match(line)]
    if frames != sorted(frames):
        problems.append("the solution's frames do not rise")
    if "frames" in fields and frames and fields["frames"] <= frames[-1]:
        problems.append("'frames' ends the play before the solution's last line")
    return problems


def level_problems(game, level, fields, text):
    """What a well-formed record says that its level contradicts."""
    problems = []
    bodies = kit.read_level(game, text)
    maximum = kit.level_points(bodies)
    if fields["par"] > maximum:
        problems.append(f"par {fields['par']} is more than the level's maximum {maximum}")
    if fields["ending"] == "strike" and fields["par"] < kit.STRIKE_BONUS:
        problems.append(f"a strike earns at least {kit.STRIKE_BONUS}, par is {fields['par']}")
    pieces = MECHANICS[fields["mechanic"]]
    if pieces and not pieces & {b.id for b in bodies}:
        problems.append(f"mechanic '{fields['mechanic']}' but the level holds none of its pieces {sorted(pieces)}")
    return problems


def read(game, texts=None):
    """The records of one game ({} when it has no records file) and the faults of the file."""
    p = path(game)
    if not p.exists():
        return {}, []
    return parse(game, p.read_text(encoding="utf-8"), texts)


def ending_of(summary):
    if summary["levelMode"] != "Completed":
        return None
    return "strike" if levelsolve.struck(summary) else "balance"


def outcome_problems(record, summary):
    """How the play of a record's solution falls short of the record."""
    got = ending_of(summary)
    problems = []
    if got != record.ending:
        problems.append(f"the intended solution ends {got or summary['levelMode']}, the record says {record.ending}")
    if summary["points"] < record.par:
        problems.append(f"the intended solution earns {summary['points']} points, par is {record.par}")
    return problems
