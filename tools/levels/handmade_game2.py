"""Hand-made levels of the second game, built from the structure library (see handmade.py)."""

import math

import handmade as hm
import levelkit as kit  # noqa: F401
import library as lib  # noqa: F401
from handmade import level
from library import lay, pillar, rock  # noqa: F401


def slab(b, x0, x1, top, thick=0.35):
    """A roof of rock reaching out from the column it rests on (the column's top at `top`)."""
    return b.add(28, (x0 + x1) / 2, top - thick / 2, width=x1 - x0, height=thick, role="scenery")


@lib.kind("stacked board", "lever", "a board balanced on a narrow rock, a stack at each end: press one end down")
def stacked_board(b, x, top, board=24, stack=(1, 1), rock_w=0.3, inset=0.05, middle=()):
    """A board balanced across a narrow rock, a stack at each end: pressed down at one end it tips
    both stacks into the pits beside the rock."""
    rock(b, x - rock_w / 2, x + rock_w / 2, top)
    plank = lay(b, board, x, top)
    hw = kit.size(board)[0] / 2
    out = [plank]
    for sx in (-1, 1):
        t = b.top_of(plank)
        for i in stack:
            e = lay(b, i, x + sx * (hw - kit.size(i)[0] / 2 - inset), t)
            out.append(e)
            t = b.top_of(e)
    for dx, i in middle:
        out.append(lay(b, i, x + dx, b.top_of(plank)))
    return out


@lib.kind("roof with a slot", "turn", "rock roofs with narrow slots between them: only a shape turned to fit gets through")
def slotted_roof(b, inner_top=1.3, inner_half=2.9, outer_top=0.2, outer_from=4.2, column=(5.3, 6.5)):
    """A high roof over the middle on one central column and a lower roof at each side on a column
    at the screen's edge; between them, over x = inner_half to outer_from, a slot on either side."""
    rock(b, -0.25, 0.25, inner_top)
    slab(b, -inner_half, inner_half, inner_top)
    for s in (-1, 1):
        rock(b, *sorted((s * column[0], s * column[1])), outer_top)
        slab(b, *sorted((s * outer_from, s * column[1])), outer_top)


@level(2, 1)
def g2_l1(b):
    # two boards piled with thin poles (many light pieces: points without much weight) under rock
    # roofs; the only ways in are slots above their outer ends
    for s in (-1, 1):
        stacked_board(b, s * 2.45, -2.4, stack=(19,) * 5)
    slotted_roof(b)
    return [10, 10], {
        "idea": "Two boards piled with poles hide under rock roofs: only a long brick turned on end slips through the slot onto each.",
        "mechanic": "turning shapes", "structures": ["stacked board", "stacked board", "roof with a slot"], "ending": "strike",
        "solution": [("drop", 10, -3.55, 1.6, 2), ("drop", 10, 3.55, 1.6, 2)],
    }




class Slope:
    """A slab of rock laid aslant from (x0, y0) down to x1, its ends on two rock columns."""

    def __init__(self, b, x0, y0, x1, angle):
        self.b, self.x0, self.y0, self.a = b, x0, y0, math.radians(angle)
        self.x1, self.y1 = x1, y0 + (x1 - x0) * math.tan(self.a)
        length = abs(x1 - x0) / math.cos(self.a)
        hi, lo = sorted((x0, x1)) if x0 < x1 else sorted((x1, x0))
        # the columns stand just inside each end, so the slab rests on their tops
        for x, y in ((x0, self.y0), (x1, self.y1)):
            rock(b, x - 0.25, x + 0.25, y - 0.3 - 0.25 * abs(math.tan(self.a)))
        b.add(28, (x0 + x1) / 2 + 0.15 * math.sin(self.a), (self.y0 + self.y1) / 2 - 0.15 * math.cos(self.a),
              angle=angle, width=length, height=0.3, role="scenery")

    def put(self, body_id, x, role="start", angle=0.0, **kw):
        """A body standing on the slope at x, tilted with it (`angle` 90: stood on end)."""
        e = self.b.add(body_id, x, 0, angle=math.degrees(self.a) + angle, role=role, **kw)
        # the box extent of a tilted body is wider than it; its own half height is wanted here
        hh = 0.42 if body_id in kit.CARTS else kit.size(body_id)[1 if angle == 0 else 0] / 2
        surface = self.y0 + (x - self.x0) * math.tan(self.a)
        d = hh + lib.GAP
        e.x, e.y = x - math.sin(self.a) * d, surface + math.cos(self.a) * d
        return e

    def load(self, on, body_id, dx=0.0, role="start"):
        """A body on the deck of `on` (laid along the slope), dx along the deck from its centre."""
        base = 0.2 if on.id in kit.CARTS else kit.size(on.id)[1] / 2
        d = base + kit.size(body_id)[1] / 2 + lib.GAP
        e = self.b.add(body_id, 0, 0, angle=math.degrees(self.a), role=role)
        c, s = math.cos(self.a), math.sin(self.a)
        e.x, e.y = on.x + dx * c - s * d, on.y + dx * s + c * d
        return e


