/*
 * Builds block outlines as counter-clockwise lists of corner points around the origin, either from
 * a drawing of cells or from plain measures. FromCells splits the drawing into rows, collects the
 * directed boundary edges of the filled cells, walks them into one loop and keeps its corners,
 * pulled inwards by kInset. The other builders compute their points directly and add no inset;
 * Extent measures a finished outline. Nothing is kept between calls.
 */
#include "content/BlockShapes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

namespace skew::shapes {
namespace {

using Grid = std::vector<std::string>;

// The loop runs while start <= size so that the text after the last '/' is taken too: "###/.#."
// gives "###" and ".#.", then stops at start 8. Empty text gives one empty row, not none.
Grid SplitRows(std::string_view rows) {
    Grid grid;
    size_t start = 0;
    while (start <= rows.size()) {
        const size_t end = std::min(rows.find('/', start), rows.size());
        grid.emplace_back(rows.substr(start, end - start));
        start = end + 1;
    }
    return grid;
}

// Anything outside the drawing counts as empty, so FromCells may ask for neighbours beyond the
// border or past the end of a shorter row.
bool Filled(const Grid& grid, int column, int row) {
    if (row < 0 || row >= static_cast<int>(grid.size())) return false;
    const std::string& line = grid[static_cast<size_t>(row)];
    return column >= 0 && column < static_cast<int>(line.size()) && line[static_cast<size_t>(column)] == '#';
}

// Corner points as integer lattice coordinates, y upwards.
using Lattice = std::pair<int, int>;

}  // namespace

std::vector<Vec2> FromCells(std::string_view rows) {
    const Grid grid = SplitRows(rows);
    const int height = static_cast<int>(grid.size());
    int width = 0;
    for (const std::string& line : grid) width = std::max(width, static_cast<int>(line.size()));

    // Every cell edge with an empty neighbour, directed so the filled side is on its left.
    std::map<Lattice, Lattice> next;
    size_t edgeCount = 0;
    bool pinched = false;
    auto addEdge = [&](Lattice from, Lattice to) {
        pinched |= !next.emplace(from, to).second;  // two edges leave one corner: corner contact
        ++edgeCount;
    };
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            if (!Filled(grid, column, row)) continue;
            const int x = column;
            const int y = height - 1 - row;
            if (!Filled(grid, column, row + 1)) addEdge({x, y}, {x + 1, y});          // bottom
            if (!Filled(grid, column + 1, row)) addEdge({x + 1, y}, {x + 1, y + 1});  // right
            if (!Filled(grid, column, row - 1)) addEdge({x + 1, y + 1}, {x, y + 1});  // top
            if (!Filled(grid, column - 1, row)) addEdge({x, y + 1}, {x, y});          // left
        }
    }
    if (edgeCount == 0 || pinched) return {};

    // The map is sorted by x, then y, so the walk starts at the lowest point of the leftmost side;
    // for a rectangle that is the lower left corner.
    std::vector<Lattice> loop{next.begin()->first};
    while (loop.size() <= edgeCount) {
        const Lattice following = next.at(loop.back());
        if (following == loop.front()) break;
        loop.push_back(following);
    }
    if (loop.size() != edgeCount) return {};  // more than one boundary: separate pieces or a hole

    // Keep the corners only, then move each one kInset inwards along both of its edges.
    std::vector<Vec2> outline;
    const size_t n = loop.size();
    for (size_t i = 0; i < n; ++i) {
        const Lattice prev = loop[(i + n - 1) % n];
        const Lattice here = loop[i];
        const Lattice after = loop[(i + 1) % n];
        const int inX = here.first - prev.first, inY = here.second - prev.second;
        const int outX = after.first - here.first, outY = after.second - here.second;
        // A point where the direction does not change lies within a straight side: "##" has six
        // edges but keeps four corners.
        if (inX == outX && inY == outY) continue;
        // The inward normal of a counter-clockwise edge (dx, dy) is (-dy, dx).
        const float shiftX = static_cast<float>(-inY - outY) * kInset;
        const float shiftY = static_cast<float>(inX + outX) * kInset;
        outline.push_back({(static_cast<float>(here.first) - width * 0.5f) * kBrick + shiftX,
                           (static_cast<float>(here.second) - height * 0.5f) * kBrick + shiftY});
    }
    return outline;
}

std::vector<Vec2> Rectangle(float width, float height) {
    const float w = width * 0.5f, h = height * 0.5f;
    return {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
}

std::vector<Vec2> Circle(float radius, int segments) {
    std::vector<Vec2> outline;
    for (int i = 0; i < segments; ++i) {
        const float angle = static_cast<float>(i) * 2 * kPi / static_cast<float>(segments);
        outline.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return outline;
}

// The centre comes first, then segments + 1 rim points, both ends of the arc included: a mouth of
// 90 degrees with 4 segments puts them at 45, 112.5, 180, 247.5 and 315 degrees. The count must be
// at least 1, since it is a divisor.
std::vector<Vec2> Pie(float radius, float mouthDegrees, int segments) {
    const float mouth = mouthDegrees * kDegToRad;
    std::vector<Vec2> outline{{0, 0}};
    for (int i = 0; i <= segments; ++i) {
        const float angle = mouth * 0.5f + (2 * kPi - mouth) * static_cast<float>(i) / static_cast<float>(segments);
        outline.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return outline;
}

std::vector<Vec2> Plus(float length, float thickness) {
    const float l = length * 0.5f, t = thickness * 0.5f;
    return {{t, -l}, {t, -t}, {l, -t}, {l, t}, {t, t}, {t, l}, {-t, l}, {-t, t}, {-l, t}, {-l, -t}, {-t, -t}, {-t, -l}};
}

// An outline from FromCells measures less than its cells: a single cell gives 0.47, not 0.5. An
// empty outline gives zero.
Vec2 Extent(const std::vector<Vec2>& outline) {
    if (outline.empty()) return {};
    Vec2 low = outline.front(), high = outline.front();
    for (Vec2 p : outline) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return {high.x - low.x, high.y - low.y};
}

}  // namespace skew::shapes
