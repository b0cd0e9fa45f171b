/*
 * Interpolates between sorted keys: the constructor's sort lets Evaluate find its segment by
 * binary search, and times beyond the ends hold the end values.
 */
#include "platform/render/Curve.h"

#include <algorithm>

namespace skew {

Curve::Curve(std::vector<Vec2> keys) : m_keys(std::move(keys)) {
    std::stable_sort(m_keys.begin(), m_keys.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
}

float Curve::Evaluate(float time) const {
    if (m_keys.empty()) return 1;
    if (time <= m_keys.front().x) return m_keys.front().y;
    if (time >= m_keys.back().x) return m_keys.back().y;
    // Keys (0, 2) and (1, 6) at time 0.25 give 2 + 4 * 0.25 = 3.
    auto next =
        std::upper_bound(m_keys.begin(), m_keys.end(), time, [](float t, Vec2 key) { return t < key.x; });
    const Vec2 a = *(next - 1), b = *next;
    return b.x > a.x ? a.y + (b.y - a.y) * (time - a.x) / (b.x - a.x) : b.y;
}

}  // namespace skew
