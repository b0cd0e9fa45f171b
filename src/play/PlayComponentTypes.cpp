/*
 * Registers three component types under their names in one shared table; a static flag makes a
 * second call return before it registers anything again.
 */
#include "play/PlayComponentTypes.h"

#include "platform/GameObject.h"
#include "play/BonusRoundSprite.h"
#include "play/Fireworks.h"
#include "play/NotificationSprite.h"

namespace skew {

void RegisterPlayComponentTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    ComponentTypes::Register<NotificationSprite>("NotificationSprite");
    ComponentTypes::Register<BonusRoundSprite>("BonusRoundSprite");
    ComponentTypes::Register<Fireworks>("Fireworks");
}

}  // namespace skew
