"""Hand-made levels of the second game, levels 36 to 44, built from the structure library (see
handmade.py)."""

import handmade as hm
import handmade_game2 as g2
import levelkit as kit  # noqa: F401
import library as lib  # noqa: F401
from handmade import level
from library import lay, pillar, rock  # noqa: F401


def cart_ledge(b, x0, x1, top, column, cart_x, drive, cart_id, load, poles=2, speed=1.0, width=1.1):
    """A motor cart on a slab of rock reaching out from a column (x from column[0] to column[1]),
    loaded with the (dx, id) blocks in stacks, bricks stood on end between it and the brink it
    drives to. Returns the cart's index (to tap)."""
    rock(b, *column, top - 0.35)
    g2.slab(b, x0, x1, top)
    cart = b.add(cart_id, cart_x, top + 0.42 + lib.GAP, width=width, height=0.4, speed=speed, role="cart")
    tops = {}
    for dx, i in load:
        tops[dx] = b.top_of(lay(b, i, cart_x + dx, tops.get(dx, cart.y + 0.2)))
    brink = x1 if drive > 0 else x0
    for k in range(poles):
        lay(b, 2, brink - drive * (0.3 + 0.45 * k), top, angle=90.0)
    return b.entries.index(cart)


@level(2, 36)
def g2_l36(b):
    # a motor cart waits on a high shelf at the left, driving off the screen's edge when tapped (so
    # that it never reaches the board); three glass panes, one on another, hold a pile of boxes in a
    # walled shaft at the right, each pane wanting its own hammer; a board balanced between them on a
    # wide rock, so that only a knock far out on its end tips it
    cart = cart_ledge(b, -6.5, -3.2, -0.6, (-4.6, -3.9), -4.3, -1, 85,
                      load=((-0.4, 1), (-0.4, 1), (0.45, 1), (0.45, 1)))
    # thin poles across both stacks: points at little weight
    t = b.top_of(b.entries[cart + 2])
    for _ in range(4):
        t = b.top_of(lay(b, 19, b.entries[cart].x + 0.025, t))
    well = hm.glass_well(b, 3.8, -1.9, blocks=(74, 74, 1, 1, 1), pane=74)
    board = hm.balanced_board(b, -1.2, -1.9, board=10, loads=(1, 1), reach=0.75, rock_w=0.5)
    return [80, 80, 80, 1, 21], {
        "idea": "A loaded motor cart waits on a shelf, three glass panes hold boxes in a walled shaft and a board balances between: a tap, three hammers and a knock.",
        "mechanic": "motor carts", "structures": ["motor cart on a shelf", "glass floor", "balanced board"],
        "ending": "strike", "needs_tap": True,
        "solution": [("drop", 1, round(board[2].x + 0.35, 2), 1.8, 0), ("drop", 80, 3.8, round(well[2].y, 2), 0), ("drop", 80, 3.8, round(well[1].y, 2), 0),
                     ("drop", 80, 3.8, round(well[0].y, 2), 0),
                     ("tap", cart)],
    }



@level(2, 39)
def g2_l39(b):
    # a loaded plank on motor tires at the left, a loaded board across a big free turbine at the
    # right, and between them three boxes sunk in a notch that nothing but the bombs reaches
    tires = g2.conveyor(b, -4.7, 0.0, 0.3, columns=(-1.12, -0.37, 0.37, 1.12), rows=2)
    _, end = g2.turbine_board(b, 4.8, -1.5, 1, load=(1, 1, 1), offset=0.35)
    sunk = hm.boxed(b, 0.4, -2.4, body_id=1, rim=1.8)
    middle = lay(b, 1, 0.4, b.top_of(sunk))
    over = lay(b, 1, 0.4, b.top_of(middle))
    return [48, 79, 79, 79], {
        "idea": "A loaded plank on motor tires, a loaded board across a big turbine and three boxes in a notch: a tap, a heavy block far out on the board and three bombs.",
        "mechanic": "motor tires", "structures": ["conveyor on motor tires", "board on a turbine", "well"],
        "ending": "strike",
        # the tap first: the round ends as soon as the last shape has been let go and all is at rest
        "solution": [("tap", tires[0]), ("drop", 48, round(end - 0.25, 2), 2.4, 0), ("drop", 79, 0.4, round(over.y, 2), 0),
                     ("drop", 79, 0.4, round(middle.y, 2), 0), ("drop", 79, 0.4, round(sunk.y, 2), 0)],
    }



@level(2, 42)
def g2_l42(b):
    # a loaded board across a big free turbine at the left, a motor arm turning slowly over a
    # balanced board in the middle (flat it shields the board, stopped upright it lets a knock
    # through), a loaded motor cart on a shelf at the right driving off the screen's edge
    _, end = g2.turbine_board(b, -5.1, -1.5, -1, load=(1, 1, 1), offset=0.35)
    rate = 90.0 / 148              # degrees per frame: upright when the tap comes, after one drop
    arm, ends = g2.arm_over_board(b, 0.2, -2.3, 0.9, round(rate / 0.776, 4), board=24, middle=())
    cart = cart_ledge(b, 2.6, 6.5, -0.9, (3.9, 4.6), 4.2, 1, 86, load=((-0.4, 1), (-0.4, 1), (0.45, 1), (0.45, 1)))
    brink = lay(b, 1, 2.6 + 0.05, -0.9)  # at the shelf's inner brink, over the pit beside the board
    return [48, 1, 1, 1], {
        "idea": "A heavy block far out on a turbine board, a motor arm stopped upright to let a knock through to the board beneath it, a tap to drive a loaded cart off its shelf and a knock for the box at the shelf's brink.",
        "mechanic": "motor hinge", "structures": ["board on a turbine", "motor arm over a board", "motor cart on a shelf"],
        "ending": "strike",
        "solution": [("drop", 48, round(end + 0.25, 2), 2.4, 0), ("tap", arm, 1), ("tap", cart, 1),
                     ("drop", 1, round(ends[0] + 0.3, 2), 1.8, 0), ("drop", 1, round(brink.x - 0.3, 2), 1.8, 0)],
    }


# The levels of this module that stand in the texts.
hm.SHIPPED |= {(2, 36), (2, 39), (2, 42)}
