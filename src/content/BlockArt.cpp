/*
 * Turns template rows into the sprites and materials that blocks are drawn with. PaintBlockArt
 * first gives each row with a sheet number a place on a shared sheet, then paints the sheets, cuts
 * one sprite per placed template out of them and makes the materials. Item pictures and shapes on
 * a texture of their own are painted later, when Item or Own is called. Textures from both paths
 * go through ReadBack.
 */
#include "content/BlockArt.h"

#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace skew {
namespace {

using pictures::Look;

std::shared_ptr<Material> MakeMaterial(const char* name, Color color, std::shared_ptr<Texture> texture = nullptr) {
    auto material = Material::Create(name);
    material->color = color;
    material->mainTexture = std::move(texture);
    return material;
}

// A block bursts into pieces of its picture's colours, read back while a window holds the
// picture and not our pixels: such a picture keeps its sparse texels.
std::shared_ptr<Texture> ReadBack(std::shared_ptr<Texture> texture) {
    if (texture) texture->KeepSparseTexels();
    return texture;
}

std::shared_ptr<Texture> BlockSurface(pictures::Surface surface) { return ReadBack(pictures::PaintSurface(surface)); }

pictures::Shape ShapeOf(const BlockRow& row) {
    // An outline wins over a radius: a row carrying both counts as a polygon, and its radius is
    // passed as 0. The pin of a hinged piece sits at the origin of its outline.
    pictures::Shape shape{row.outline, row.outline.empty() ? row.radius : 0, {}};
    if (row.kind == BlockKind::Hinged || row.kind == BlockKind::MotorHinge) shape.pins.push_back({0, 0});
    return shape;
}

}  // namespace

Look LookOf(BlockKind kind) {
    switch (kind) {
        case BlockKind::Helium: return Look::Helium;
        case BlockKind::Heavy: return Look::Heavy;
        case BlockKind::Gravity: return Look::Gravity;
        case BlockKind::Hinged:
        case BlockKind::MotorHinge: return Look::Hinged;
        case BlockKind::Bonus: return Look::Bonus;
        case BlockKind::Glass: return Look::Glass;
        default: return Look::Bricks;
    }
}

std::shared_ptr<Sprite> BlockArt::Item(pictures::Item item) {
    // The lookup inserts an empty entry for an item asked for the first time, and the reference
    // lets the new sprite land in it. Later calls return that sprite without painting.
    auto& sprite = m_items[item];
    if (!sprite) sprite = Sprite::FromTexture(ReadBack(pictures::PaintItem(item)), pictures::kPixelsPerUnit);
    return sprite;
}

std::shared_ptr<Sprite> BlockArt::Own(const BlockRow& row, Look look) {
    pictures::Placement placement;
    // Painting comes first because the sprite needs the placement it fills in. Nothing is cached:
    // two calls for one row paint two textures.
    auto texture = ReadBack(pictures::PaintShape(ShapeOf(row), look, placement));
    return Sprite::Create(std::move(texture), placement.pixels, placement.pivot, pictures::kPixelsPerUnit);
}

std::unique_ptr<BlockArt> PaintBlockArt(const std::vector<BlockRow>& rows) {
    auto art = std::make_unique<BlockArt>();
    std::map<int, pictures::Placement> placements;
    // Rows with sheet -1, such as glass box 72, are skipped and get no entry in brickSprites.
    for (const BlockRow& row : rows)
        if (row.sheet >= 0) placements[row.number] = art->sheets.Add(row.sheet, ShapeOf(row), LookOf(row.kind));
    art->sheets.Paint();
    // ReadBack's result is dropped here because it acts on the shared texture itself.
    for (const Game game : {Game::Skewpoise1, Game::Skewpoise2, Game::Skewpoise3})
        for (const auto& sheet : art->sheets.Textures(game)) ReadBack(sheet);
    const auto& sheets = art->sheets.Textures(Game::Skewpoise1);
    for (const auto& [number, placement] : placements) {
        art->brickSprites[number] = Sprite::Create(sheets[static_cast<size_t>(placement.sheet)], placement.pixels,
                                                   placement.pivot, pictures::kPixelsPerUnit);
    }

    art->sprite = MakeMaterial("Block Sprite", {1, 1, 1, 1});
    art->dropShadow = MakeMaterial("Drop Shadow", {0, 0, 0, 0.3f});
    art->outline = MakeMaterial("Outline", {0.13f, 0.1f, 0.08f, 1});
    art->background1 = MakeMaterial("Background 1", {1, 1, 1, 1}, BlockSurface(pictures::Surface::Background1));
    art->background2 = MakeMaterial("Background 2", {1, 1, 1, 1}, BlockSurface(pictures::Surface::Background2));
    art->background4 = MakeMaterial("Background 4", {1, 1, 1, 1}, BlockSurface(pictures::Surface::Background4));
    art->wood = MakeMaterial("Wood", {1, 1, 1, 1}, BlockSurface(pictures::Surface::Wood));
    art->woodBurning = MakeMaterial("Wood Burning", {1, 1, 1, 1}, BlockSurface(pictures::Surface::WoodBurning));
    art->ice = MakeMaterial("Ice", {1, 1, 1, 0.9f}, BlockSurface(pictures::Surface::Ice));
    return art;
}

}  // namespace skew
