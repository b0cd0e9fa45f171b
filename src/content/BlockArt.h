#pragma once
#include <map>
#include <memory>
#include <vector>

#include "content/BlockCatalogue.h"
#include "content/pictures/Pictures.h"

namespace skew {

class Material;
class Sprite;
class Texture;

// The pictures, materials and meshes the block templates point at.
struct BlockArt {
    pictures::BrickSheets sheets;
    std::map<int, std::shared_ptr<Sprite>> brickSprites;  // by template number, first game's sheets

    std::shared_ptr<Material> sprite;      // every block sprite; "_flashWhite" works on its copies
    std::shared_ptr<Material> dropShadow;
    std::shared_ptr<Material> outline;
    std::shared_ptr<Material> background1, background2, background4;
    std::shared_ptr<Material> wood, woodBurning, ice;

    std::shared_ptr<Sprite> Item(pictures::Item item);
    // A shape on a texture of its own in the given look (glass phases, metal).
    std::shared_ptr<Sprite> Own(const BlockRow& row, pictures::Look look);

private:
    std::map<pictures::Item, std::shared_ptr<Sprite>> m_items;
};

// Paints everything for the rows: brick shapes onto the sheets, then the rest.
std::unique_ptr<BlockArt> PaintBlockArt(const std::vector<BlockRow>& rows);

// The look of a brick-sheet shape of that kind.
pictures::Look LookOf(BlockKind kind);

}  // namespace skew
