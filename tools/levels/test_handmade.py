"""Tests of what the hand-made levels' tools decide without a game: where a placed level's pieces and
drops go, and which run of places a centred drop takes. Run: python3 tools/levels/test_handmade.py"""

import unittest

import design
import handmade
import levelcentre


class PlacedTest(unittest.TestCase):
    def setUp(self):
        self.entries = [design.Entry(28, -2.0, -2.5, width=1.0, height=2.0, role="terrain"),
                        design.Entry(21, -1.5, -1.0, angle=30.0),
                        design.Entry(58, 1.0, 0.0, speed=2.5, role="scenery"),
                        design.Entry(1, -5.0, 3.5, role="shape")]
        self.record = {"solution": [("drop", 1, -1.2, 1.5, 1), ("tap", 2), ("drop", 1, 0.4, 1.0, 0, 120)],
                       "turned": {68: 90.0}, "ending": "strike"}

    def test_the_playfield_and_the_drops_move_and_the_container_stays(self):
        cases = [
            # (mirror, dx, field x after, angle of the triangle, its id, motor speed, drops (x, turns), turned)
            (False, 1.5, [-0.5, 0.0, 2.5], 30.0, 21, 2.5, [(0.3, 1), (1.9, 0)], 90.0),
            (True, 0.0, [2.0, 1.5, -1.0], -30.0, 22, -2.5, [(1.2, 7), (-0.4, 0)], -90.0),
            (True, -0.5, [1.5, 1.0, -1.5], -30.0, 22, -2.5, [(0.7, 7), (-0.9, 0)], -90.0),
        ]
        for mirror, dx, xs, angle, tri, speed, drops, turned in cases:
            with self.subTest(mirror=mirror, dx=dx):
                out, record = handmade.placed(self.entries, self.record, mirror, dx)
                self.assertEqual([round(e.x, 4) for e in out[:3]], xs)
                self.assertEqual((out[1].angle, out[1].id, out[2].speed), (angle, tri, speed))
                self.assertEqual((out[3].x, out[3].y), (-5.0, 3.5))  # the waiting shape as it was
                got = [(round(m[2], 4), m[4]) for m in record["solution"] if m[0] == "drop"]
                self.assertEqual(got, drops)
                self.assertEqual(record["solution"][1], ("tap", 2))
                self.assertEqual(record["solution"][2][5], 120)  # a drop's wait kept
                self.assertEqual(record["turned"][68], turned)
        self.assertEqual(self.entries[1].x, -1.5)  # the level as laid is left alone
        self.assertEqual(self.record["solution"][0][2], -1.2)


class RunIntervalTest(unittest.TestCase):
    def test_the_run_of_winning_places_around_the_aim(self):
        step, reach = levelcentre.STEP, levelcentre.REACH
        cases = [
            ("a run to either side", lambda d: -0.1 - 1e-9 <= d <= 0.3 + 1e-9, (-0.1, 0.3)),
            ("the aim itself loses", lambda d: d > 0.2, None),
            ("only the aim wins", lambda d: abs(d) < 1e-9, (0.0, 0.0)),
            ("wins everywhere: the reach bounds it", lambda d: True, (-reach, reach)),
            ("a second run past a gap is not reached", lambda d: abs(d) <= 0.05 + 1e-9 or 0.3 <= d <= 0.6,
             (-0.05, 0.05)),
        ]
        for name, wins, want in cases:
            with self.subTest(name):
                got = levelcentre.run_interval(wins)
                if want is None:
                    self.assertIsNone(got)
                else:
                    self.assertAlmostEqual(got[0], want[0], delta=step / 2)
                    self.assertAlmostEqual(got[1], want[1], delta=step / 2)


if __name__ == "__main__":
    unittest.main()
