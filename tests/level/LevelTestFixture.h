#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "blocks/BlockComponentTypes.h"
#include "loader/LevelLoader.h"
#include "level/b2Body.h"
#include "platform/ComponentRegistration.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "play/LevelManager.h"
#include "registry/BlockStorage.h"

namespace skew::test {

// A scene with a level manager and a block registry whose templates are small stand-ins: every
// number from 1 to 300 has one, a box or a circle with a record, a block and a rigid body, and
// the carts have their wheels and sprites. No frame is run, so the manager never loads a level
// of its own.
class LevelTest : public ::testing::Test {
protected:
    static constexpr Vec3 kTemplateScale{1.2f, 0.8f, 1};
    static constexpr float kTemplateMass = 2;
    static constexpr float kTemplateHitPoints = 50;

    LevelTest() {
        RegisterEngineComponentTypes();
        RegisterBlockComponentTypes();
        manager = &scene.CreateObject("Level Manager").AddComponent<LevelManager>();
        storage = &scene.CreateObject("Block Storage").AddComponent<BlockStorage>();
        for (int number = 1; number <= 300; ++number)
            storage->m_templates[number] = std::make_shared<TemplateAsset>(FakeTemplate(number));
        log.SetQuiet(true);
    }

    static bool IsCircle(int number) {
        for (int circle : {20, 27, 41, 44, 46, 52, 71, 76, 79, 81, 91, 92, 93, 94, 95, 97})
            if (number == circle) return true;
        return false;
    }
    static std::string TemplateName(int number) {
        char name[16];
        std::snprintf(name, sizeof name, "%03d Body", number);
        return name;
    }
    static ObjectTemplate FakeTemplate(int number) {
        ObjectTemplate root{.name = TemplateName(number), .scale = kTemplateScale};
        root.With("b2Body")
            .With("Block", {{"hitPoints", kTemplateHitPoints}})
            .With("RigidBody", {{"mass", kTemplateMass}});
        if (IsCircle(number))
            root.With("CircleCollider", {{"radius", 0.5f}});
        else
            root.With("BoxCollider", {{"size", Vec2{1, 0.5f}}});
        if (number >= 83 && number <= 86) AddCartParts(root);
        return root;
    }
    static void AddCartParts(ObjectTemplate& root) {
        root.With("BlockCart");
        root.Child({.name = "New Sprite"});
        root.Child({.name = "New Sprite - Drop Shadow"});
        root.Child({.name = "New Sprite - Up", .position = {-1, 0.3f, 0}});
        for (const auto& [name, x] : {std::pair{"Wheel - Left", -0.6f}, std::pair{"Wheel - Right", 0.6f}}) {
            root.Child(ObjectTemplate{.name = name, .position = {x, -0.2f, 0}}
                           .With("RigidBody")
                           .With("CircleCollider", {{"radius", 0.2f}})
                           .With("HingeJoint", {{"connectedBody", std::string("..")},
                                                {"connectedAnchor", Vec2{x, -0.2f}}}));
        }
    }

    // Parses the text as the given game's level; the loader stays for inspection.
    LevelLoader& Load(Game game, const std::string& text, int level = 0) {
        manager->m_game = game;
        manager->m_levelID = level;
        loader = std::make_unique<LevelLoader>(text, game, level);
        return *loader;
    }
    // The records of the registry's children, in the order they were made.
    std::vector<b2Body*> Bodies() const {
        std::vector<b2Body*> bodies;
        GameObject& root = storage->Object();
        for (size_t i = 0; i < root.ChildCount(); ++i)
            bodies.push_back(root.Child(i)->GetComponent<b2Body>());
        return bodies;
    }

    Engine engine;
    Scene& scene = engine.LoadEmptyScene();
    LevelManager* manager = nullptr;
    BlockStorage* storage = nullptr;
    std::unique_ptr<LevelLoader> loader;
    LogCapture log;
};

}  // namespace skew::test
