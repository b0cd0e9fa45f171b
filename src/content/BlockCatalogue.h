#pragma once
#include <string>
#include <vector>

#include "platform/Math.h"

namespace skew {

// The kinds of block template. Each kind is one recipe of components (see BlockTemplates.cpp);
// the rows below only say which kind a template is and what its shape looks like.
enum class BlockKind {
    Shape,               // ordinary brick shape
    Helium,              // lighter than air: rises
    Heavy,               // "1T": five times as dense, metal
    Gravity,             // "G": falls towards its own down
    Glass,               // cracks and breaks
    Hinged,              // turns freely on a pin in the world
    MotorHinge,          // a hinged piece whose motor the player switches
    Saw,                 // fixed toothed disc
    Turbine,             // free wheel on a pin
    BlackHole,           // swallows what falls in
    GravityBox,          // area that pushes along its own x axis
    Cart,                // box on two motorised wheels
    MotoredCircle,       // wheel on a pin whose spin is set directly
    BackgroundBall,      // static, sized by the level, drawn as a mesh
    BackgroundBox,
    WoodBall,            // movable, sized by the level, can burn
    WoodBox,
    IceBall,             // movable, sized by the level, melts next to fire
    IceBox,
    Hammer,              // special items
    EraseBomb,
    GravityChangePiece,
    FlamePiece,
    Bonus,               // gold shapes that sparkle
};

// One block template: its number, its object name (number, blank, shape name with blanks),
// its kind and its shape in template units around its centre.
struct BlockRow {
    int number = 0;
    std::string name;
    BlockKind kind = BlockKind::Shape;
    std::vector<Vec2> outline;  // polygon collider; empty for a circle
    float radius = 0;           // circle collider radius when there is no outline
    int sheet = -1;             // brick sheet of its picture; -1 for a picture of its own
    float hitPoints = 0;        // 0: the block's default
    std::string description;
};

// The 91 block templates, in template number order.
const std::vector<BlockRow>& BlockRows();

}  // namespace skew
