/*
 * Makes the block components, and the b2Body record that several of them read, known to
 * ComponentTypes under text names.
 */
#include "blocks/BlockComponentTypes.h"

#include "blocks/Block.h"
#include "blocks/BlockBG.h"
#include "blocks/BlockBlackHole.h"
#include "blocks/BlockCart.h"
#include "blocks/BlockGlass.h"
#include "blocks/BlockGravity.h"
#include "blocks/BlockGravityBox.h"
#include "blocks/BlockMotorHinge.h"
#include "blocks/BlockMotoredCircle.h"
#include "blocks/BlockWood.h"
#include "blocks/DropShadow.h"
#include "blocks/HingeGear.h"
#include "blocks/ItemPiece.h"
#include "blocks/Twinkler.h"
#include "level/b2Body.h"
#include "platform/GameObject.h"

namespace skew {

void RegisterBlockComponentTypes() {
    // Lives as long as the program, so the first call registers everything and later calls return
    // at once; callers need not keep track of who came first.
    static bool registered = false;
    if (registered) return;
    registered = true;
    // Each string equals its class name but is independent of it: renaming a class leaves the
    // registered name unchanged. A new component needs its own line here to be registered by this
    // function.
    ComponentTypes::Register<b2Body>("b2Body");
    ComponentTypes::Register<Block>("Block");
    ComponentTypes::Register<BlockWood>("BlockWood");
    ComponentTypes::Register<BlockGlass>("BlockGlass");
    ComponentTypes::Register<BlockGravity>("BlockGravity");
    ComponentTypes::Register<BlockGravityBox>("BlockGravityBox");
    ComponentTypes::Register<BlockBlackHole>("BlockBlackHole");
    ComponentTypes::Register<BlockCart>("BlockCart");
    ComponentTypes::Register<BlockMotorHinge>("BlockMotorHinge");
    ComponentTypes::Register<BlockMotoredCircle>("BlockMotoredCircle");
    ComponentTypes::Register<HingeGear>("HingeGear");
    ComponentTypes::Register<SpecialItem>("SpecialItem");
    ComponentTypes::Register<BlockBG>("BlockBG");
    ComponentTypes::Register<DropShadow>("DropShadow");
    ComponentTypes::Register<Twinkler>("Twinkler");
}

}  // namespace skew
