#pragma once
#include <utility>
#include <vector>

#include "platform/Math.h"

namespace skew {

// A colour over a particle's life (time 0..1), blended straight between keys; white without
// keys.
class Gradient {
public:
    struct Key {
        float time;
        Color color;
        constexpr bool operator==(const Key&) const = default;
    };
    Gradient() = default;
    explicit Gradient(std::vector<Key> keys);  // sorted by time here
    static Gradient Linear(Color from, Color to) { return Gradient({{0, from}, {1, to}}); }

    Color Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return m_keys; }

private:
    std::vector<Key> m_keys;
};

}  // namespace skew