@level(2, 9)
def g2_l9(b):
    # two carts loaded with poles, each held on a slope by a chock, high over a wide pit; a capped
    # column between them
    solution = []
    POLES = {-1: 7, 1: 7}
    for s, top, angle in ((-1, 0.1, -4.5), (1, -0.3, 4.5)):
        slope = Slope(b, s * 6.45, top, s * 2.7, angle)
        cart = slope.put(84 if s < 0 else 83, s * 5.45, role="cart", width=1.1, height=0.9)
        # the load: a pile of thin poles, many pieces at little weight against the chock
        top_piece = cart
        for _ in range(POLES[s]):
            top_piece = slope.load(top_piece, 19)
        # the chock: a brick stood on end against the cart's front
        reach = (1.75 * 1.1 / 2 + kit.size(2)[1] / 2 - 0.03) * math.cos(math.radians(angle))
        chock = slope.put(2, cart.x - s * reach, angle=90.0)
        solution.append(("drop", 79, round(chock.x, 2), round(chock.y, 2), 0))
    cap = lib.capped_column(b, 0.6, -0.8, cap=1, uprights=1, upright=2, post=0.3)
    lay(b, 1, 0.6, b.top_of(cap))
    return [79, 79, 1], {
        "idea": "Two loaded carts are held on slopes by chocks: bomb a chock away and its cart rolls down into the pit.",
        "mechanic": "carts", "structures": ["ramp to a cart", "ramp to a cart", "capped column"], "ending": "strike",
        "needs": [83, 84],
        "solution": solution + [("drop", 1, 0.15, 2.4, 0)],
    }


@level(2, 18)
def g2_l18(b):
    # a rock under each turbine would catch the board if the turbine were not there
    units = ((-1.9, -1.85, -1), (2.0, -1.55, 1))
    solution = []
    for (x, pin, out_side), shape in zip(units, (1, 1)):
        _, end = turbine_board(b, x, pin, out_side, scale=28.0, load=(1, 1, 1), offset=0.12)
        r = kit.RADIUS_PER_SCALE * 28.0
        rock(b, x - 0.7, x + 0.7, pin - r - 0.2)
        solution.append(("drop", shape, round(end - out_side * 0.3, 2), 2.4, 0))
    return [1, 1, 21], {
        "idea": "Loaded boards lean across free turbines onto rocks: a knock far out on an end turns a turbine and it throws the load off.",
        "mechanic": "turbines", "structures": ["board on a turbine", "board on a turbine"], "ending": "strike",
        "needs_fixed": [81],
        "solution": solution,
    }


@lib.kind("loaded catapult", "mass", "a board on a rock with a heavy load at its short end: only a heavy drop on the long end throws it")
def catapult(b, fulcrum_x, top, side=1, board=24, short=0.85, columns=2, rows=3, stop_w=0.3):
    """A board over a narrow rock, its short arm reaching `short` towards -side and resting on a
    stop, loaded with columns of boxes; the long arm reaches out towards `side`."""
    w = kit.size(board)[0]
    pillar(b, fulcrum_x, top, 0.3)
    cx = fulcrum_x + side * (w / 2 - short)
    end = cx - side * w / 2
    pillar(b, end + side * (stop_w / 2 + 0.05), top, stop_w)
    plank = lay(b, board, cx, top)
    out = [plank]
    for c in range(columns):
        x = end + side * (0.05 + kit.size(1)[0] * (c + 0.5))
        out += hm.column(b, [1] * rows, x, b.top_of(plank))
    return out, cx + side * w / 2


