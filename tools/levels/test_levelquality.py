"""The parts of the quality tool that decide: the overlap measure, the naive players, the shifted
scripts, the rank correlation, the texts without some bodies and the layout faults."""

import unittest

import levelkit as kit
import levelquality as q

B = kit.Body


def box(x, y, w, h, angle=0.0, body_id=28):
    return B(body_id, x, y, angle, width=w, height=h)


class OverlapTest(unittest.TestCase):
    def test_cells(self):
        cases = [
            # a 1 x 1 box on the grid's lines covers its 4 cells
            ("square", [box(0.0, 0.0, 1.0, 1.0)], {(-1, -1), (-1, 0), (0, -1), (0, 0)}),
            # too thin to hold a cell centre: the cell of its centre still counts
            ("thin post", [box(0.1, 0.1, 0.05, 0.05)], {(0, 0)}),
            # turned by 90 degrees a flat plank stands upright
            ("turned plank", [box(0.25, 0.0, 2.0, 0.2, angle=90)], {(0, -2), (0, -1), (0, 0), (0, 1)}),
            ("in the container", [box(0.0, 4.0, 1.0, 1.0)], set()),
            ("under the bar", [box(0.0, -4.6, 1.0, 1.0)], set()),
        ]
        for name, bodies, want in cases:
            with self.subTest(name):
                self.assertEqual(q.layout_cells(bodies), want)

    def test_disc_leaves_the_corners(self):
        disc = B(20, 0.0, 0.0, 0.0, scale=1.5 / kit.RADIUS_PER_SCALE)  # radius 1.5: 36 cells in its box
        cells = q.layout_cells([disc])
        self.assertIn((0, 0), cells)
        self.assertNotIn((2, 2), cells)   # the corner cell of its square lies outside the circle
        self.assertIn((2, 0), cells)

    def test_overlap_and_nearest(self):
        a, b, c = {(0, 0), (1, 0)}, {(0, 0), (1, 0)}, {(1, 0), (2, 0), (3, 0)}
        self.assertEqual(q.overlap(a, b), 1.0)
        self.assertEqual(q.overlap(a, {(5, 5)}), 0.0)
        self.assertAlmostEqual(q.overlap(a, c), 1 / 4)
        self.assertEqual(q.nearest_overlaps([a, b, c]), [1.0, 1.0, 0.25])
        self.assertEqual(q.nearest_overlaps([a]), [0.0])


class RankTest(unittest.TestCase):
    def test_correlation(self):
        cases = [
            ("rising", [1, 2, 3, 4], [10, 20, 30, 40], 1.0),
            ("falling", [1, 2, 3, 4], [4, 3, 2, 1], -1.0),
            ("not linear but rising", [1, 2, 3, 4], [1, 8, 9, 100], 1.0),
            ("flat", [1, 2, 3], [5, 5, 5], 0.0),
            ("ties", [1, 2, 3, 4], [1, 1, 2, 2], 0.8944),
        ]
        for name, xs, ys, want in cases:
            with self.subTest(name):
                self.assertAlmostEqual(q.rank_correlation(xs, ys), want, places=4)

    def test_ranks_share_ties(self):
        self.assertEqual(q.ranks([3, 1, 3, 2]), [3.5, 1.0, 3.5, 2.0])

    def test_pack_jumps(self):
        # packs of three: 0 1 2 | 3 4 5 | 6 7
        self.assertEqual(q.pack_jumps(dict(enumerate([1, 2, 3, 2, 3, 4, 5, 6]))), [2])
        self.assertEqual(q.pack_jumps(dict(enumerate([1, 2, 3, 3, 4, 5]))), [])  # equal is not harder
        # a pack whose start or the level before it was not played is passed over
        self.assertEqual(q.pack_jumps({2: 1, 3: 5, 6: 9, 8: 1, 9: 4}), [1, 3])

    def test_sampled_levels(self):
        self.assertEqual(q.sampled_levels(9), list(range(9)))
        # every second pack of five, with the last level of the pack before each
        self.assertEqual(q.sampled_levels(15, 2), [0, 1, 2, 5, 6, 7, 8, 11, 12, 13, 14])


def level_with_container(xs, field=()):
    """Bodies of a level: a shape waiting at each x of xs, plus the given field bodies."""
    shapes = [B(1, x, 3.7, 0.0) for x in xs]
    return list(field) + shapes


