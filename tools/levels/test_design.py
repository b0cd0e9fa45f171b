"""Tests of the level designer's own logic: the record reader and checker, and the structure
library's promise that nothing it builds floats. Run: python3 tools/levels/test_design.py"""

import random
import unittest

import design
import designrecords
import levelrecords
import library

class RecordsTest(unittest.TestCase):
    def test_the_written_tables_are_what_the_record_reader_accepts(self):
        outcome = {"strike": True, "points": 21, "script": "40 down -0.1 3.6\n41 move 1 2\n48 up"}
        cases = [
            # (the designer's record, what it must read back as)
            ({"idea": 'A box in a notch: the "bomb" takes it.', "mechanic": "erase bomb", "structures": ["well"],
              "hand": True, "ending": "strike"}, ("bomb", "strike")),
            ({"idea": "Clear the tower.", "mechanic": "dropping shapes", "structures": ["tower"], "hand": False},
             ("knock", "strike")),
        ]
        for r, (mechanic, ending) in cases:
            with self.subTest(r=r):
                text = "\n".join(designrecords.table(1, dict(r, index=10, mechanic=designrecords.mechanic_of(r["mechanic"], {1, 79})), outcome))
                records, problems = levelrecords.parse(1, text)
                self.assertEqual(problems, [])
                got = records[10]
                self.assertEqual((got.mechanic, got.ending, got.par), (mechanic, ending, 21))
                self.assertEqual(got.solution, outcome["script"] + "\n")

    def test_a_hand_made_strike_whose_solution_only_balances_is_written_as_a_balance(self):
        outcome = {"strike": False, "points": 7, "script": "40 down 0 3.6"}
        r = {"index": 3, "idea": "A.", "mechanic": "knock", "structures": ["well"], "hand": True, "ending": "strike"}
        self.assertIn('ending = "balance"', designrecords.table(1, r, outcome))

    def test_a_quoted_table_takes_the_stored_solution_and_keeps_the_rest(self):
        table = ["[level.12]", 'idea = "Ours."', "par = 4", 'solution = """', "40 down 1 2", "48 up", '"""', ""]
        stored = {"strike": False, "points": 4, "script": "40 down 3 4\n41 move 1 1\n48 up"}
        got = designrecords.with_solution(table, stored)
        self.assertEqual(got, table[:4] + ["40 down 3 4", "41 move 1 1", "48 up"] + table[6:])
        self.assertEqual(designrecords.with_solution(table[:3], stored), table[:3])  # no solution: as it was
        self.assertEqual(designrecords.with_solution(table, None), table)

    def test_a_mechanic_whose_pieces_the_level_lacks_falls_back_to_knocking(self):
        cases = [("erase bomb", {1, 79}, "bomb"), ("erase bomb", {1, 2}, "knock"), ("helium", {54}, "helium"),
                 ("dropping shapes", {1}, "knock"), ("no such words", {1}, "knock")]
        for words, ids, want in cases:
            with self.subTest(words=words, ids=ids):
                self.assertEqual(designrecords.mechanic_of(words, ids), want)


class LibraryTest(unittest.TestCase):
    def test_there_are_twenty_kinds_each_with_its_mechanic(self):
        self.assertGreaterEqual(len(library.KINDS), 20)
        for name, k in library.KINDS.items():
            self.assertTrue(k["mechanic"] and k["sentence"], name)

    def test_terrain_reaches_the_ground(self):
        b = design.Builder(1, 5, random.Random(0), set())
        b.zone = None
        library.capped_column(b, 0, -2.0)
        library.well(b, 3, -1.0)
        rocks = [e for e in b.entries if e.id == 28]
        self.assertTrue(rocks)
        for e in rocks:
            self.assertAlmostEqual(e.y - e.height / 2, library.GROUND, places=6)


if __name__ == "__main__":
    unittest.main()