@level(2, 21)
def g2_l21(b):
    # two boards pointing the same way, one low at the left and one high in the middle
    _, left_tip = catapult(b, -3.3, -1.6, side=1, short=1.65, columns=2, rows=3)
    _, right_tip = catapult(b, 1.5, -0.5, side=1, short=1.65, columns=2, rows=3)
    return [48, 48, 1], {
        "idea": "Piles of boxes weigh down the short ends of two boards: only a heavy block near a long end throws a pile.",
        "mechanic": "heavy blocks", "structures": ["loaded catapult", "loaded catapult"],
        "ending": "strike",
        "solution": [("drop", 48, round(left_tip - 0.3, 2), 1.8, 0), ("drop", 48, round(right_tip - 0.3, 2), 1.8, 0)],
    }


@lib.kind("board on a turbine", "mass", "a loaded board across a free turbine, its inner end on a rock: only weight far out on the outer end turns the wheel")
def turbine_board(b, x, pin, out_side, scale=45.0, board=10, load=(1, 1), middle=1, offset=0.25):
    """A big free turbine on its pin over open ground; a board lies across its top with its centre
    `offset` inwards (away from `out_side`), its inner end on a narrow rock, a stack at each end and
    a block in the middle. The board leans on the rock, so only weight far out on the outer end
    turns the wheel, which then throws the board and its load outwards."""
    r = kit.RADIUS_PER_SCALE * scale
    wheel = b.add(81, x, pin, scale=scale, role="scenery")
    cx = x - out_side * offset
    plank = lay(b, board, cx, pin + r)
    hw = kit.size(board)[0] / 2
    inner_end = cx - out_side * hw
    pillar(b, inner_end + out_side * 0.2, pin + r - 0.005, 0.3)
    out = [wheel, plank]
    for sx in (-1, 1):
        t = b.top_of(plank)
        for i in load:
            e = lay(b, i, cx + sx * (hw - kit.size(i)[0] / 2 - 0.02), t)
            out.append(e)
            t = b.top_of(e)
    if middle:
        out.append(lay(b, middle, cx, b.top_of(plank)))
    return out, cx + out_side * hw


@level(2, 20)
def g2_l20(b):
    _, left_end = turbine_board(b, -4.7, -1.9, -1, load=(1, 1, 1))
    _, right_end = turbine_board(b, 4.8, -1.5, 1, load=(1, 1, 1))
    return [48, 48, 1], {
        "idea": "Loaded boards lean across big free turbines onto rocks: only a 1T block far out on an end turns a turbine and throws its load.",
        "mechanic": "heavy blocks", "structures": ["board on a turbine", "board on a turbine"], "ending": "strike",
        "needs": [46, 47, 48, 49],
        "solution": [("drop", 48, round(left_end + 0.35, 2), 2.4, 0), ("drop", 48, round(right_end - 0.35, 2), 2.4, 0)],
    }


@lib.kind("conveyor on motor tires", "tap", "a loaded plank lies on two motor tires: tap a tire and it drives the plank off its end")
def conveyor(b, x, pin, speed, scale=22.0, apart=1.8, plank=24, columns=(-0.55, 0.55), rows=3):
    """Two motor tires side by side on their pins, a plank across their tops carrying columns of
    boxes. Returns the index of the tire to tap (the one the plank leaves over)."""
    r = kit.RADIUS_PER_SCALE * scale
    tires = [b.add(91, x + dx, pin, scale=scale, speed=speed, role="scenery") for dx in (-apart / 2, apart / 2)]
    board = lay(b, plank, x, pin + r)
    for dx in columns:
        t = b.top_of(board)
        for _ in range(rows):
            t = b.top_of(lay(b, 1, x + dx, t))
    return [b.entries.index(e) for e in tires]


@level(2, 30)
def g2_l30(b):
    left = conveyor(b, -4.6, -0.7, 0.3, columns=(-0.76, 0.0, 0.76))
    right = conveyor(b, 4.7, -2.0, -0.3, columns=(-0.76, 0.0, 0.76))
    # two rocks of different heights between them, a box at the outer brink of each, each to be
    # knocked over by its own drop
    rock(b, -1.9, -0.9, -1.0)
    lb = lay(b, 1, -1.9 + 0.12, -1.0)
    rock(b, 0.9, 1.9, 0.0)
    rb = lay(b, 1, 1.9 - 0.12, 0.0)
    return [1, 1, 21], {
        "idea": "Loaded planks lie on motor tires: tap a tire and it drives its plank off the screen; two boxes at a rock's brinks each want a knock outwards.",
        "mechanic": "motor tires", "structures": ["conveyor on motor tires", "conveyor on motor tires", "terrain steps"],
        "ending": "strike", "needs_tap": True,
        "solution": [("drop", 1, round(lb.x - 0.3, 2), 1.8, 0), ("drop", 1, round(rb.x + 0.3, 2), 1.8, 0),
                     ("tap", left[0]), ("tap", right[1])],
    }