class NaiveTest(unittest.TestCase):
    def test_players(self):
        fixed = B(28, 0.0, -2.0, 0.0, width=2.0, height=0.4)
        bodies = level_with_container([3.0, -3.0, 0.5, 5.5], field=[fixed, B(2, 0.0, -1.5, 0.0)])
        for player, xs in (("middle", [0.0, 0.0, 0.0, 0.0]), ("spread", [-4.5, -1.5, 1.5, 4.5])):
            with self.subTest(player):
                moves = q.naive_moves(bodies, player)
                # every waiting shape once, taken left to right, none of the field's bodies
                self.assertEqual([bodies[m.shape].x for m in moves], [-3.0, 0.5, 3.0, 5.5])
                self.assertEqual([m.x for m in moves], xs)
                self.assertEqual({m.turns for m in moves}, {0})
                self.assertTrue(all(m.y + bodies[m.shape].extent()[1] <= kit.CONTAINER_Y for m in moves))

    def test_one_shape_spreads_to_the_middle(self):
        self.assertEqual([m.x for m in q.naive_moves(level_with_container([2.0]), "spread")], [0.0])


SCRIPT = """# outcome: levelMode Completed perfectStrike false points 5 frames 900
40 down -4.0 3.6
41 move 3.0 4.0
42 key D
50 move 3.0 3.4
56 up
156 down 1.0 -1.0
158 up
260 down 2.0 3.7
261 move -1.5 3.3
268 up
"""


class ShiftTest(unittest.TestCase):
    def test_drops_leave_taps_alone(self):
        self.assertEqual(q.drops(SCRIPT), [[2, 4], [9]])
        self.assertEqual(q.move_count(SCRIPT), 3)

    def test_shifted(self):
        lines = q.shifted(SCRIPT, [0.5, -0.25]).splitlines()
        self.assertEqual(lines[2], "41 move 3.5000 4.0")
        self.assertEqual(lines[4], "50 move 3.5000 3.4")
        self.assertEqual(lines[9], "261 move -1.7500 3.3")
        # the picking up, the tap, the turns and the outcome line stay as they are
        for n in (0, 1, 3, 5, 6, 7, 8, 10):
            self.assertEqual(lines[n], SCRIPT.splitlines()[n])

    def test_precision_steps(self):
        self.assertEqual(q.precision_steps(q.LADDER[-1]), 0)
        self.assertEqual(q.precision_steps(q.LADDER[-2]), 1)
        # failing even the smallest shift is harder than allowing it
        self.assertGreater(q.precision_steps(0.0), q.precision_steps(q.LADDER[0]))


class TextWithoutTest(unittest.TestCase):
    def test_every_dialect(self):
        for (game, level), text in kit.QUOTED.items():
            bodies = kit.read_level(game, text)
            for k in range(len(bodies)):
                with self.subTest(game=game, body=k):
                    rest = kit.read_level(game, q.without(game, text, {k}))
                    want = [(b.id, b.x, b.y) for n, b in enumerate(bodies) if n != k]
                    self.assertEqual([(b.id, b.x, b.y) for b in rest], want)

    def test_optional_words(self):
        text = ("<level> 15 -5 2 1001 0 88 2.6666666666666665 -1.3333333333333333 -510.19143805372767 SPEED "
                "-4.059999999999936 ON 1 0 0 0 91 14.599999999999987 -8.732899944160772 -3.686660199935838 "
                "-0.005698667988375186 SPEED 0.4900000000000002 1000 1.5")
        self.assertEqual([b.id for b in kit.read_level(2, q.without(2, text, {0}))], [1, 91])
        self.assertEqual([b.id for b in kit.read_level(2, q.without(2, text, {2}))], [88, 1])

    def test_tip_removal(self):
        # the bomb waits in the container; a bomb on the field would be a fault of its own and stays
        bodies = [B(79, 0.0, 3.7, 0.0, scale=20), B(1, 1.0, 3.7, 0.0), B(1, 0.0, -1.0, 0.0)]
        self.assertEqual(q.tip_removal(1, 10, bodies), ({0}, True, {}))
        motors = [B(87, 0.0, 0.0, 0.0), B(1, 1.0, 3.7, 0.0)]
        self.assertEqual(q.tip_removal(2, 27, motors), (set(), False, {}))
        # a free cart stands on the playfield: it goes; the ice stays and the flame goes
        carts = [B(83, 0.0, -1.0, 0.0, width=1.0), B(1, 0.0, -0.5, 0.0), B(1, 1.0, 3.7, 0.0)]
        self.assertEqual(q.tip_removal(2, 9, carts), ({0}, True, {}))
        ice = [B(98, 0.0, -1.0, 0.0, width=1.0, height=1.0), B(94, 1.0, 3.7, 0.0, scale=20), B(96, 2.0, 3.7, 0.0)]
        self.assertEqual(q.tip_removal(3, 4, ice), ({1}, True, {}))
        # glass on the field stays where it is, made of the plain block of its size; glass waiting to
        # be dropped is no obstacle and stays glass
        glass = [B(74, 0.0, -1.0, 0.0), B(72, 1.0, -1.0, 0.0), B(72, 2.0, 3.7, 0.0), B(20, 1.0, 3.7, 0.0, scale=24)]
        self.assertEqual(q.tip_removal(1, 11, glass), (set(), True, {0: 2, 1: 1}))

    def test_a_swapped_body_keeps_its_place_and_the_others_stay(self):
        text = "20 0 0 1001 0 74 -6.7633 2.9206 0 2 -5.9517 0.4114 -1.5708 46 23.3 -12.3107 -9.5543 0 1000 1.5"
        before = kit.read_level(1, text)
        after = kit.read_level(1, q.swapped(1, text, {0: 2}))
        self.assertEqual([b.id for b in after], [2] + [b.id for b in before[1:]])
        self.assertEqual([(b.x, b.y, b.angle) for b in after], [(b.x, b.y, b.angle) for b in before])


