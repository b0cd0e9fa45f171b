#pragma once
// Internal to the physics layer: game code never includes Box2D.
#include <box2d/box2d.h>

#include "platform/Math.h"

namespace skew {

inline ::b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const ::b2Vec2& v) { return {v.x, v.y}; }

}  // namespace skew
