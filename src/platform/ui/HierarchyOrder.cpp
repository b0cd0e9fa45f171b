#include "platform/ui/HierarchyOrder.h"

#include <cstdint>
#include <unordered_map>

#include "platform/Scene.h"
#include "platform/Time.h"

namespace skew {
namespace {

struct Numbering {
    const Scene* scene = nullptr;
    long frame = -1;
    // By handle rather than address, so an object made where a destroyed one lived is new.
    std::unordered_map<uint64_t, int> order;
};

Numbering& Current() {
    static Numbering numbering;
    return numbering;
}

uint64_t KeyOf(const GameObject& object) {
    const HandleTable::Id id = object.HandleId();
    return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

void Number(const GameObject& object, Numbering& numbering) {
    numbering.order[KeyOf(object)] = static_cast<int>(numbering.order.size());
    for (size_t i = 0; i < object.ChildCount(); ++i) Number(*object.Child(i), numbering);
}

}  // namespace

void HierarchyOrder::Recount(const Scene& scene) {
    Numbering& numbering = Current();
    numbering.scene = &scene;
    numbering.frame = Time::FrameCount();
    numbering.order.clear();
    for (size_t i = 0; i < scene.RootCount(); ++i) Number(*scene.Root(i), numbering);
}

int HierarchyOrder::Of(const GameObject& object) {
    Numbering& numbering = Current();
    if (numbering.scene != &object.GetScene() || numbering.frame != Time::FrameCount() ||
        !numbering.order.count(KeyOf(object)))
        Recount(object.GetScene());
    return numbering.order[KeyOf(object)];
}

}  // namespace skew
