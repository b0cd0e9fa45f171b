#include <algorithm>
#include <string>

#include "content/pictures/Canvas.h"
#include "content/pictures/Looks.h"
#include "content/pictures/Pictures.h"
#include "content/pictures/ShapeField.h"
#include "content/pictures/ShapeGeometry.h"
#include "platform/Log.h"
#include "platform/render/Texture.h"

namespace skew::pictures {
namespace {

constexpr Game kGames[] = {Game::Skewpoise1, Game::Skewpoise2, Game::Skewpoise3};
constexpr int kGameCount = 3;
constexpr int kShelfWidth = 1024;  // keeps a sheet of a few dozen shapes roughly square
constexpr int kMaxSheetSize = 2048;

const Placement kNowhere{-1, {0, 0, 0, 0}, {0.5f, 0.5f}};

}  // namespace

struct BrickSheets::Impl {
    struct Picture {
        Shape shape;
        Look look;
        Rect pixels;
    };
    // Pictures sit on shelves stacked upwards; each shelf is as tall as its first picture.
    struct Shelf {
        int y, height, used;
    };
    struct Sheet {
        std::vector<Picture> pictures;
        std::vector<Shelf> shelves;
        int width = 0, height = 0;
    };

    // Finds room of width x height on the sheet, or returns false when the sheet is full.
    static bool Reserve(Sheet& sheet, int width, int height, Rect& pixels);

    Sheet sheets[kSheetCount];
    bool painted = false;
    std::vector<std::shared_ptr<Texture>> textures[kGameCount];
};

// Best fit among the shelves within the preferred width; else a new shelf on top; and only
// when the sheet has no height left, the shelves' room up to the largest width.
bool BrickSheets::Impl::Reserve(Sheet& sheet, int width, int height, Rect& pixels) {
    auto bestShelf = [&](int limit) {
        Shelf* best = nullptr;
        for (Shelf& shelf : sheet.shelves)
            if (height <= shelf.height && shelf.used + width <= limit &&
                (!best || shelf.height < best->height))
                best = &shelf;
        return best;
    };
    Shelf* shelf = bestShelf(std::max(kShelfWidth, width));
    if (!shelf && width <= kMaxSheetSize && sheet.height + height <= kMaxSheetSize) {
        sheet.shelves.push_back({sheet.height, height, 0});
        sheet.height += height;
        shelf = &sheet.shelves.back();
    }
    if (!shelf) shelf = bestShelf(kMaxSheetSize);
    if (!shelf) return false;
    pixels = {static_cast<float>(shelf->used), static_cast<float>(shelf->y), static_cast<float>(width),
              static_cast<float>(height)};
    shelf->used += width;
    sheet.width = std::max(sheet.width, shelf->used);
    return true;
}

BrickSheets::BrickSheets() : m_impl(std::make_unique<Impl>()) {}
BrickSheets::~BrickSheets() = default;

Placement BrickSheets::Add(int sheet, const Shape& shape, Look look) {
    if (sheet < 0 || sheet >= kSheetCount) {
        Log("BrickSheets::Add: INVALID sheet = " + std::to_string(sheet));
        return kNowhere;
    }
    if (m_impl->painted) {
        Log("BrickSheets::Add: the sheets are already painted");
        return kNowhere;
    }
    const std::string problem = ShapeProblem(shape);
    if (!problem.empty()) Log("BrickSheets::Add: " + problem + ", painted empty");
    const ShapeField::Size size = ShapeField::SizeOf(shape);
    Impl::Sheet& target = m_impl->sheets[sheet];
    Rect pixels;
    if (!Impl::Reserve(target, size.width, size.height, pixels)) {
        Log("BrickSheets::Add: sheet " + std::to_string(sheet) + " is full");
        return kNowhere;
    }
    target.pictures.push_back({shape, look, pixels});
    return {sheet, pixels, {0.5f, 0.5f}};
}

void BrickSheets::Paint() {
    if (m_impl->painted) {
        Log("BrickSheets::Paint: the sheets are already painted");
        return;
    }
    m_impl->painted = true;
    for (const Impl::Sheet& sheet : m_impl->sheets) {
        // Each game's texture of a sheet paints its own layer on its first use, so the sheets
        // of the games not played cost neither time nor memory.
        const auto pictures = std::make_shared<const std::vector<Impl::Picture>>(sheet.pictures);
        const int width = std::max(1, sheet.width), height = std::max(1, sheet.height);
        for (int game = 0; game < kGameCount; ++game) {
            auto texture = Texture::Painted(width, height, [pictures, game](Texture& texture) {
                Texture* const layer[] = {&texture};
                for (const Impl::Picture& picture : *pictures) {
                    const ShapeField field(picture.shape);
                    Canvas canvas(layer, static_cast<int>(picture.pixels.x), static_cast<int>(picture.pixels.y),
                                  field.Width(), field.Height());
                    PaintLook(canvas, picture.shape, field, picture.look, std::span(kGames + game, 1));
                }
            });
            m_impl->textures[game].push_back(std::move(texture));
        }
    }
}

const std::vector<std::shared_ptr<Texture>>& BrickSheets::Textures(Game game) const {
    static const std::vector<std::shared_ptr<Texture>> kNone;
    const int index = static_cast<int>(game);
    if (index < 0 || index >= kGameCount) {
        Log("BrickSheets::Textures: INVALID Game = " + std::to_string(index));
        return kNone;
    }
    return m_impl->textures[index];
}

std::shared_ptr<Texture> PaintShape(const Shape& shape, Look look, Placement& placement) {
    const std::string problem = ShapeProblem(shape);
    if (!problem.empty()) Log("PaintShape: " + problem + ", painted empty");
    const ShapeField::Size size = ShapeField::SizeOf(shape);
    placement = {-1, {0, 0, static_cast<float>(size.width), static_cast<float>(size.height)}, {0.5f, 0.5f}};
    return Texture::Painted(size.width, size.height, [shape, look](Texture& texture) {
        const ShapeField field(shape);
        Canvas canvas(texture);
        PaintLook(canvas, shape, field, look, std::span(kGames, 1));
    });
}

}  // namespace skew::pictures
