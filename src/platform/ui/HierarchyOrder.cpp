/*
 * Asks the object's own scene for its place in the hierarchy.
 */
#include "platform/ui/HierarchyOrder.h"

#include "platform/Scene.h"

namespace skew {

int HierarchyOrder::Of(const GameObject& object) { return object.GetScene().HierarchyIndex(object); }

}  // namespace skew
