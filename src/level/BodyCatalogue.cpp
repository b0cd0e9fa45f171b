/*
 * Maps a body id to the recipe for making it, without creating anything or keeping state. Ids in
 * the template-sized list are answered first and never reach the switch, so an id needing other
 * settings must not be in that list. The loader's CloneBody applies the recipe, and values left at
 * their defaults keep what the template has.
 */
#include "level/BodyCatalogue.h"

#include <algorithm>
#include <iterator>

namespace skew {
namespace {

using Shape = BodyRecipe::Shape;
using Angle = BodyRecipe::Angle;

// Bodies that keep the size of their template, apart from the final shrink.
constexpr int kTemplateSized[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,  13,  14, 15,
                                  16, 18, 19, 21, 22, 23, 24, 29, 30, 31, 32, 33,  37,  38, 39,
                                  40, 42, 43, 45, 47, 48, 49, 51, 53, 54, 55, 57,  58,  59, 60,
                                  61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 80, 100, 200, 300};

// Sizes the turbine's template to the scale s like the other circles, the common shrink of 0.75
// included.
constexpr double kTurbineScale = 0.75 / 0.459956271221576;

}  // namespace

std::optional<BodyRecipe> FindBodyRecipe(int id) {
    if (std::find(std::begin(kTemplateSized), std::end(kTemplateSized), id) != std::end(kTemplateSized)) {
        // These three lose less of their size: a local scale of 2 becomes 1.83 instead of 1.5.
        const bool isPyramid = id == 23 || id == 47 || id == 53;
        return BodyRecipe{.templateNumber = id, .shrink = isPyramid ? 0.915f : 0.75f};
    }
    switch (id) {
        case 17: return BodyRecipe{.templateNumber = 16};  // a second name of 16
        case 72:
        case 74: return BodyRecipe{.templateNumber = id, .hitPoints = 80};
        case 73: return BodyRecipe{.templateNumber = id, .hitPoints = 320};
        case 75: return BodyRecipe{.templateNumber = id, .hitPoints = 160};
        // The entry's force is recorded, but the size stays the template's.
        case 87:
        case 88:
        case 89:
        case 90: return BodyRecipe{.templateNumber = id, .takesForce = true};

        case 20:
        case 52:
        case 71: return BodyRecipe{.templateNumber = id, .shape = Shape::Circle, .massPerDisc = 5};
        case 27: return BodyRecipe{.templateNumber = id, .shape = Shape::Circle, .angle = Angle::Zero};
        case 41:
        case 44:
            return BodyRecipe{
                .templateNumber = id, .shape = Shape::Circle, .angle = Angle::Random, .massPerDisc = 5};
        case 46: return BodyRecipe{.templateNumber = id, .shape = Shape::Circle, .massPerDisc = 25};
        case 76:
            // Mass and hit points both grow with the disc: at s = 0.5 its area is 0.785, giving a
            // mass of 3.9 and 628 hit points.
            return BodyRecipe{
                .templateNumber = id, .shape = Shape::Circle, .massPerDisc = 5, .hitPointsPerDisc = 800};
        // The size in the level entry is ignored here, for the local scale and the recorded radius
        // alike.
        case 79: return BodyRecipe{.templateNumber = id, .shape = Shape::Circle, .fixedSize = 0.6};
        case 81: return BodyRecipe{.templateNumber = id, .shape = Shape::Circle, .sizeScale = kTurbineScale};
        case 91:
            return BodyRecipe{
                .templateNumber = id, .shape = Shape::Circle, .massPerDisc = 50, .takesForce = true};
        case 92: return BodyRecipe{.templateNumber = id, .shape = Shape::Circle, .fixedSize = 0.75};
        // Only the local scale doubles: s = 0.5 gives a local scale of 1 and a recorded radius of
        // 0.5.
        case 93: return BodyRecipe{.templateNumber = id, .shape = Shape::Circle, .sizeScale = 2};
        case 94: return BodyRecipe{.templateNumber = id, .shape = Shape::Circle, .fixedSize = 1};
        case 95:
        case 97:
            return BodyRecipe{
                .templateNumber = id, .shape = Shape::Circle, .angle = Angle::Zero, .massPerDisc = 5};

        case 28: return BodyRecipe{.templateNumber = id, .shape = Shape::Box};
        case 82: return BodyRecipe{.templateNumber = id, .shape = Shape::Box, .takesForce = true};
        // The variant follows from the id, 83 giving 3 and 86 giving 6, so renumbering a cart
        // changes its variant.
        case 83:
        case 84:
        case 85:
        case 86:
            return BodyRecipe{
                .templateNumber = id, .shape = Shape::Cart, .takesForce = true, .cartVariant = id - 80};
        case 96:
        // A box of 2 by 3 world units weighs 30.
        case 98: return BodyRecipe{.templateNumber = id, .shape = Shape::Box, .massPerArea = 5};
        // Ids 34, 50 and 56 end here although the fact table gives them a size: their entries can
        // be read, but make no body.
        default: return std::nullopt;
    }
}

}  // namespace skew
