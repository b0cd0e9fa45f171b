#pragma once

namespace skew {

// Names the components of the in-game messages for templates.
void RegisterPlayComponentTypes();

}  // namespace skew
