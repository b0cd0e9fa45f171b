"""The level tools read the game's body facts: the copy beside levelkit is the game's export, and the
names the tools use (SCALE_IDS, BOX_IDS, FIXED, CARTS, ...) follow it.

Run with SKEWPOISE naming the game: python3 tools/levels/bodytable_test.py
"""

import json
import os
import subprocess
import sys
import unittest

import levelkit as kit


def export():
    binary = os.environ.get("SKEWPOISE")
    if not binary or not os.path.exists(binary):
        raise unittest.SkipTest("SKEWPOISE does not name a built game")
    return subprocess.run([binary, "--print-body-table"], capture_output=True, text=True, check=True).stdout


class BodyTableTest(unittest.TestCase):
    def test_the_copy_is_the_games_export(self):
        self.assertEqual(kit.BODY_TABLE_COPY.read_text(encoding="ascii"), export(),
                         "the game's body facts changed: write its export anew with "
                         "`skewpoise --print-body-table > tools/levels/body-table.json`")

    def test_the_tools_names_come_from_the_export(self):
        bodies = json.loads(export())["bodies"]
        ids = lambda fact: {b["id"] for b in bodies if b[fact]}
        self.assertEqual(kit.SCALE_IDS, ids("scaled"))
        self.assertEqual(kit.BOX_IDS, ids("box"))
        self.assertEqual(kit.FIXED, ids("fixed"))
        self.assertEqual(kit.CARTS, ids("cart"))
        self.assertEqual(kit.BACKGROUND, ids("background"))
        self.assertEqual(kit.FIXED_RADIUS, {b["id"]: b["fixedSize"] for b in bodies if b["shape"] and b["fixedSize"]})

    def test_facts_agree_with_how_the_bodies_are_made(self):
        # What the level grammar and the tools rely on: every cart is a box the player cannot move, the
        # background never moves, a body read with a width and height is made as a box or a cart, one
        # of a fixed size is a circle.
        by_id = {b["id"]: b for b in kit.BODY_TABLE}
        for body_id in kit.CARTS:
            self.assertIn(body_id, kit.BOX_IDS & kit.FIXED)
            self.assertEqual(by_id[body_id]["shape"], "cart")
        self.assertLessEqual(kit.BACKGROUND, kit.FIXED)
        for body_id in kit.BOX_IDS:
            self.assertIn(by_id[body_id]["shape"], ("box", "cart"), body_id)
        for body_id in kit.FIXED_RADIUS:
            self.assertEqual(by_id[body_id]["shape"], "circle", body_id)
        self.assertFalse(kit.SCALE_IDS & kit.BOX_IDS)


if __name__ == "__main__":
    sys.exit(unittest.main(verbosity=2, exit=False).result.wasSuccessful() is False)
