#pragma once
#include <functional>

namespace skew {

class GameObject;

// A vanishing block leaves the registry's moving blocks at once. The registry sits above the blocks
// and installs how when it is created; with none (a tool, a test scene) nothing is frozen, as before.
void InstallRegistryFreeze(std::function<void(GameObject& block)> freeze);
void FreezeInRegistry(GameObject& block);

}  // namespace skew
