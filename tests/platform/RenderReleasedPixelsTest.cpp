#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/SdlDrawer.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureSampling.h"

namespace skew {
namespace {

// A picture with transparent room, soft edges and a texel of colour without alpha, as the
// painters leave them; it counts how often it is painted.
struct Picture {
    std::shared_ptr<int> runs = std::make_shared<int>(0);
    Texture::Painter Painter() const {
        return [runs = runs](Texture& texture) {
            ++*runs;
            for (int y = 0; y < texture.Height(); ++y)
                for (int x = 0; x < texture.Width(); ++x) {
                    if ((x + 2 * y) % 5 == 0) continue;  // left transparent
                    const uint8_t a = static_cast<uint8_t>((x * 37 + y * 11) % 256);
                    const auto r = static_cast<uint8_t>(x * 9), g = static_cast<uint8_t>(y * 13);
                    texture.SetPixelBytes(x, y, {r, g, 200, a});
                }
            texture.SetPixelBytes(texture.Width() - 1, 0, {10, 20, 30, 0});
        };
    }
    std::shared_ptr<Texture> Make(int width = 13, int height = 7) const {
        return Texture::Painted(width, height, Painter());
    }
};

std::vector<Rgba8> PixelsOf(const Texture& texture) {
    std::vector<Rgba8> pixels;
    for (int y = 0; y < texture.Height(); ++y)
        for (int x = 0; x < texture.Width(); ++x) pixels.push_back(texture.GetPixelBytes(x, y));
    return pixels;
}

TEST(RenderReleasedPixelsTest, OnlyPixelsThatCanBePaintedAgainAlikeGo) {
    const Picture picture;
    const struct {
        const char* what;
        std::function<std::shared_ptr<Texture>()> make;
        bool goes;
    } cases[] = {
        {"painted and unchanged", [&] { auto t = picture.Make(); (void)t->Bytes(); return t; }, true},
        {"painted from a made picture",
         [&] {
             auto t = Texture::PaintedFrom(13, 7, [&] {
                 auto made = Texture::Create(13, 7);
                 picture.Painter()(*made);
                 return made;
             });
             (void)t->Bytes();
             return t;
         },
         true},
        {"still waiting for its first use", [&] { return picture.Make(); }, false},
        {"written after painting",
         [&] { auto t = picture.Make(); t->SetPixelBytes(1, 1, {1, 2, 3, 4}); return t; }, false},
        {"filled after painting", [&] { auto t = picture.Make(); t->Fill({1, 0, 0, 1}); return t; }, false},
        {"made, with no painter",
         [&] {
             auto t = Texture::Create(13, 7);
             picture.Painter()(*t);
             return t;
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto texture = c.make();
        if (!texture->IsPainted()) {  // nothing to let go, and nothing painted for asking
            EXPECT_FALSE(texture->ReleasePixels());
            EXPECT_FALSE(texture->IsPainted());
            continue;
        }
        const uint64_t version = texture->Version();
        const std::vector<Rgba8> before = PixelsOf(*texture);
        const int runs = *picture.runs;
        EXPECT_EQ(c.goes, texture->ReleasePixels());
        EXPECT_EQ(c.goes, !texture->HoldsPixels());
        if (!c.goes) {
            EXPECT_EQ(before, PixelsOf(*texture));
            continue;
        }
        EXPECT_FALSE(texture->ReleasePixels());  // nothing left to let go
        // Asking for the version must not paint: the window compares it every frame.
        EXPECT_EQ(version, texture->Version());
        EXPECT_EQ(runs, *picture.runs);
        // A read paints them again, the same and under the same version.
        EXPECT_EQ(before, PixelsOf(*texture));
        EXPECT_EQ(runs + 1, *picture.runs);
        EXPECT_TRUE(texture->HoldsPixels());
        EXPECT_EQ(version, texture->Version());
        // And they can go again, until written.
        EXPECT_TRUE(texture->ReleasePixels());
        texture->SetPixelBytes(0, 0, {9, 9, 9, 9});
        EXPECT_NE(version, texture->Version());
        EXPECT_EQ((Rgba8{9, 9, 9, 9}), texture->GetPixelBytes(0, 0));
        EXPECT_FALSE(texture->ReleasePixels());
    }
}

TEST(RenderReleasedPixelsTest, SparseTexelsReadAsThePixelsDo) {
    const Picture picture;
    const struct {
        const char* what;
        std::shared_ptr<Texture> texture;
    } cases[] = {
        {"one texel", picture.Make(1, 1)},
        {"rows that end inside a word of bits", picture.Make(13, 7)},
        {"rows longer than a word", picture.Make(70, 3)},
        {"all transparent", Texture::Create(9, 4)},
        {"all opaque", Texture::Create(65, 2, {0.2f, 0.4f, 0.6f, 1})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Texture& texture = *c.texture;
        const SparseTexels& sparse = texture.Sparse();
        ASSERT_EQ(texture.Width(), sparse.Width());
        ASSERT_EQ(texture.Height(), sparse.Height());
        for (int y = 0; y < texture.Height(); ++y)
            for (int x = 0; x < texture.Width(); ++x)
                ASSERT_EQ(texture.GetPixelBytes(x, y), sparse.At(x, y)) << x << ", " << y;
    }
    // Room left empty is not held.
    auto mostlyEmpty = Texture::Create(256, 256);
    mostlyEmpty->SetPixelBytes(100, 100, {1, 2, 3, 255});
    EXPECT_LT(mostlyEmpty->Sparse().HeldBytes(), 256u * 256u * 4u / 16u);
}

TEST(RenderReleasedPixelsTest, KeptTexelsOutliveTheReleasedPixelsAndFollowChanges) {
    for (const bool keptBeforePainting : {true, false}) {
        SCOPED_TRACE(keptBeforePainting ? "kept before painting" : "kept once painted");
        const Picture picture;
        const auto texture = picture.Make();
        if (keptBeforePainting) texture->KeepSparseTexels();
        const std::vector<Rgba8> pixels = PixelsOf(*texture);
        if (!keptBeforePainting) texture->KeepSparseTexels();
        ASSERT_TRUE(texture->KeptSparse());
        ASSERT_TRUE(texture->ReleasePixels());

        const SparseTexels* kept = texture->KeptSparse();
        ASSERT_TRUE(kept);
        std::vector<Rgba8> read;
        for (int y = 0; y < texture->Height(); ++y)
            for (int x = 0; x < texture->Width(); ++x) read.push_back(kept->At(x, y));
        EXPECT_EQ(pixels, read);
        EXPECT_EQ(kept, &texture->Sparse());
        EXPECT_EQ(1, *picture.runs);
        EXPECT_FALSE(texture->HoldsPixels());

        // A change of the pixels leaves the kept texels behind until they are asked for.
        texture->SetPixelBytes(2, 3, {7, 7, 7, 7});
        EXPECT_FALSE(texture->KeptSparse());
        EXPECT_EQ((Rgba8{7, 7, 7, 7}), texture->Sparse().At(2, 3));
        EXPECT_TRUE(texture->KeptSparse());
    }
}

// A software rasteriser over a surface of its own.
class Target {
public:
    Target(int width, int height)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(surface ? SDL_CreateSoftwareRenderer(surface) : nullptr) {}
    ~Target() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    std::vector<uint8_t> Pixels() const {
        SDL_RenderFlush(renderer);
        const auto* bytes = static_cast<const uint8_t*>(surface->pixels);
        return {bytes, bytes + static_cast<size_t>(surface->pitch) * surface->h};
    }
    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

// Two drawers, one keeping the pixels and one letting them go, draw the same frames with
// pictures painted alike: the pictures on screen must not differ, and the releasing one must
// not paint a picture again for what its kept texels already hold (the flash's silhouette).
TEST(RenderReleasedPixelsTest, AReleasingDrawerShowsTheSameFramesWithoutPaintingAgain) {
    const struct {
        const char* what;
        bool keepTexels;
        int paintsWhenFlashed;  // by the releasing drawer, after its first painting
    } cases[] = {{"with kept texels", true, 0}, {"without", false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Target keeping(96, 64), releasing(96, 64);
        ASSERT_TRUE(keeping.renderer && releasing.renderer) << SDL_GetError();
        SdlDrawer keeper(keeping.renderer, PixelsAfterUpload::Keep);
        SdlDrawer releaser(releasing.renderer, PixelsAfterUpload::Release);
        const Picture kept, released;
        const auto keptTexture = kept.Make(), releasedTexture = released.Make();
        if (c.keepTexels) keptTexture->KeepSparseTexels(), releasedTexture->KeepSparseTexels();

        auto frame = [](const Texture* texture, float flash) {
            DrawList list;
            list.Begin(96, 64);
            list.clearColor = {0.1f, 0.2f, 0.3f, 1};
            list.AddRect(texture, {}, {10, 5, 52, 28}, {0, 0, 1, 1}, {1, 1, 1, 1}, flash);
            list.AddRect(texture, {0, 1}, {40, 30, 26, 14}, {0, 0, 1, 1}, {1, 0.5f, 1, 0.8f});
            list.Finish();
            return list;
        };
        for (const float flash : {0.0f, 0.0f, 0.6f, 1.0f, 0.0f}) {
            SCOPED_TRACE(flash);
            keeper.Draw(frame(keptTexture.get(), flash));
            releaser.Draw(frame(releasedTexture.get(), flash));
            EXPECT_EQ(keeping.Pixels(), releasing.Pixels());
            EXPECT_TRUE(keptTexture->HoldsPixels());
            EXPECT_FALSE(releasedTexture->HoldsPixels());
        }
        EXPECT_EQ(1, *kept.runs);
        EXPECT_EQ(1 + c.paintsWhenFlashed, *released.runs);

        // Long unused, a copy that is the only one left of a living picture stays: shown again,
        // the picture is not painted again.
        DrawList empty;
        empty.Begin(96, 64);
        empty.Finish();
        for (int i = 0; i < 400; ++i) keeper.Draw(empty), releaser.Draw(empty);
        keeper.Draw(frame(keptTexture.get(), 0));
        releaser.Draw(frame(releasedTexture.get(), 0));
        EXPECT_EQ(keeping.Pixels(), releasing.Pixels());
        EXPECT_EQ(1 + c.paintsWhenFlashed, *released.runs);
    }
}

// A level's pictures are made ready before its first frame shows: a releasing drawer lets each
// one's pixels go as soon as it is uploaded, and drawing it then paints nothing again.
TEST(RenderReleasedPixelsTest, PicturesMadeReadyAheadLetTheirPixelsGoAtOnce) {
    Target keeping(40, 30), releasing(40, 30);
    ASSERT_TRUE(keeping.renderer && releasing.renderer) << SDL_GetError();
    SdlDrawer keeper(keeping.renderer, PixelsAfterUpload::Keep);
    SdlDrawer releaser(releasing.renderer, PixelsAfterUpload::Release);
    const Picture kept, released;
    const auto keptTexture = kept.Make(), releasedTexture = released.Make();

    EXPECT_GT(keeper.UploadNow(*keptTexture, false), 0u);
    EXPECT_GT(releaser.UploadNow(*releasedTexture, false), 0u);
    EXPECT_TRUE(keptTexture->HoldsPixels());
    EXPECT_FALSE(releasedTexture->HoldsPixels());
    EXPECT_TRUE(releaser.IsUploaded(*releasedTexture, false));

    const std::pair<SdlDrawer*, const Texture*> draws[] = {{&keeper, keptTexture.get()},
                                                           {&releaser, releasedTexture.get()}};
    for (auto [drawer, texture] : draws) {
        DrawList list;
        list.Begin(40, 30);
        list.AddRect(texture, {}, {3, 4, 30, 20}, {0, 0, 1, 1}, {1, 1, 1, 1});
        list.Finish();
        drawer->Draw(list);
    }
    EXPECT_EQ(keeping.Pixels(), releasing.Pixels());
    EXPECT_EQ(1, *kept.runs);
    EXPECT_EQ(1, *released.runs);
}

}  // namespace
}  // namespace skew
