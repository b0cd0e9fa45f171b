#pragma once
#include <map>
#include <memory>
#include <vector>

#include "platform/Template.h"

namespace skew {

class BlockStorage;
class Material;
class Texture;

// What an editor would hold for the blocks: one template per template number, the brick
// textures of the three games and the background materials. Built and painted once per
// process, on first use; the scenes share it.
struct BlockContent {
    std::map<int, std::shared_ptr<const TemplateAsset>> templates;
    std::vector<std::shared_ptr<Texture>> brickTextures[3];  // eight per game
    std::shared_ptr<Material> bgMaterial1;
    std::shared_ptr<Material> bgMaterial2;
    std::shared_ptr<Material> bgMaterial4;
};

const BlockContent& GetBlockContent();

// Hands the registry its templates, brick textures and materials.
void FillBlockStorage(BlockStorage& storage);

}  // namespace skew
