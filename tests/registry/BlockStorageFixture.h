#pragma once
#include <gtest/gtest.h>

#include <string>

#include "blocks/Block.h"
#include "blocks/BlockComponentTypes.h"
#include "level/b2Body.h"
#include "platform/ComponentRegistration.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "play/LevelManager.h"
#include "registry/BlockStorage.h"

namespace skew::test {

// A scene with the registry and a level manager (which receives the points of vanishing
// blocks). Blocks are made by hand, as children of the registry, never from templates. No
// frame is run: the end of a frame is FlushDestroyed alone, so no other manager joins in.
class BlockStorageFixture : public ::testing::Test {
protected:
    BlockStorageFixture() {
        RegisterEngineComponentTypes();
        RegisterBlockComponentTypes();
    }

    // A block as body creation makes one: record, rigid body, box collider and Block.
    GameObject& AddBlock(int id, Vec2 at, BodyType type = BodyType::Dynamic, std::string name = {}) {
        GameObject& block = AddBodyWithoutBlock(id, at, type, std::move(name));
        block.AddComponent<Block>();
        return block;
    }
    // A child the registry should never see: it has a record but nothing to vanish with.
    GameObject& AddBodyWithoutBlock(int id, Vec2 at, BodyType type = BodyType::Dynamic, std::string name = {}) {
        GameObject& block = AddStray(at, name.empty() ? "block " + std::to_string(id) : std::move(name));
        block.AddComponent<b2Body>().iD = id;
        block.AddComponent<RigidBody>().SetBodyType(type);
        block.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f});
        return block;
    }
    // A child without record (something that ended up under the registry by mistake).
    GameObject& AddStray(Vec2 at, std::string name = "stray") {
        GameObject& child = scene.CreateObject(std::move(name), &registry);
        child.SetPosition(at);
        return child;
    }

    static b2Body& Record(const GameObject& block) { return *block.GetComponent<b2Body>(); }
    static Block& Behaviour(const GameObject& block) { return *block.GetComponent<Block>(); }
    static RigidBody& Rigid(const GameObject& block) { return *block.GetComponent<RigidBody>(); }
    static BoxCollider& Box(const GameObject& block) { return *block.GetComponent<BoxCollider>(); }
    bool IsChild(const GameObject& block) const { return block.Parent() == &registry; }

    Engine engine;
    Scene& scene = engine.LoadEmptyScene();
    GameObject& registry = scene.CreateObject("Block Storage");
    BlockStorage& storage = registry.AddComponent<BlockStorage>();
    LevelManager& levelManager = scene.CreateObject("Level Manager").AddComponent<LevelManager>();
};

}  // namespace skew::test
