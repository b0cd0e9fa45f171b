"""Hand-made levels of the second game, built from the structure library (see handmade.py)."""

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


@lib.kind("roof with a slot", "turn", "a rock roof with one narrow slot: only a shape turned to fit gets through")
def slotted_roof(b, x0, x1, top, slot, width):
    """Two roofs from x0 to x1 with a slot of `width` centred at `slot`, each reaching from a rock
    column at its outer end."""
    for a, c in ((x0, slot - width / 2), (slot + width / 2, x1)):
        col = (a, a + 1.0) if a == x0 else (c - 1.0, c)
        rock(b, *col, top)
        slab(b, a, c, top)


@level(2, 1)
def g2_l1(b):
    # two loaded boards under rock roofs; the only ways in are slots above their outer ends
    rock(b, -0.25, 0.25, 1.3)
    slab(b, -2.9, 2.9, 1.3)
    for s in (-1, 1):
        stacked_board(b, s * 2.45, -2.4, middle=((-0.4, 1), (0.4, 1)))
        rock(b, *sorted((s * 5.3, s * 6.5)), 0.2)
        slab(b, *sorted((s * 4.2, s * 6.5)), 0.2)
    return [10, 10], {
        "idea": "Two loaded boards hide under rock roofs: only a long brick turned on end slips through the slot onto each.",
        "mechanic": "turning shapes", "structures": ["stacked board", "stacked board", "roof with a slot"], "ending": "strike",
        "solution": [("drop", 10, -3.55, 1.6, 2), ("drop", 10, 3.55, 1.6, 2)],
    }


# The levels of this module that stand in the texts.
hm.SHIPPED |= {(2, 1)}
