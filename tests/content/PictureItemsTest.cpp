/*
 * Paints item pictures with PaintItem and judges them by reading their pixels back. The first test
 * checks size and opacity at sample points given as fractions of the picture, so the same points
 * serve pictures from 40 to 236 pixels wide. The second reduces a picture to a list of row widths,
 * lowest row first, and reads an arrow's direction from where that list is narrow and wide.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/PictureProbe.h"
#include "content/pictures/Pictures.h"
#include "platform/render/Texture.h"

namespace skew::pictures {
namespace {

// The fraction is scaled and cut down to a whole pixel, and min keeps 1 on the last pixel. Across
// 40 pixels, 0.06 gives pixel 2 and 0.94 gives pixel 37.
float AlphaAt(const Texture& t, float u, float v) {  // u and v: 0..1 across the picture
    return t.GetPixelBytes(std::min(t.Width() - 1, static_cast<int>(u * t.Width())),
                           std::min(t.Height() - 1, static_cast<int>(v * t.Height())))
               .a /
           255.0f;
}

TEST(PictureItemsTest, ItemsComeAtTheirStatedSizesRoundOnesRoundAndAreasTranslucent) {
    enum Shape { Round, Square, Translucent };
    struct Case {
        const char* name;
        Item item;
        int width, height;
        Shape shape;
    };
    const Case cases[] = {
        {"Hammer", Item::Hammer, 100, 100, Square},
        {"EraseBomb", Item::EraseBomb, 100, 100, Round},
        {"FlamePiece", Item::FlamePiece, 100, 100, Round},
        {"GravityChangePiece", Item::GravityChangePiece, 100, 100, Round},
        {"Saw", Item::Saw, 200, 200, Round},
        {"Turbine", Item::Turbine, 200, 200, Round},
        {"BlackHole", Item::BlackHole, 200, 200, Round},
        {"CartBody", Item::CartBody, 236, 50, Square},
        {"CartUp", Item::CartUp, 100, 100, Square},
        {"CartWheel", Item::CartWheel, 100, 100, Round},
        {"GravityBoxArea", Item::GravityBoxArea, 100, 100, Translucent},
        {"GravityArrow", Item::GravityArrow, 50, 50, Square},
        {"HingeGear", Item::HingeGear, 40, 40, Round},
        {"DropShadow", Item::DropShadow, 100, 100, Translucent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto texture = PaintItem(c.item);
        ASSERT_EQ(c.width, texture->Width());
        ASSERT_EQ(c.height, texture->Height());
        const float centre = AlphaAt(*texture, 0.5f, 0.5f);
        if (c.shape == Translucent) {
            EXPECT_GT(centre, 0.1f);
            EXPECT_LT(centre, 0.6f);
            continue;
        }
        // The hammer's centre is not tested, so its row in the table checks the size alone.
        if (c.item != Item::Hammer) {
            EXPECT_GT(centre, 0.9f);
        }
        if (c.shape == Round) {
            // These points lie about 0.62 of the width from the centre, beyond the 0.5 of an
            // inscribed circle.
            for (float u : {0.06f, 0.94f})
                for (float v : {0.06f, 0.94f})
                    EXPECT_EQ(0, AlphaAt(*texture, u, v)) << "corner " << u << ", " << v;
        }
    }
}

// Rows of the picture from the bottom that hold some of it: how wide it spreads in each.
std::vector<int> SpreadByRow(const Texture& t, bool (*counts)(Rgba8)) {
    // Rows without a counted pixel are left out, so an index here is not a y. Gaps inside a row
    // count towards its spread.
    std::vector<int> spreads;
    for (int y = 0; y < t.Height(); ++y) {
        int lo = t.Width(), hi = -1;
        for (int x = 0; x < t.Width(); ++x)
            if (counts(t.GetPixelBytes(x, y))) {
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
        if (hi >= lo) spreads.push_back(hi - lo + 1);
    }
    return spreads;
}

TEST(PictureItemsTest, ArrowsPointToMinusY) {
    struct Case {
        const char* name;
        Item item;
        bool (*counts)(Rgba8);  // which pixels are the arrow
    };
    // The change piece is itself an opaque disc, so brightness has to separate its arrow from it.
    const Case cases[] = {
        {"GravityArrow", Item::GravityArrow, [](Rgba8 p) { return p.a > 128; }},
        {"GravityChangePiece", Item::GravityChangePiece,
         [](Rgba8 p) { return p.a > 128 && probe::Luma(p) > 0.8f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> spreads = SpreadByRow(*PaintItem(c.item), c.counts);
        // This also guards the front, back and widest reads below against an empty list.
        ASSERT_GT(spreads.size(), 20u);
        const auto widest = std::max_element(spreads.begin(), spreads.end());
        EXPECT_LT(widest - spreads.begin(), static_cast<long>(spreads.size() / 2))
            << "the head is below the shaft";
        // A tip 5 pixels wide needs a head of at least 16.
        EXPECT_LT(spreads.front() * 3, *widest) << "the lowest row is the tip";
        EXPECT_LT(spreads.back() * 3 / 2, *widest) << "the top row is the narrow shaft";
    }
}

}  // namespace
}  // namespace skew::pictures
