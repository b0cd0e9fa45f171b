/*
 * Exercises textures, sprites and materials on their own, with no engine or backend set up. Pixel
 * coordinates count y upward while the stored bytes begin with the top row, so the first case
 * compares both views of the same data. Cases that pass bad input capture the log and count its
 * lines, so a missing or repeated message fails them just as a wrong value does.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace skew {
namespace {

TEST(RenderTextureTest, PixelsCountFromTheBottomLeftWhileRowsAreStoredTopFirst) {
    // Two rows of two, top row first as an image file holds them.
    const uint8_t rows[] = {1, 2,  3,  4,  5,  6,  7,  8,                // top: (0,1) (1,1)
                            9, 10, 11, 12, 13, 14, 15, 16, 0, 0, 0, 0};  // bottom, then padding
    // A pitch of 8 is exactly two pixels of four bytes, so the bottom row starts at byte 8 and the
    // trailing zeros stay outside the picture.
    auto texture = Texture::FromRgba(2, 2, rows, 8);
    EXPECT_EQ((Rgba8{9, 10, 11, 12}), texture->GetPixelBytes(0, 0));
    EXPECT_EQ((Rgba8{5, 6, 7, 8}), texture->GetPixelBytes(1, 1));

    // A pitch wider than the row skips the padding.
    const uint8_t padded[] = {1, 1, 1, 1, 99, 99, 2, 2, 2, 2, 99, 99};
    // The second row starts at byte 6; stepping by the pixel width of 4 would read {99, 99, 2, 2}
    // instead.
    auto narrow = Texture::FromRgba(1, 2, padded, 6);
    EXPECT_EQ((Rgba8{1, 1, 1, 1}), narrow->GetPixelBytes(0, 1));
    EXPECT_EQ((Rgba8{2, 2, 2, 2}), narrow->GetPixelBytes(0, 0));

    texture->SetPixel(1, 0, {1, 0.5f, 0, 1});
    // 0.5 * 255 is 127.5 and has to round up; truncating would give 127.
    EXPECT_EQ((Rgba8{255, 128, 0, 255}), texture->GetPixelBytes(1, 0));
    EXPECT_EQ(255, texture->Bytes()[(1 * 2 + 1) * 4]);  // the bottom row is the second stored
}

TEST(RenderTextureTest, EveryWayOfChangingPixelsMovesTheVersionOn) {
    auto texture = Texture::Create(4, 4);
    uint64_t seen = texture->Version();
    // Each call also moves the baseline, so it must be called once after each change to judge that
    // change alone.
    auto movedOn = [&] {
        const bool moved = texture->Version() > seen;
        seen = texture->Version();
        return moved;
    };
    texture->SetPixel(0, 0, {1, 0, 0, 1});
    EXPECT_TRUE(movedOn());
    texture->SetPixelBytes(3, 3, {1, 2, 3, 4});
    EXPECT_TRUE(movedOn());
    texture->Fill({0, 0, 0, 0});
    EXPECT_TRUE(movedOn());
    // The write goes through what MutableBytes returns and not through a setter, yet the version
    // must still grow.
    texture->MutableBytes()[0] = 7;
    EXPECT_TRUE(movedOn());
    texture->GetPixel(3, 3);  // reading changes nothing
    EXPECT_FALSE(movedOn());
    EXPECT_NE(texture->Id(), Texture::Create(1, 1)->Id());
}

TEST(RenderTextureTest, BadArgumentsLogOnceAndGiveNeutralResults) {
    LogCapture log;
    log.SetQuiet(true);
    auto texture = Texture::Create(2, 2, {1, 1, 1, 1});
    const uint64_t version = texture->Version();
    EXPECT_EQ((Color{0, 0, 0, 0}), texture->GetPixel(2, 0));
    EXPECT_EQ((Color{0, 0, 0, 0}), texture->GetPixel(0, -1));
    texture->SetPixel(-1, 0, {0, 0, 0, 1});
    EXPECT_EQ(version, texture->Version());
    EXPECT_EQ(3u, log.Lines().size());

    log.Clear();
    // One bad side makes the whole texture 1 x 1; the valid height of 5 is not kept.
    auto empty = Texture::Create(0, 5);
    EXPECT_EQ(1, empty->Width());
    EXPECT_EQ(1, empty->Height());
    EXPECT_EQ(nullptr, Texture::Load("/nonexistent/picture.png"));
    EXPECT_EQ(2, Texture::FromRgba(2, 1, nullptr)->Width());
    EXPECT_EQ(3u, log.Lines().size());
}

TEST(RenderTextureTest, SpriteMeasuresItsRectangleInWorldUnitsAboutThePivot) {
    LogCapture log;
    log.SetQuiet(true);
    auto texture = Texture::Create(200, 100);
    // 100 x 50 pixels at 100 per unit give 1 x 0.5. The pivot {0, 1} is the top left corner, so
    // the bounds reach down to -0.5. In UV terms the left edge is 50 / 200 = 0.25.
    auto sprite = Sprite::Create(texture, {50, 0, 100, 50}, {0, 1});
    EXPECT_EQ((Vec2{1, 0.5f}), sprite->Size());
    EXPECT_EQ((Rect{0, -0.5f, 1, 0.5f}), sprite->LocalBounds());
    EXPECT_EQ((Rect{0.25f, 0, 0.5f, 0.5f}), sprite->UvRect());
    EXPECT_TRUE(log.Lines().empty());

    // The rectangle would end at 250 x 150 on a 200 x 100 texture, so 50 x 50 remains. That and
    // the negative scale log one line each.
    auto clipped = Sprite::Create(texture, {150, 50, 100, 100}, {0.5f, 0.5f}, -3);
    EXPECT_EQ((Rect{150, 50, 50, 50}), clipped->PixelRect());
    EXPECT_EQ(Sprite::kDefaultPixelsPerUnit, clipped->PixelsPerUnit());
    EXPECT_EQ(2u, log.Lines().size());
}

TEST(RenderTextureTest, MaterialCloneKeepsPropertiesButNotIdentity) {
    auto material = Material::Create("Shape");
    material->SetFloat(Material::kFlashWhite, 0.5f);
    auto copy = material->Clone();
    copy->SetFloat(Material::kFlashWhite, 1);
    EXPECT_EQ(0.5f, material->GetFloat(Material::kFlashWhite));
    EXPECT_EQ(1.0f, copy->GetFloat(Material::kFlashWhite));
    EXPECT_EQ(0.25f, material->GetFloat("_missing", 0.25f));
}

}  // namespace
}  // namespace skew
