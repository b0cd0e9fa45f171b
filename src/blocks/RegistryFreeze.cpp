/*
 * Holds one replaceable callback in a static built on first use; installing an empty function
 * turns freezing off again.
 */
#include "blocks/RegistryFreeze.h"

#include <utility>

namespace skew {
namespace {

std::function<void(GameObject&)>& Freeze() {
    static std::function<void(GameObject&)> freeze;
    return freeze;
}

}  // namespace

void InstallRegistryFreeze(std::function<void(GameObject& block)> freeze) { Freeze() = std::move(freeze); }

void FreezeInRegistry(GameObject& block) {
    if (Freeze()) Freeze()(block);
}

}  // namespace skew
