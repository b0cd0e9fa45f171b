#pragma once
#include <string>

namespace skew {

// What the game knows about a body id beyond its template: how its level entry reads, whether the
// player may move it, what kind of scenery it is. The one place these are written; the loader, the
// registry, the background blocks and (through --print-body-table) the level tools all read it.
struct BodyFacts {
    bool scaled = false;      // the level entry gives a size S before the position
    bool box = false;         // the level entry gives a width and a height
    bool fixed = false;       // the player cannot pick it up: pinned, hinged, an area, a cart
    bool cart = false;        // a box on two motorised wheels, part of the playfield all the same
    bool background = false;  // static scenery the level sizes, never cleaned up
};

// The facts of an id; all false for an id the table does not name.
BodyFacts FactsOf(int id);

// Every id with a fact or a body recipe, as one JSON object: for each id its facts and, when it has a
// body, the recipe's shape, fixed size and shrink.
std::string BodyTableJson();

}  // namespace skew
