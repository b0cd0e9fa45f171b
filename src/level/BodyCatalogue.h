#pragma once
#include <optional>

namespace skew {

// How the body of one id is made beyond copying its template at the pose and filling the
// record. s is the world scale, w and h the world width and height, F the loader's entry force.
struct BodyRecipe {
    enum class Shape {
        TemplateSized,  // the template's own size
        Circle,         // local scale (k, k, 1) and radius
        Box,            // local scale (w, h, 1), width and height
        Cart,           // BlockCart::Configure(w, h, cartVariant), width and height
    };
    enum class Angle { Given, Zero, Random };

    int templateNumber = 0;  // also the id the body records: 16 for 17, else the id itself
    Shape shape = Shape::TemplateSized;
    Angle angle = Angle::Given;
    double sizeScale = 1;  // circles: k = sizeScale·s with radius s ...
    double fixedSize = 0;  // ... or, when set, k = radius = fixedSize whatever s is
    double massPerDisc = 0;       // circles: mass = massPerDisc·π·s²; 0 keeps the template's
    double massPerArea = 0;       // boxes: mass = massPerArea·w·h; 0 keeps the template's
    double hitPoints = 0;         // 0 keeps the template's
    double hitPointsPerDisc = 0;  // hit points = hitPointsPerDisc·π·s²
    bool takesForce = false;      // force = F
    int cartVariant = 0;
    float shrink = 0.75f;  // applied when the body ends with no radius, width or height
};

// The recipe of a body id; none for an id without a body.
std::optional<BodyRecipe> FindBodyRecipe(int id);

}  // namespace skew
