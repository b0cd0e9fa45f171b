#include "blocks/BlockComponentTypes.h"

#include "blocks/Block.h"
#include "level/b2Body.h"
#include "platform/GameObject.h"

namespace skew {

void RegisterBlockComponentTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    ComponentTypes::Register<b2Body>("b2Body");
    ComponentTypes::Register<Block>("Block");
}

}  // namespace skew
