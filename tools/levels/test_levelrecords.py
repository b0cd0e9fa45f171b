"""The designer's record reader: what it accepts, what it refuses and how a play is held to a record."""

import unittest

import levelkit as kit
import levelrecords as records

GOOD = '''
[level.12]
idea = "Hold the helium boxes down so the ball rolls off the plank."
mechanic = "helium"
structures = ["ball on a plank", "sand block"]
ending = "balance"
par = 2
solution = """
40 down 0.9461 3.9508
41 move 1.1109 4.1862
48 up
"""
'''


def one(body, level=12):
    """A records file of game 2 holding one record with the given fields."""
    return f"[level.{level}]\n{body}"


FIELDS = {
    "idea": '"Tip the board."', "mechanic": '"lever"', "structures": '["see-saw"]', "ending": '"balance"',
    "par": "3", "solution": '"40 down 0 3.5\\n41 move 0 3\\n48 up"',
}


def fields(**change):
    out = dict(FIELDS)
    out.update(change)
    return "\n".join(f"{k} = {v}" for k, v in out.items() if v is not None)


def texts_of(game):
    return kit.read_game(game)


class ReaderTest(unittest.TestCase):
    def test_good_record(self):
        found, problems = records.parse(2, GOOD, texts_of(2))
        self.assertEqual(problems, [])
        r = found[12]
        self.assertEqual((r.mechanic, r.ending, r.par), ("helium", "balance", 2))
        self.assertEqual(r.structures, ["ball on a plank", "sand block"])
        self.assertEqual(r.solution.splitlines()[0], "40 down 0.9461 3.9508")
        self.assertEqual(r.frames, 48 + records.END_FRAMES)  # played past its last line

    def test_refused(self):
        cases = [
            ("par missing", fields(par=None), "'par' missing"),
            ("unknown field", fields() + '\nhint = "x"', "unknown field 'hint'"),
            ("par of the wrong type", fields(par='"3"'), "'par' must be int"),
            ("a boolean is no par", fields(par="true"), "'par' must be int"),
            ("two sentences", fields(idea='"Tip it. Then drop."'), "'idea' must be one sentence"),
            ("no full stop", fields(idea='"Tip it"'), "'idea' must be one sentence"),
            ("empty idea", fields(idea='"  "'), "'idea' is empty"),
            ("unknown mechanic", fields(mechanic='"magic"'), "mechanic 'magic' is none of"),
            ("no structure", fields(structures="[]"), "'structures' must name at least one structure"),
            ("blank structure", fields(structures='["  "]'), "'structures' must name at least one structure"),
            ("bad ending", fields(ending='"win"'), "ending 'win' is neither strike nor balance"),
            ("par zero", fields(par="0"), "par must be at least 1"),
            ("empty solution", fields(solution='"# nothing"'), "the solution is empty"),
            ("not a script line", fields(solution='"40 jump 1 2"'), "is not a script line"),
            ("frames fall", fields(solution='"50 down 0 3\\n40 up"'), "the solution's frames do not rise"),
            ("frames too short", fields(frames="45"), "'frames' ends the play before"),
        ]
        for name, body, want in cases:
            with self.subTest(name):
                found, problems = records.parse(2, one(body))
                self.assertNotIn(12, found)
                self.assertTrue(any(want in p for p in problems), problems)

    def test_refused_files(self):
        cases = [
            ("not TOML", "[level.3\nidea = 1", "records do not read"),
            ("index past the game", one(fields(), level=45), "no level of game 2 has this index"),
            ("index not a number", '[level.first]\n' + fields(), "no level of game 2 has this index"),
            ("other table", "[levels.3]\n" + fields(), "unknown table 'levels'"),
            ("level not a table", 'level = 3', "'level' must hold one table per level index"),
        ]
        for name, text, want in cases:
            with self.subTest(name):
                found, problems = records.parse(2, text)
                self.assertEqual(found, {})
                self.assertTrue(any(want in p for p in problems), problems)

    def test_one_bad_record_keeps_the_others(self):
        text = GOOD + "\n" + one(fields(ending='"win"'), level=13)
        found, problems = records.parse(2, text, texts_of(2))
        self.assertEqual(sorted(found), [12])
        self.assertEqual(len(problems), 1)

    def test_held_to_its_level(self):
        # level 12 of the second game: a ball, a plank, a sand block, two helium boxes; 16 points at most
        cases = [
            ("par above the maximum", fields(par="17"), "par 17 is more than the level's maximum 16"),
            ("strike below the bonus", fields(ending='"strike"', par="9"), "a strike earns at least 10"),
            ("mechanic without its pieces", fields(mechanic='"bomb"'), "mechanic 'bomb' but the level holds none"),
        ]
        for name, body, want in cases:
            with self.subTest(name):
                found, problems = records.parse(2, one(body), texts_of(2))
                self.assertEqual(found, {})
                self.assertTrue(any(want in p for p in problems), problems)
        found, problems = records.parse(2, one(fields(par="16", mechanic='"helium"')), texts_of(2))
        self.assertEqual((sorted(found), problems), ([12], []))


class OutcomeTest(unittest.TestCase):
    def test_outcomes(self):
        strike = records.Record(1, 0, {**{k: "x." for k in ("idea", "mechanic")}, "structures": ["s"],
                                       "ending": "strike", "par": 14, "solution": "40 up"})
        balance = records.Record(1, 0, {**{k: "x." for k in ("idea", "mechanic")}, "structures": ["s"],
                                        "ending": "balance", "par": 5, "solution": "40 up"})
        cases = [
            (strike, "Completed", True, 14, []),
            (strike, "Completed", True, 13, ["earns 13 points, par is 14"]),
            (strike, "Completed", False, 20, ["ends balance, the record says strike"]),
            (balance, "Completed", True, 20, ["ends strike, the record says balance"]),
            (balance, "FirstRound", False, 6, ["ends FirstRound, the record says balance"]),
            (balance, "Completed", False, 5, []),
        ]
        for record, mode, perfect, points, want in cases:
            with self.subTest(ending=record.ending, mode=mode, perfect=perfect, points=points):
                got = records.outcome_problems(record, {"levelMode": mode, "perfectStrike": perfect, "points": points})
                self.assertEqual(len(got), len(want), got)
                for w, g in zip(want, got):
                    self.assertIn(w, g)


class ShippedRecordsTest(unittest.TestCase):
    def test_every_records_file_reads(self):
        for game in (1, 2, 3):
            with self.subTest(game=game):
                found, problems = records.read(game, texts_of(game))
                self.assertEqual(problems, [])


if __name__ == "__main__":
    unittest.main()
