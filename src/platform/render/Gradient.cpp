/*
 * Sorts colour keys once, on construction, so that each lookup can find its two neighbours by
 * binary search and blend between them.
 */
#include "platform/render/Gradient.h"

#include <algorithm>

namespace skew {

Gradient::Gradient(std::vector<Key> keys) : m_keys(std::move(keys)) {
    // Keys with equal times keep their given order, so a pair of them makes a sharp step.
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float time) const {
    if (m_keys.empty()) return {};
    if (time <= m_keys.front().time) return m_keys.front().color;
    if (time >= m_keys.back().time) return m_keys.back().color;
    auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                 [](float t, const Key& key) { return t < key.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    // Keys at 0.25 and 0.75 with time 0.375 give f = 0.25.
    const float f = b.time > a.time ? (time - a.time) / (b.time - a.time) : 1;
    return {a.color.r + (b.color.r - a.color.r) * f, a.color.g + (b.color.g - a.color.g) * f,
            a.color.b + (b.color.b - a.color.b) * f, a.color.a + (b.color.a - a.color.a) * f};
}

}  // namespace skew
