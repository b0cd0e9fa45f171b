"""Hand-made levels of the third game, built from the structure library (see handmade.py)."""

import handmade as hm
import levelkit as kit  # noqa: F401
import library as lib
from handmade import level
from library import lay, pillar, rock


# ---- structures of this game's levels -----------------------------------------------------------

@lib.kind("slit roof", "turning", "a rock roof over a pit with a narrow slit: only a long shape turned on end falls through")
def slit_roof(b, c, side, roof=0.5, slit=(0.45, 1.0), pit_floor=-2.5, reach=1.1, storeys=2, aim=1.22):
    """A long board balanced on a pillar under a rock roof, a stack of boxes on each end; the roof
    runs from a wall beside the board out past the edge of the playfield, broken only by a slit
    over the board's `side` end. A flat long shape rests across the slit; turned on end it drops
    through, tips the board and the loads slide off into the open pit beside it."""
    s = side
    inner = c - s * 1.9            # the wall that carries the roof on the board's other side
    # The slit reaches from over the board's end stack to past the board's end: a shape let go too
    # far in rests on the roof, too far out it falls past the board into the pit.
    slit_at = c + s * aim
    slit_in, slit_out = slit_at - s * slit[0], slit_at + s * slit[1]
    outer = s * 6.55               # the roof's far end rests on a wall just off the screen
    rock(b, *sorted((inner, inner - s * 0.4)), roof)
    rock(b, *sorted((outer, outer + s * 0.35)), roof)
    for x0, x1 in ((inner, slit_in), (slit_out, outer)):
        b.add(28, (x0 + x1) / 2, roof - 0.15, width=abs(x1 - x0), height=0.3, role="scenery")
    pillar(b, c, pit_floor, 0.3)
    board = lay(b, 24, c, pit_floor)
    out = [board]
    for dx in (-reach, reach):
        t = b.top_of(board)
        for _ in range(storeys):
            out.append(lay(b, 1, c + dx, t))
            t = b.top_of(out[-1])
    return out


@level(3, 1)
def g3_l1(b):
    slit_roof(b, -3.0, -1)
    slit_roof(b, 3.0, 1)
    rock(b, -0.7, 0.7, -1.2)
    return [10, 10, 24, 11, 24, 10], {
        "idea": "Two boards under a rock roof: a long shape turned on end is the only thing that falls through the slits.",
        "mechanic": "turning shapes", "structures": ["slit roof", "slit roof"], "ending": "strike",
        "solution": [("drop", 10, -4.22, 1.65, 2), ("drop", 10, 4.22, 1.65, 2)],
    }


# The levels of this module that stand in the texts.
hm.SHIPPED |= {(3, 1)}