@lib.kind("motor cart on a shelf", "tap", "a loaded motor cart waits on a rock shelf behind a row of bricks: tap it and it shoves them off")
def cart_shelf(b, x0, x1, top, cart_x, drive, cart_id, speed=1.0, width=1.1, load=((0.0, 1), (0.0, 1)), poles=2):
    """A rock shelf from x0 to x1; a motor cart at cart_x that drives towards `drive` (±1), loaded
    with the (dx, id) blocks in stacks; bricks stood on end between it and the brink. Returns the
    cart's index (to tap)."""
    rock(b, x0, x1, top)
    cart = b.add(cart_id, cart_x, top + 0.42 + lib.GAP, width=width, height=0.4, speed=speed, role="cart")
    deck = cart.y + 0.2
    tops = {}
    for dx, i in load:
        e = lay(b, i, cart_x + dx, tops.get(dx, deck))
        tops[dx] = b.top_of(e)
    brink = x1 if drive > 0 else x0
    for k in range(poles):
        lay(b, 2, brink - drive * (0.3 + 0.45 * k), top, angle=90.0)
    return b.entries.index(cart)


lib.kind("balanced board", "knock", "a board balanced on a rock, a block at each end: a knock far out on one end tips both")(
    hm.balanced_board)


@level(2, 33)
def g2_l33(b):
    left = cart_shelf(b, -6.5, -2.6, -0.9, -5.2, 1, 86, load=((-0.4, 1), (-0.4, 1), (0.45, 1), (0.45, 1)))
    right = cart_shelf(b, 2.5, 6.5, -1.5, 5.2, -1, 85, load=((-0.45, 1), (-0.45, 1), (0.4, 1), (0.4, 1)))
    board = hm.balanced_board(b, -0.2, -1.9, board=10, loads=(1, 1), reach=0.75, rock_w=0.5)
    return [1, 13, 21], {
        "idea": "Two loaded motor carts wait on rock shelves behind bricks stood on end: tap each to drive it into the pit; a board balanced between them wants a knock on its end.",
        "mechanic": "motor carts", "structures": ["motor cart on a shelf", "motor cart on a shelf", "balanced board"],
        "ending": "strike", "needs_tap": True,
        "solution": [("drop", 1, round(board[2].x + 0.35, 2), 1.8, 0), ("tap", left), ("tap", right)],
    }


@lib.kind("motor arm over a board", "tap", "a motor arm turns over a balanced board: stopped upright it lets a knock through, left running or flat it shields the board")
def arm_over_board(b, x, rock_top, pin_y, force, angle=0.0, hinge=90, board=10, ends=(1, 1), middle=(1, 1)):
    """A balanced board on a narrow rock, stacks at its ends and in its middle; above it a motor arm
    on its pin, long enough to cover the board when flat. Returns the arm's index and the board's
    ends."""
    rock(b, x - 0.15, x + 0.15, rock_top)
    plank = lay(b, board, x, rock_top)
    hw = kit.size(board)[0] / 2
    for dx, stack in ((-(hw - 0.38), ends), (hw - 0.38, ends), (0.0, middle)):
        t = b.top_of(plank)
        for i in stack:
            t = b.top_of(lay(b, i, x + dx, t))
    arm = b.add(hinge, x, pin_y, angle=angle, speed=force, role="scenery")
    return b.entries.index(arm), (x - hw, x + hw)


