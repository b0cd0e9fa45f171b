#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/Math.h"

namespace skew {

// Triangles cut along the whole-number lines of their texture coordinates, so that each piece
// lies within one repeat of the texture, with its coordinates brought into 0..1. SDL's geometry
// call refuses a whole batch when any coordinate lies outside 0..1 (by as little as 1e-9), so
// every coordinate handed out is clamped into it; cut like this, a texture repeats all the same.
class TiledGeometry {
public:
    // Whether the coordinates cross a whole number (or lie outside 0..1), that is, need a cut.
    static bool NeedsCut(std::span<const Vec2> uvs);

    // The coordinate moved into the repeat that starts at `cell` and clamped to 0..1: what lies
    // within the slack of a whole number comes out a hair outside the repeat by rounding.
    static Vec2 InCell(Vec2 uv, Vec2 cell);

    // Replaces the contents with the cut of the triangles: index triples into positions, uvs
    // and colours of one entry per position (colours may also hold one entry for all, or none).
    void Cut(std::span<const Vec2> positions, std::span<const Vec2> uvs, std::span<const Color> colors,
             std::span<const uint32_t> indices);

    std::vector<Vec2> positions;
    std::vector<Vec2> uvs;
    std::vector<Color> colors;  // as many as given: none, one for all, or one per position
    std::vector<uint32_t> indices;

private:
    struct Corner;
    void CutTriangle(const Corner (&corners)[3], bool perVertexColor);
    void Push(const Corner& corner, Vec2 cell, bool perVertexColor);
};

}  // namespace skew
