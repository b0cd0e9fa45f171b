"""Tests of the level generator's own decisions: the budget a level's sites can carry, the sites
laying what they promise without floating or hiding, the kinds chosen per pack, and how a play's
summary is read as a strike. No game is run. Run: python3 tools/levels/test_compose.py"""

import random
import unittest

import compose
import design
import levelkit as kit
import levelquality
import library


def drawn_alone(kind, blocks, shapes=3, game=3, level=40, seed=0):
    spec = library.SITES[kind]
    points = kit.STRIKE_BONUS + shapes + 2 * blocks
    bodies = blocks + spec.terrain + shapes
    return compose.draw(game, level, points, bodies, [kind], seed), points, bodies


class SitesTest(unittest.TestCase):
    def test_every_kind_lays_exactly_its_budget_on_terrain_that_stands(self):
        for kind, spec in library.SITES.items():
            for blocks in sorted({spec.least, spec.most}):
                with self.subTest(kind=kind, blocks=blocks):
                    drawn, points, bodies = drawn_alone(kind, blocks)
                    self.assertIsNotNone(drawn, compose.WHY[0])
                    text = design.level_text(3, 40, drawn.b.entries)
                    read = kit.read_level(3, text)
                    self.assertEqual((kit.level_points(read), len(read)), (points, bodies))
                    self.assertEqual(levelquality.floating_supports(read), [])
                    hidden = [b for b in read if b.y + b.extent()[1] < levelquality.BAR_Y]
                    self.assertEqual(hidden, [])
                    # every move names a shape that waits in the container
                    waiting = [b.id for b in read if b.y > kit.CONTAINER_Y]
                    for m in drawn.moves:
                        self.assertIn(m[1], waiting)

    def test_more_terrain_fills_the_open_stretches_and_stops_when_they_are_full(self):
        cases = [
            # (stretches taken by sites, pieces asked, pieces laid at least)
            ([], 6, 6),
            ([(-6.5, 6.5)], 3, 0),       # no room at all
            ([(-6.5, -0.5), (0.5, 6.5)], 40, 1),  # one narrow gap: some, never 40
        ]
        for taken, asked, least in cases:
            with self.subTest(taken=taken, asked=asked):
                b = design.Builder(1, 20, random.Random(1), set())
                b.zone = None
                laid = library.more_terrain(b, asked, taken, random.Random(2))
                self.assertEqual(laid, len(b.entries))
                self.assertGreaterEqual(laid, least)
                self.assertLessEqual(laid, asked)
                for e in b.entries:
                    for lo, hi in taken:
                        self.assertFalse(lo < e.x < hi, (e.x, lo, hi))


class BudgetTest(unittest.TestCase):
    def test_fits_wants_room_for_the_blocks_and_a_shape_for_every_knock(self):
        cases = [
            # (kinds, blocks beyond the terrain, bodies, fits)
            (["tower on a post"], 3, 10, True),          # 4 blocks on one post, 5 shapes
            (["tower on a post"], 9, 14, False),         # 10 blocks: more than a post carries
            (["sunk block", "sunk block"], 0, 14, False),  # 6 terrain, 6 blocks: a notch holds one
            (["board on a rock", "plank bridge"], 6, 20, True),
            (["board on a rock", "plank bridge"], 6, 10, False),  # no shape left for the knocks
            (["capped column"], 0, 40, False),           # 40 bodies cannot be met by one site's budget
        ]
        for kinds, spare, bodies, want in cases:
            with self.subTest(kinds=kinds, spare=spare, bodies=bodies):
                self.assertEqual(compose.fits(kinds, spare, bodies), want)

    def test_no_kind_more_than_twice_in_a_pack(self):
        rng = random.Random(5)
        for game in (1, 2, 3):
            packs = {}
            for level in range(kit.GAMES[game].levels):
                count = packs.setdefault(level // 3, {})
                compose.choose_kinds(game, level, rng, count, spare=6, bodies=24)
            for pack, count in packs.items():
                with self.subTest(game=game, pack=pack):
                    self.assertLessEqual(max(count.values()), 2, count)

    def test_a_level_uses_only_kinds_whose_pieces_it_has_opened(self):
        cases = [(1, 5, "sunk block", False), (1, 12, "sunk block", True), (3, 3, "wooden bridge", True),
                 (3, 3, "ice bridge", False), (2, 40, "see-saw", False), (1, 30, "see-saw", True)]
        for game, level, kind, want in cases:
            with self.subTest(game=game, level=level, kind=kind):
                self.assertEqual(kind in compose.usable(game, level), want)


class StrikeTest(unittest.TestCase):
    def test_a_strike_is_a_completed_level_with_no_movable_block_left(self):
        rock, box = {"id": 28, "bodyType": "static"}, {"id": 1, "bodyType": "dynamic"}
        cases = [
            ({"levelMode": "Completed", "perfectStrike": False, "blocks": [rock]}, True),
            ({"levelMode": "Completed", "perfectStrike": False, "blocks": [rock, box]}, False),  # a balance
            ({"levelMode": "FirstRound", "perfectStrike": False, "blocks": [rock]}, False),
            ({"levelMode": "Completed", "perfectStrike": True, "blocks": []}, True),
        ]
        for summary, want in cases:
            with self.subTest(summary=summary):
                self.assertEqual(compose.struck(summary), want)


if __name__ == "__main__":
    unittest.main()