@level(2, 27)
def g2_l27(b):
    # The arms turn slowly: upright first at frame 148, when the first tap comes (after the middle
    # board, which has no arm, has been knocked); the second arm, tapped 3 frames later, starts that
    # much further round, so that it too stops upright.
    rate = 90.0 / 148              # degrees per frame
    force = rate / 0.776           # a unit of force turns an arm 0.776 degrees a frame
    middle = hm.balanced_board(b, 0.0, -2.0, board=24, loads=(1, 1), reach=1.11)
    for e in middle[1:]:
        lay(b, 1, e.x, b.top_of(e))
    taps, drops = [], []
    for k, (x, rock_top, pin, side) in enumerate(((-4.4, -2.3, 0.9, -1), (4.4, -2.25, 0.95, 1))):
        arm, ends = arm_over_board(b, x, rock_top, pin, round(force, 4), angle=round(3 * k * rate, 2), board=24,
                                   middle=())
        taps.append(("tap", arm, 1))
        drops.append(("drop", 1, round(ends[side > 0] - side * 0.3, 2), 1.8, 0))
    taps[-1] = taps[-1][:2]
    return [1, 1, 1], {
        "idea": "Motor arms turn over two balanced boards: stop each upright with a tap, then knock each board's end; a third board between them has no arm.",
        "mechanic": "motor hinge", "structures": ["motor arm over a board", "motor arm over a board", "balanced board"],
        "ending": "strike", "needs_tap": True,
        "solution": [("drop", 1, round(middle[2].x + 0.3, 2), 1.8, 0)] + taps + drops,
    }


@lib.kind("ball on a loaded board", "knock", "a ball between two columns of boxes on a board on a narrow rock: a box on one column tips it all off")
def ball_board(b, x, top, side=1, lean=0.03, rows=3, ball_scale=26.0, rock_w=0.3, board=24, inset=0.05):
    """A ball on a board on a narrow rock, a column of boxes at each end of the board: the ball sits
    over the middle and rolls off once an end goes down. The board lies `lean` towards `side` off the
    rock's centre, so its weight is nearer the outer edge of the rock's top: a box on the outer column
    tips it outwards more readily than one on the inner column tips it inwards."""
    rock(b, x - side * lean - rock_w / 2, x - side * lean + rock_w / 2, top)
    plank = lay(b, board, x, top)
    hw = kit.size(board)[0] / 2
    out = [plank]
    for sx in (-1, 1):
        t = b.top_of(plank)
        for _ in range(rows):
            e = lay(b, 1, x + sx * (hw - kit.size(1)[0] / 2 - inset), t)
            out.append(e)
            t = b.top_of(e)
    out.append(lay(b, 20, x, b.top_of(plank), scale=ball_scale))
    return out


@level(2, 11)
def g2_l11(b):
    # two balls on boards on narrow rocks, boxes piled at the boards' ends; one low at the left,
    # one higher at the right. Only a box on an outer column sends a board off the screen's edge:
    # tipped inwards, its load lands on the mesa and stays in play
    ball_board(b, -4.3, -2.2, side=-1, lean=0.03, rows=4)
    ball_board(b, 4.3, -1.3, side=1, lean=0.03, rows=4)
    # a mesa between them: what is let go over the middle stays on it
    rock(b, -2.6, 2.6, -2.0)
    return [1, 1], {
        "idea": "Balls ride on boards balanced on narrow rocks, boxes piled at both ends: a box on an end tips board, boxes and ball away.",
        "mechanic": "dropping shapes", "structures": ["ball on a loaded board", "ball on a loaded board"], "ending": "strike",
        "solution": [("drop", 1, -5.4, 1.7, 0), ("drop", 1, 5.4, 2.6, 0)],
    }


@level(2, 13)
def g2_l13(b):
    # the boards of level 11 turned into a lifting puzzle: each lies so far outwards on its rock
    # that the push of a helium box let go under its inner end tips it outwards;
    # one board low at the far left with taller columns, one higher and nearer the middle at the right
    for x, top, rows in ((-4.3, -1.8, 4), (3.7, -0.6, 3)):
        ball_board(b, x, top, side=1 if x > 0 else -1, lean=0.13, rows=rows)
    return [54, 54], {
        "idea": "Balls ride on loaded boards balanced on narrow rocks: a helium box let go under a board's inner end lifts it, and board, boxes and ball slide off the screen's edge.",
        "mechanic": "helium", "structures": ["ball on a loaded board", "ball on a loaded board"],
        "ending": "strike",
        "solution": [("drop", 54, -3.0, -2.6, 0), ("drop", 54, 2.45, -1.4, 0)],
    }

# The levels of this module that stand in the texts.
hm.SHIPPED |= {(2, 1), (2, 9), (2, 11), (2, 13), (2, 18), (2, 20), (2, 21), (2, 27), (2, 30), (2, 33)}
