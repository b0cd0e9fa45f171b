/*
 * Puts a digit with its value on each movable block and cart, through the calls installed in
 * RoundPoints.
 */
#include "blocks/Block.h"
#include "blocks/RoundPoints.h"
#include "level/b2Body.h"
#include "platform/GameObject.h"
#include "registry/BlockStorage.h"
#include "registry/ChildScan.h"

namespace skew {

void BlockStorage::ShowPoints() {
    const RoundPoints& points = TheRoundPoints();
    if (!points.show) return;
    // Earlier digits go first, which frees their pool sprites for this round of values.
    if (points.clearShown) points.clearShown();
    ForEachChildLastToFirst(Object(), [&](GameObject& block) {
        const auto* record = block.GetComponent<b2Body>();
        if (!record || !(IsCart(record->iD) || IsBlockMovable(block))) return;
        // With the pool used up the block simply shows no value.
        GameObject* sprite = points.Show(record->points, block.Position(), 6);
        if (!sprite) return;
        // Hands the sprite to the block; without a Block the digit is still shown.
        if (auto* behaviour = block.GetComponent<Block>()) behaviour->AddPointSprite(sprite);
    });
}

}  // namespace skew
