"""Hand-made levels of the first game, levels 0 to 29, built from the structure library (see handmade.py)."""

import handmade as hm
import levelkit as kit  # noqa: F401
import library as lib  # noqa: F401
from handmade import level
from library import lay, pillar, rock  # noqa: F401


def wide_board(b, x, top, rock_w, board=24, loads=((1, 0.0),), reach=0.0):
    """A board lying flat on a broad rock, loads at the given offsets from the rock's middle, the
    board reaching `reach` further out on the right: the rock is broad enough that a light shape
    on the long end cannot lift the load, only a heavy one tips the board over its edge."""
    rock(b, x - rock_w / 2, x + rock_w / 2, top)
    plank = lay(b, board, x + reach, top)
    out = [plank]
    for body_id, dx in loads:
        out.append(lay(b, body_id, x + dx, b.top_of(plank)))
    return out


@level(1, 4)
def g1_l4(b):
    _, big = wide_board(b, -3.7, -1.5, 1.1, loads=((9, 0.25),), reach=0.2)
    lay(b, 13, big.x, b.top_of(big))
    _, box = wide_board(b, 3.6, -0.6, 0.9, loads=((30, -0.15),), reach=0.2)
    lay(b, 13, 3.6, b.top_of(box))
    hm.balanced_board(b, 1.6, -2.0, loads=(1, 13))
    return [48, 48, 1], {
        "idea": "Two boards lie on broad rocks: a box on the end cannot tip them, a heavy box can.",
        "mechanic": "heavy blocks", "structures": ["heavy block on a lever", "heavy block on a lever", "see-saw"], "ending": "strike",
        "needs": [46, 47, 48, 49],
        "solution": [("drop", 48, -2.15, -0.6, 0), ("drop", 48, 5.15, 0.25, 0), ("drop", 1, 1.0, 2.3, 0)],
    }


# The levels of this module that stand in the texts.
hm.SHIPPED |= {(1, 4)}
