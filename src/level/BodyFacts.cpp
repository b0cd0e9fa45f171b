#include "level/BodyFacts.h"

#include <array>
#include <optional>

#include "level/BodyCatalogue.h"
#include "platform/NumberText.h"

namespace skew {
namespace {

enum : unsigned { kScaled = 1, kBox = 2, kFixed = 4, kCart = 8, kBackground = 16 };

struct Row {
    int id;
    unsigned facts;
};

// clang-format off: one group of ids a line
constexpr Row kRows[] = {
    // Balls and discs the level sizes.
    {20, kScaled}, {34, kScaled}, {46, kScaled}, {50, kScaled}, {52, kScaled}, {56, kScaled},
    {71, kScaled}, {76, kScaled}, {95, kScaled}, {97, kScaled},
    // Ids kept free in the catalogue whose entries still carry a size.
    {77, kScaled}, {78, kScaled},
    // Items of a fixed size whose entries carry one all the same.
    {79, kScaled}, {92, kScaled}, {94, kScaled},
    // Background: the ball reads its size without being a scaled id, the box its width and height.
    {27, kFixed | kBackground}, {28, kBox | kFixed | kBackground},
    // Saws, hinged pieces, rotating crosses, the turbine.
    {41, kScaled | kFixed}, {44, kScaled | kFixed},
    {45, kFixed}, {58, kFixed}, {60, kFixed}, {65, kFixed},
    {51, kFixed}, {59, kFixed}, {62, kFixed}, {63, kFixed},
    {81, kScaled | kFixed},
    // The gravity box and the carts.
    {82, kBox | kFixed},
    {83, kBox | kFixed | kCart}, {84, kBox | kFixed | kCart},
    {85, kBox | kFixed | kCart}, {86, kBox | kFixed | kCart},
    // Motorised hinges, the motorised circle, the black hole.
    {87, kFixed}, {88, kFixed}, {89, kFixed}, {90, kFixed},
    {91, kScaled | kFixed}, {93, kScaled | kFixed},
    // Wood and ice boxes.
    {96, kBox}, {98, kBox},
};
// clang-format on

constexpr int kLastId = 300;  // the largest template number

const std::array<unsigned, kLastId + 1>& Table() {
    static const std::array<unsigned, kLastId + 1> table = [] {
        std::array<unsigned, kLastId + 1> built{};
        for (const Row& row : kRows) built[static_cast<size_t>(row.id)] = row.facts;
        return built;
    }();
    return table;
}

template <class T>
std::string Number(T value) {
    std::string text;
    AppendShortestReal(text, value);
    return text;
}

const char* ShapeName(BodyRecipe::Shape shape) {
    switch (shape) {
        case BodyRecipe::Shape::TemplateSized: return "template";
        case BodyRecipe::Shape::Circle: return "circle";
        case BodyRecipe::Shape::Box: return "box";
        case BodyRecipe::Shape::Cart: return "cart";
    }
    return "template";
}

const char* Bool(bool value) { return value ? "true" : "false"; }

}  // namespace

BodyFacts FactsOf(int id) {
    if (id < 0 || id > kLastId) return {};
    const unsigned facts = Table()[static_cast<size_t>(id)];
    return {.scaled = (facts & kScaled) != 0,
            .box = (facts & kBox) != 0,
            .fixed = (facts & kFixed) != 0,
            .cart = (facts & kCart) != 0,
            .background = (facts & kBackground) != 0};
}

std::string BodyTableJson() {
    std::string json = "{\"bodies\":[";
    bool first = true;
    for (int id = 0; id <= kLastId; ++id) {
        const std::optional<BodyRecipe> recipe = FindBodyRecipe(id);
        const unsigned facts = Table()[static_cast<size_t>(id)];
        if (!recipe && facts == 0) continue;
        const BodyFacts f = FactsOf(id);
        json += first ? "\n" : ",\n";
        first = false;
        json += "{\"id\":" + std::to_string(id) + ",\"scaled\":" + Bool(f.scaled) +
                ",\"box\":" + Bool(f.box) + ",\"fixed\":" + Bool(f.fixed) + ",\"cart\":" + Bool(f.cart) +
                ",\"background\":" + Bool(f.background);
        if (recipe) {
            json += std::string(",\"shape\":\"") + ShapeName(recipe->shape) + "\",\"fixedSize\":" +
                    Number(recipe->fixedSize) + ",\"shrink\":" + Number(recipe->shrink);
        } else {
            json += ",\"shape\":null";
        }
        json += "}";
    }
    json += "\n]}\n";
    return json;
}

}  // namespace skew
