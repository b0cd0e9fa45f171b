#pragma once
#include <cstddef>

#include "platform/GameObject.h"

namespace skew {

// The registry's children are its list of blocks, always visited from the last to the first:
// a block that detaches itself while it is visited (Vanish) then skips no other.

template <class Visit>
void ForEachChildLastToFirst(const GameObject& registry, Visit visit) {
    for (size_t i = registry.ChildCount(); i-- > 0;) {
        // A visit that took more than its own child away must not send us past the end.
        if (i < registry.ChildCount()) visit(*registry.Child(i));
    }
}

// Stops at the first child for which the test holds and tells whether there was one.
template <class Test>
bool AnyChildLastToFirst(const GameObject& registry, Test test) {
    for (size_t i = registry.ChildCount(); i-- > 0;) {
        if (test(*registry.Child(i))) return true;
    }
    return false;
}

}  // namespace skew
