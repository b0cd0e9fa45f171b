/*
 * Checks the block templates as plain data: no scene is built and no frame runs, so a failure here
 * points at the content rather than at its behaviour. The tests read the shared block content,
 * reach a template by its number and look through its components and children by type or name. The
 * first compares the set of numbers and the parts common to the templates, the next two what sets
 * the kinds apart, and the last the brick textures and background materials.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "platform/GameObject.h"
#include "blocks/Block.h"
#include "content/BlockCatalogue.h"
#include "content/BlockTemplates.h"
#include "content/GameScene.h"

namespace skew::test {
namespace {

// Looks only at the object's own components, not its children's, and returns the first match or
// null. The pointer leads into the template passed in, so it is good only as long as that template
// is.
const ComponentTemplate* FindComponent(const ObjectTemplate& object, const std::string& type) {
    for (const ComponentTemplate& component : object.components)
        if (component.type == type) return &component;
    return nullptr;
}
// Searches direct children only; a part nested deeper is not found, which is why the wheel checks
// go down one level at a time.
const ObjectTemplate* FindChild(const ObjectTemplate& object, const std::string& name) {
    for (const ObjectTemplate& child : object.children)
        if (child.name == name) return &child;
    return nullptr;
}

// Ids that have a body, from the body catalogue: every one needs its template.
const std::set<int> kTemplateNumbers = {
    1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 18, 19, 20, 21, 22, 23, 24,
    27, 28, 29, 30, 31, 32, 33, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 51, 52, 53,
    54, 55, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 79,
    80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98, 100, 200, 300};

TEST(BlockTemplates, OneTemplatePerCatalogueEntryEachWithTheCommonParts) {
    // The IsKnown checks further down ask about component types by name, so the game's types are
    // registered first.
    RegisterGameComponentTypes();
    const BlockContent& content = GetBlockContent();
    std::set<int> numbers;
    for (const auto& [number, asset] : content.templates) numbers.insert(number);
    // Comparing whole sets catches a missing template and an unexpected one alike, so adding a
    // block means adding its number to the list above.
    EXPECT_EQ(numbers, kTemplateNumbers);
    EXPECT_EQ(content.templates.size(), 91u);

    for (const auto& [number, asset] : content.templates) {
        const ObjectTemplate& root = asset->description;
        SCOPED_TRACE(root.name);
        char prefix[8];
        // Numbers are padded to three digits: 1 gives "001 " and 300 gives "300 ". The prefix is
        // thus four characters long, and index 4 is where the name proper starts.
        std::snprintf(prefix, sizeof prefix, "%03d ", number);
        EXPECT_EQ(root.name.rfind(prefix, 0), 0u) << "named by its number and a blank";
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(root.name[4])) || std::isdigit(root.name[4]));
        for (const char* type : {"b2Body", "Block", "RigidBody"}) EXPECT_TRUE(FindComponent(root, type)) << type;
        int colliders = 0;
        // Each type adds at most one, however many colliders of it the template has. The sum
        // counts kinds of collider: two boxes pass, a box with a circle does not.
        for (const char* type : {"BoxCollider", "CircleCollider", "PolygonCollider"}) colliders += FindComponent(root, type) != nullptr;
        EXPECT_EQ(colliders, 1);
        for (const ComponentTemplate& component : root.components) EXPECT_TRUE(ComponentTypes::IsKnown(component.type)) << component.type;
        // Sprite blocks draw through "New Sprite"; mesh blocks through their own renderer.
        EXPECT_TRUE(FindChild(root, "New Sprite") || FindComponent(root, "MeshRenderer"));
        // 82 and 93 are excused from having a shadow; the check does not demand that they lack
        // one.
        EXPECT_TRUE(FindChild(root, "New Sprite - Drop Shadow") || number == 82 || number == 93);
    }
}

// What the block behaviours look up by name or type, per kind of template.
TEST(BlockTemplates, KindsCarryTheirComponentsAndNamedParts) {
    const BlockContent& content = GetBlockContent();
    struct Case {
        std::vector<int> numbers;
        std::vector<std::string> components;
        std::vector<std::string> children;
    };
    // A number may stand in several rows, and their demands add up: 96 needs the background parts,
    // a BoxCollider with its corner points, and BlockWood. Only presence is tested, so further
    // components or children do no harm.
    const Case cases[] = {
        {{66, 67, 68, 69, 70, 71}, {"BlockGravity"}, {"Particle System - Twinkles"}},
        {{72, 73, 74, 75, 76}, {"BlockGlass"}, {"New Sprite"}},
        {{82}, {"BlockGravityBox"}, {"Corner Point - 1", "Corner Point - 2", "Corner Point - 3", "Corner Point - 4"}},
        {{83, 84, 85, 86}, {"BlockCart"}, {"New Sprite", "New Sprite - Up", "Wheel - Left", "Wheel - Right"}},
        {{87, 88, 89, 90}, {"BlockMotorHinge", "HingeJoint"}, {}},
        {{91}, {"BlockMotoredCircle", "HingeJoint"}, {"New Sprite"}},
        {{93}, {"BlockBlackHole"}, {}},
        {{79, 80, 92, 94}, {"SpecialItem"}, {}},
        {{27, 28, 95, 96, 97, 98}, {"BlockBG", "MeshFilter", "MeshRenderer"}, {"Outlines", "New Sprite - Drop Shadow"}},
        {{28, 96, 98}, {"BoxCollider"}, {"Corner Point - 1", "Corner Point - 4"}},
        {{95, 96}, {"BlockWood"}, {"Corner Point - 1"}},
        {{45, 51, 58, 59, 60, 62, 63, 65}, {"HingeJoint"}, {"Hinge Gear"}},
        {{100, 200, 300}, {"Twinkler"}, {}},
    };
    for (const Case& c : cases) {
        for (int number : c.numbers) {
            const ObjectTemplate& root = content.templates.at(number)->description;
            SCOPED_TRACE(root.name);
            for (const std::string& type : c.components) EXPECT_TRUE(FindComponent(root, type)) << type;
            for (const std::string& name : c.children) EXPECT_TRUE(FindChild(root, name)) << name;
        }
    }
    // The cart's wheels turn on hinges to the cart itself, each with its picture as first child.
    for (const char* wheel : {"Wheel - Left", "Wheel - Right"}) {
        const ObjectTemplate* child = FindChild(content.templates.at(83)->description, wheel);
        ASSERT_TRUE(child);
        ASSERT_TRUE(FindComponent(*child, "HingeJoint"));
        // The empty fallback makes a missing connectedBody fail as well as a wrong one.
        EXPECT_EQ(FindComponent(*child, "HingeJoint")->fields.Get<std::string>("connectedBody", ""), "..");
        // Must stop the test here, since front() on an empty list is undefined.
        ASSERT_FALSE(child->children.empty());
        EXPECT_TRUE(FindComponent(child->children.front(), "SpriteRenderer"));
    }
}

TEST(BlockTemplates, MaterialsAndMassesTellTheKindsApart) {
    const BlockContent& content = GetBlockContent();
    // Both lambdas return a copy of the component's fields and expect the component to exist: the
    // pointer is not tested, and at() throws for an unknown number.
    auto body = [&](int number) { return FindComponent(content.templates.at(number)->description, "RigidBody")->fields; };
    auto block = [&](int number) { return FindComponent(content.templates.at(number)->description, "Block")->fields; };
    // Takes the first component whose type name contains "Collider", whichever shape it is. A
    // density left out counts as 1, and a template without a collider gives 0.
    auto density = [&](int number) {
        for (const ComponentTemplate& c : content.templates.at(number)->description.components)
            if (c.type.find("Collider") != std::string::npos) return c.fields.Get<float>("density", 1);
        return 0.0f;
    };
    // The fallbacks in these checks are values that would fail them, so the template has to state
    // the property itself: a missing gravityScale reads as 1, which is not below 0.
    EXPECT_LT(body(54).Get<float>("gravityScale", 1), 0) << "helium rises";
    EXPECT_EQ(body(67).Get<float>("gravityScale", 1), 0) << "a G block's own pull replaces world gravity";
    EXPECT_GT(density(48), 4 * density(1)) << "the 1T box is heavy";
    EXPECT_TRUE(block(48).Get<bool>("isMetal", false));
    EXPECT_TRUE(block(72).Get<bool>("isGlass", false));
    EXPECT_TRUE(block(96).Get<bool>("isWood", false));
    EXPECT_TRUE(block(98).Get<bool>("isIce", false));
    EXPECT_TRUE(block(85).Get<bool>("canBeToggled", false));
    // Here the fallback is true, so 83 must say outright that it cannot be toggled.
    EXPECT_FALSE(block(83).Get<bool>("canBeToggled", true));
    EXPECT_EQ(body(28).Get<std::string>("bodyType", ""), "static");
    for (const auto& [number, asset] : content.templates)
        EXPECT_FALSE(block(number).Get<std::string>("description", "").empty()) << asset->description.name;
}

TEST(BlockTemplates, BrickTexturesShareOneLayoutAcrossTheGames) {
    const BlockContent& content = GetBlockContent();
    // The loop below indexes every set up to 7, so a wrong size has to end the test before it.
    for (const auto& textures : content.brickTextures) ASSERT_EQ(textures.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        // Textures are compared at the same index between neighbouring sets, so a set that merely
        // repeats the one before it fails.
        EXPECT_NE(content.brickTextures[0][i], content.brickTextures[1][i]);
        EXPECT_NE(content.brickTextures[1][i], content.brickTextures[2][i]);
    }
    EXPECT_TRUE(content.bgMaterial1 && content.bgMaterial2 && content.bgMaterial4);
}

}  // namespace
}  // namespace skew::test
