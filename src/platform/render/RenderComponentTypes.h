#pragma once

namespace skew {

// Makes "SpriteRenderer", "MeshFilter", "MeshRenderer" and "ParticleSystem" known to templates.
// Idempotent.
void RegisterRenderComponentTypes();

}  // namespace skew
