#include "platform/Handle.h"

namespace skew {

std::vector<HandleTable::Slot>& HandleTable::Slots() {
    static std::vector<Slot> slots;
    return slots;
}

std::vector<uint32_t>& HandleTable::FreeList() {
    static std::vector<uint32_t> free;
    return free;
}

HandleTable::Id HandleTable::Acquire(void* target) {
    auto& slots = Slots();
    auto& free = FreeList();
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
    if (++slot.generation == 0) slot.generation = 1;
    return {index, slot.generation};
}

void HandleTable::Release(Id id) {
    auto& slots = Slots();
    if (id.index >= slots.size() || slots[id.index].generation != id.generation) return;
    slots[id.index].target = nullptr;
    ++slots[id.index].generation;  // stale handles stop resolving at once
    if (slots[id.index].generation == 0) slots[id.index].generation = 1;
    FreeList().push_back(id.index);
}

}  // namespace skew
