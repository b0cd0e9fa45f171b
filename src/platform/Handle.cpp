/*
 * Issues and retires slot ids, reusing the most recently freed slot first.
 */
#include "platform/Handle.h"

namespace skew {

HandleTable::Id HandleTable::Acquire(void* target) {
    auto& slots = s_slots;
    auto& free = s_free;
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    Slot& slot = slots[index];
    slot.target = target;
    // A new slot starts at generation 1, release makes it 2, and its next target gets 3. Wrapping
    // skips 0.
    if (++slot.generation == 0) slot.generation = 1;
    return {index, slot.generation};
}

void HandleTable::Release(Id id) {
    auto& slots = s_slots;
    // A repeated release fails this test, so a slot cannot enter the free list twice.
    if (id.index >= slots.size() || slots[id.index].generation != id.generation) return;
    slots[id.index].target = nullptr;
    ++slots[id.index].generation;  // stale handles stop resolving at once
    if (slots[id.index].generation == 0) slots[id.index].generation = 1;
    s_free.push_back(id.index);
}

}  // namespace skew
