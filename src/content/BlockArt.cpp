#include "content/BlockArt.h"

#include <cmath>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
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

std::shared_ptr<Mesh> Quad(float half) {
    auto mesh = Mesh::Create();
    mesh->SetVertices({{-half, -half, 0}, {half, -half, 0}, {-half, half, 0}, {half, half, 0}});
    mesh->SetTriangles({0, 2, 1, 2, 3, 1});
    mesh->SetUv({{-0.05f, -0.05f}, {0.05f, -0.05f}, {-0.05f, 0.05f}, {0.05f, 0.05f}});
    mesh->SetNormals(std::vector<Vec3>(4, Vec3{0, 0, -1}));
    return mesh;
}

std::shared_ptr<Mesh> Disc(float radius, int segments) {
    std::vector<Vec3> vertices{{0, 0, 0}};
    std::vector<Vec2> uv{{0, 0}};
    std::vector<uint32_t> triangles;
    for (int k = 0; k < segments; ++k) {
        const float angle = static_cast<float>(k) * 2 * kPi / static_cast<float>(segments);
        vertices.push_back({radius * std::cos(angle), radius * std::sin(angle), 0});
        uv.push_back({0.1f * vertices.back().x, 0.1f * vertices.back().y});
        const uint32_t here = static_cast<uint32_t>(k + 1);
        const uint32_t after = k + 1 == segments ? 1 : here + 1;
        triangles.insert(triangles.end(), {0, after, here});
    }
    auto mesh = Mesh::Create();
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->SetUv(std::move(uv));
    mesh->SetNormals(std::vector<Vec3>(static_cast<size_t>(segments + 1), Vec3{0, 0, -1}));
    return mesh;
}

pictures::Shape ShapeOf(const BlockRow& row) {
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
    auto& sprite = m_items[item];
    if (!sprite) sprite = Sprite::FromTexture(pictures::PaintItem(item), pictures::kPixelsPerUnit);
    return sprite;
}

std::shared_ptr<Sprite> BlockArt::Own(const BlockRow& row, Look look) {
    pictures::Placement placement;
    auto texture = pictures::PaintShape(ShapeOf(row), look, placement);
    return Sprite::Create(std::move(texture), placement.pixels, placement.pivot, pictures::kPixelsPerUnit);
}

std::unique_ptr<BlockArt> PaintBlockArt(const std::vector<BlockRow>& rows) {
    auto art = std::make_unique<BlockArt>();
    std::map<int, pictures::Placement> placements;
    for (const BlockRow& row : rows)
        if (row.sheet >= 0) placements[row.number] = art->sheets.Add(row.sheet, ShapeOf(row), LookOf(row.kind));
    art->sheets.Paint();
    const auto& sheets = art->sheets.Textures(Game::Skewpoise1);
    for (const auto& [number, placement] : placements) {
        art->brickSprites[number] = Sprite::Create(sheets[static_cast<size_t>(placement.sheet)], placement.pixels,
                                                   placement.pivot, pictures::kPixelsPerUnit);
    }

    using pictures::Surface;
    art->sprite = MakeMaterial("Block Sprite", {1, 1, 1, 1});
    art->dropShadow = MakeMaterial("Drop Shadow", {0, 0, 0, 0.3f});
    art->outline = MakeMaterial("Outline", {0.13f, 0.1f, 0.08f, 1});
    art->background1 = MakeMaterial("Background 1", {1, 1, 1, 1}, pictures::PaintSurface(Surface::Background1));
    art->background2 = MakeMaterial("Background 2", {1, 1, 1, 1}, pictures::PaintSurface(Surface::Background2));
    art->background4 = MakeMaterial("Background 4", {1, 1, 1, 1}, pictures::PaintSurface(Surface::Background4));
    art->wood = MakeMaterial("Wood", {1, 1, 1, 1}, pictures::PaintSurface(Surface::Wood));
    art->woodBurning = MakeMaterial("Wood Burning", {1, 1, 1, 1}, pictures::PaintSurface(Surface::WoodBurning));
    art->ice = MakeMaterial("Ice", {1, 1, 1, 0.9f}, pictures::PaintSurface(Surface::Ice));

    art->unitQuad = Quad(0.5f);
    art->quadOutline = Quad(0.54f);
    art->unitDisc = Disc(1, 64);
    art->discOutline = Disc(1.04f, 64);
    return art;
}

}  // namespace skew