class LayoutTest(unittest.TestCase):
    def test_faults(self):
        ground = box(0.0, -4.5, 13.0, 1.6)
        stub = box(0.0, -2.5, 0.2, 1.0)
        plank = B(24, 0.0, -1.82, 0.0)  # its underside lies on the stub's top
        cases = [
            ("stub on the ground", [ground, box(0.0, -3.2, 0.2, 1.0), B(24, 0.0, -2.52, 0.0)], []),
            ("floating stub", [ground, stub, plank], ["carries blocks and stands on nothing"]),
            ("stub with nothing on it", [ground, stub], []),
            ("a speck", [ground, box(3.0, 0.0, 0.1, 0.2)], ["is 0.20 across"]),
            ("block under the bar", [ground, B(1, 2.0, -3.9, 0.0)], ["lies under the bottom bar"]),
            ("ground reaching under the bar", [ground], []),
            ("scenery wholly under the bar", [ground, box(4.0, -4.5, 0.5, 0.5)], ["nobody sees it"]),
        ]
        for name, bodies, want in cases:
            with self.subTest(name):
                got = q.layout_faults(1, 5, bodies)
                self.assertEqual(len(got), len(want), got)
                for w, g in zip(want, got):
                    self.assertIn(w, g)

    def test_tip_text(self):
        block = B(1, 0.5, -3.3, 0.0)
        self.assertEqual(q.layout_faults(1, 5, [block]), [])  # no tip on this level
        self.assertIn("under the tip text", q.layout_faults(1, 0, [block])[0])
        hw, hh = q.tip_box("Use The Shapes")
        self.assertAlmostEqual(hh, (2 * q.TIP_LINE + 2 * q.TIP_PAD) / 2)
        self.assertGreater(hw, 3.5)

    def test_flying_tip_shows_a_turned_shape(self):
        # the first game's level 3 says flying shapes fall wherever they point
        for angle, faults in ((0.0, 1), (360.0, 1), (90.0, 0), (-45.0, 0)):
            with self.subTest(angle=angle):
                bodies = [B(67, 0.0, 3.7, angle), B(1, 0.0, -1.0, 0.0)]
                self.assertEqual(len([f for f in q.layout_faults(1, 3, bodies) if "points down" in f]), faults)

    def test_adjusted_block(self):
        circle = B(20, 0.0, -1.0, 0.0, scale=20)
        waiting = B(20, 0.0, 3.7, 0.0, scale=20)
        self.assertEqual(q.layout_faults(2, 37, [circle]), [])
        self.assertIn("not on the playfield", q.layout_faults(2, 37, [waiting])[0])


if __name__ == "__main__":
    unittest.main()
