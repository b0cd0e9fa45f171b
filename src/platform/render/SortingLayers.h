#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace skew {

// Named drawing layers in back-to-front order. "Default" always exists; a name first seen
// without being declared goes in front of all others.
class SortingLayers {
public:
    // Declares the order; names not listed keep their place after the listed ones.
    static void SetOrder(const std::vector<std::string>& backToFront);
    static int Value(std::string_view name);  // position from the back
    // Moves on whenever positions change, so values kept elsewhere know to look again.
    static int Generation();
};

}  // namespace skew
