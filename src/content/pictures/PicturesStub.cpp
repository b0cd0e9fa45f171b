// Placeholder until the painters land.
#include "content/pictures/Pictures.h"

#include "platform/render/Texture.h"

namespace skew::pictures {

struct BrickSheets::Impl {
    std::vector<std::shared_ptr<Texture>> textures[3];
};
BrickSheets::BrickSheets() : m_impl(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
BrickSheets::~BrickSheets() = default;
// Hands back the requested sheet with a rectangle of one pixel, which fits the 1 x 1 textures
// Paint makes; shape and look have no influence.
Placement BrickSheets::Add(int sheet, const Shape&, Look) { return {sheet, {0, 0, 1, 1}, {0.5f, 0.5f}}; }
void BrickSheets::Paint() {
    // Appends to the lists, so each call adds eight textures per game.
    for (auto& list : m_impl->textures)
        for (int i = 0; i < kSheetCount; ++i) list.push_back(Texture::Create(1, 1, {1, 1, 1, 1}));
}
const std::vector<std::shared_ptr<Texture>>& BrickSheets::Textures(Game game) const {
    return m_impl->textures[static_cast<int>(game)];
}
std::shared_ptr<Texture> PaintShape(const Shape&, Look, Placement& placement) {
    // The rectangle covers the whole of the single white pixel returned below.
    placement = {-1, {0, 0, 1, 1}, {0.5f, 0.5f}};
    return Texture::Create(1, 1, {1, 1, 1, 1});
}
std::shared_ptr<Texture> PaintItem(Item) { return Texture::Create(1, 1, {1, 1, 1, 1}); }
std::shared_ptr<Texture> PaintSurface(Surface) { return Texture::Create(1, 1, {1, 1, 1, 1}); }

}  // namespace skew::pictures
