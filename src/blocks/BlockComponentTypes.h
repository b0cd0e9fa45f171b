#pragma once

namespace skew {

// Names the block components (and the body description record) for templates.
void RegisterBlockComponentTypes();

}  // namespace skew
