"""Hand-made levels of the second game, levels 36 to 44, built from the structure library (see
handmade.py)."""

import handmade as hm
import levelkit as kit  # noqa: F401
import library as lib  # noqa: F401
from handmade import level  # noqa: F401
from library import lay, pillar, rock  # noqa: F401

# The levels of this module that stand in the texts.
hm.SHIPPED |= set()
