#pragma once
#include <vector>

#include "platform/Math.h"

namespace skew {

// A number over a particle's life (time 0..1), straight lines between keys; 1 without keys.
class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<Vec2> keys);  // (time, value); sorted by time here
    static Curve Linear(float from, float to) { return Curve({{0, from}, {1, to}}); }

    float Evaluate(float time) const;
    const std::vector<Vec2>& Keys() const { return m_keys; }

private:
    std::vector<Vec2> m_keys;
};

}  // namespace skew
