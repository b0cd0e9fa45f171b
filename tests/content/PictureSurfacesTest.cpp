/*
 * Paints each background and material surface and checks that it is opaque, patterned, free of
 * seams when repeated, and distinct in mean colour from the others. Both tests walk the same
 * table, so a surface added there gets every check. Seams are judged relative to the picture
 * itself, by comparing its wrap-around edge with its ordinary neighbouring lines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/PictureProbe.h"
#include "content/pictures/Pictures.h"
#include "platform/render/Texture.h"

namespace skew::pictures {
namespace {

struct Named {
    const char* name;
    Surface surface;
};
const Named kSurfaces[] = {{"Background1", Surface::Background1}, {"Background2", Surface::Background2},
                           {"Background4", Surface::Background4}, {"Wood", Surface::Wood},
                           {"WoodBurning", Surface::WoodBurning}, {"Ice", Surface::Ice}};

// How much a column (or row) of pixels differs from another, on average over its length.
float LineDifference(const Texture& t, int a, int b, bool columns) {
    // The three channel differences are summed on the 0 to 255 scale, so lines that differ by 2 in
    // each channel score 6. The height is used as the length of rows as well, which requires a
    // square texture.
    float sum = 0;
    for (int i = 0; i < t.Height(); ++i) {
        const Rgba8 p = columns ? t.GetPixelBytes(a, i) : t.GetPixelBytes(i, a);
        const Rgba8 q = columns ? t.GetPixelBytes(b, i) : t.GetPixelBytes(i, b);
        sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
    }
    return sum / t.Height();
}

TEST(PictureSurfacesTest, EverySurfaceIsOpaqueAndTilesWithoutASeam) {
    for (const Named& each : kSurfaces) {
        SCOPED_TRACE(each.name);
        const auto texture = PaintSurface(each.surface);
        ASSERT_EQ(512, texture->Width());
        ASSERT_EQ(512, texture->Height());
        float lumaSum = 0, lumaSquares = 0;
        for (int y = 0; y < 512; ++y)
            for (int x = 0; x < 512; ++x) {
                const Rgba8 p = texture->GetPixelBytes(x, y);
                ASSERT_EQ(255, p.a);
                lumaSum += probe::Luma(p);
                lumaSquares += probe::Luma(p) * probe::Luma(p);
            }
        // The deviation is the root of the mean square less the squared mean; a flat colour would
        // give about 0.
        const float mean = lumaSum / (512 * 512);
        EXPECT_GT(std::sqrt(lumaSquares / (512 * 512) - mean * mean), 0.02f)
            << "a pattern, not a flat colour";
        for (bool columns : {true, false}) {
            float neighbours = 0;
            for (int i = 0; i + 1 < 512; ++i) neighbours += LineDifference(*texture, i, i + 1, columns) / 511;
            EXPECT_LT(LineDifference(*texture, 511, 0, columns), 1.5f * neighbours + 1)
                << (columns ? "the last column continues into the first"
                            : "the top row continues into the bottom");
        }
    }
}

TEST(PictureSurfacesTest, TheSurfacesAreToldApartByTheirColours) {
    std::vector<Color> means;
    for (const Named& each : kSurfaces) {
        const auto texture = PaintSurface(each.surface);
        Color sum{0, 0, 0, 0};
        // Every second pixel both ways gives 256 x 256 samples, the number the sums are divided
        // by.
        for (int y = 0; y < 512; y += 2)
            for (int x = 0; x < 512; x += 2) {
                const Color c = texture->GetPixel(x, y);
                sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 0};
            }
        means.push_back({sum.r / (256 * 256), sum.g / (256 * 256), sum.b / (256 * 256)});
    }
    for (size_t a = 0; a < means.size(); ++a)
        for (size_t b = a + 1; b < means.size(); ++b)
            EXPECT_GT(std::abs(means[a].r - means[b].r) + std::abs(means[a].g - means[b].g) +
                          std::abs(means[a].b - means[b].b),
                      0.15f)
                << kSurfaces[a].name << " and " << kSurfaces[b].name;
}

}  // namespace
}  // namespace skew::pictures
