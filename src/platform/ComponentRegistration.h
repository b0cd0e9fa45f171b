#pragma once

namespace skew {

// Makes every engine component type known to templates by name. Idempotent.
void RegisterEngineComponentTypes();

}  // namespace skew
