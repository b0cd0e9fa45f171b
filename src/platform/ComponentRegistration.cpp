#include "platform/ComponentRegistration.h"

namespace skew {

void RegisterEngineComponentTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
}

}  // namespace skew
