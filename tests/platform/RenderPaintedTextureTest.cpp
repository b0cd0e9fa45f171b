#include <gtest/gtest.h>

#include <malloc.h>

#include <memory>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace skew {
namespace {

// A painter that counts its runs and leaves a recognisable pixel in the bottom-left corner.
struct CountingPainter {
    std::shared_ptr<int> runs = std::make_shared<int>(0);
    Texture::Painter Painter(Rgba8 corner) const {
        return [runs = runs, corner](Texture& texture) {
            ++*runs;
            texture.SetPixelBytes(0, 0, corner);
        };
    }
};

TEST(RenderPaintedTextureTest, PaintsOnceOnTheFirstUseOfItsPixelsWhicheverUseThatIs) {
    const Rgba8 red{255, 0, 0, 255};
    using Use = void (*)(Texture&);
    const Use uses[] = {
        [](Texture& t) { (void)t.Bytes(); },
        [](Texture& t) { (void)t.Version(); },  // how a renderer learns it must upload
        [](Texture& t) { (void)t.GetPixel(3, 2); },
        [](Texture& t) { (void)t.GetPixelBytes(0, 0); },
        [](Texture& t) { (void)t.MutableBytes(); },
        [](Texture& t) { t.SetPixelBytes(1, 1, {0, 0, 255, 255}); },
    };
    for (size_t i = 0; i < std::size(uses); ++i) {
        SCOPED_TRACE(i);
        CountingPainter counter;
        auto texture = Texture::Painted(4, 3, counter.Painter(red));
        // Size, sprites and their bounds are known without painting.
        auto sprite = Sprite::FromTexture(texture, 2);
        EXPECT_EQ(4, texture->Width());
        EXPECT_EQ(3, texture->Height());
        EXPECT_FLOAT_EQ(1.5f, sprite->LocalBounds().height);
        EXPECT_FALSE(texture->IsPainted());
        EXPECT_EQ(0, *counter.runs);

        uses[i](*texture);
        EXPECT_TRUE(texture->IsPainted());
        EXPECT_EQ(1, *counter.runs);
        EXPECT_EQ(red, texture->GetPixelBytes(0, 0));
        EXPECT_EQ((Rgba8{}), texture->GetPixelBytes(3, 2));  // painting starts from transparent
        (void)texture->Bytes();
        EXPECT_EQ(1, *counter.runs);
    }
}

TEST(RenderPaintedTextureTest, AWaitingTextureHoldsNoPixelsUntilPainted) {
#ifdef SKEW_SANITIZED
    GTEST_SKIP() << "the sanitizer's allocator keeps the C library's heap figures at nothing";
#endif
    // Sixteen waiting 1024 x 1024 textures would hold 64 MB if their pixels were made at once.
    const auto heapInUse = [] { return mallinfo2().uordblks + mallinfo2().hblkhd; };
    const size_t before = heapInUse();
    std::vector<std::shared_ptr<Texture>> waiting;
    for (int i = 0; i < 16; ++i)
        waiting.push_back(Texture::Painted(1024, 1024, [](Texture& t) { t.SetPixelBytes(0, 0, {1, 2, 3, 4}); }));
    EXPECT_LT(heapInUse() - before, size_t{1} << 20);
    EXPECT_EQ(waiting[3]->GetPixelBytes(0, 0), (Rgba8{1, 2, 3, 4}));
    EXPECT_GE(heapInUse() - before, size_t{4} << 20);  // the one painted holds its pixels
}

TEST(RenderPaintedTextureTest, WritesAfterPaintingAreKeptAndAFillReplacesThePicture) {
    CountingPainter counter;
    auto texture = Texture::Painted(2, 2, counter.Painter({10, 20, 30, 255}));
    texture->SetPixelBytes(1, 0, {1, 2, 3, 4});  // paints first, then writes over it
    EXPECT_EQ((Rgba8{10, 20, 30, 255}), texture->GetPixelBytes(0, 0));
    EXPECT_EQ((Rgba8{1, 2, 3, 4}), texture->GetPixelBytes(1, 0));

    auto filled = Texture::Painted(2, 2, counter.Painter({10, 20, 30, 255}));
    filled->Fill({0, 1, 0, 1});
    EXPECT_EQ(2, *counter.runs);
    EXPECT_EQ((Rgba8{0, 255, 0, 255}), filled->GetPixelBytes(0, 0));
}

TEST(RenderPaintedTextureTest, AVersionSeenBeforeAChangeDiffersAfterIt) {
    // A renderer keeps the version it uploaded: the first look must already see painted pixels
    // and every later change must move the version on.
    CountingPainter counter;
    auto texture = Texture::Painted(2, 2, counter.Painter({9, 9, 9, 255}));
    const uint64_t uploaded = texture->Version();
    EXPECT_EQ(9, texture->Bytes()[8]);  // the bottom-left pixel, second row stored
    EXPECT_EQ(uploaded, texture->Version());
    texture->SetPixelBytes(1, 1, {1, 1, 1, 1});
    EXPECT_GT(texture->Version(), uploaded);
}

TEST(RenderPaintedTextureTest, APainterReachingAnotherWaitingTexturePaintsItToo) {
    // Pictures painted together (one job writing several textures) paint the others as they
    // touch them, and the job's guard keeps each texture painted once.
    auto runs = std::make_shared<int>(0);
    auto done = std::make_shared<bool>(false);
    auto both = std::make_shared<std::weak_ptr<Texture>[]>(2);
    auto job = [runs, done, both](Texture&) {
        if (*done) return;
        *done = true;
        ++*runs;
        for (int i = 0; i < 2; ++i)
            if (auto texture = both[i].lock()) texture->SetPixelBytes(0, 0, {static_cast<uint8_t>(i + 1), 0, 0, 255});
    };
    auto first = Texture::Painted(1, 1, job);
    auto second = Texture::Painted(1, 1, job);
    both[0] = first;
    both[1] = second;
    EXPECT_EQ((Rgba8{2, 0, 0, 255}), second->GetPixelBytes(0, 0));
    EXPECT_TRUE(first->IsPainted());
    EXPECT_EQ((Rgba8{1, 0, 0, 255}), first->GetPixelBytes(0, 0));
    EXPECT_EQ(1, *runs);
}

TEST(RenderPaintedTextureTest, PaintedFromCopiesAPictureOfTheRightSizeOnly) {
    auto made = Texture::PaintedFrom(2, 1, [] {
        auto picture = Texture::Create(2, 1);
        picture->SetPixelBytes(1, 0, {5, 6, 7, 8});
        return picture;
    });
    EXPECT_FALSE(made->IsPainted());
    EXPECT_EQ((Rgba8{5, 6, 7, 8}), made->GetPixelBytes(1, 0));

    auto wrongSize = Texture::PaintedFrom(2, 1, [] { return Texture::Create(3, 3, {1, 1, 1, 1}); });
    EXPECT_EQ((Rgba8{}), wrongSize->GetPixelBytes(0, 0));
    auto nothing = Texture::PaintedFrom(2, 1, [] { return std::shared_ptr<Texture>(); });
    EXPECT_EQ((Rgba8{}), nothing->GetPixelBytes(1, 0));
}

}  // namespace
}  // namespace skew
