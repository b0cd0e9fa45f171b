#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "blocks/Block.h"
#include "blocks/BlockComponentTypes.h"
#include "level/b2Body.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "registry/BlockStorage.h"

namespace skew::test {

// The registry object of the game scene, under which level blocks live.
inline GameObject& MakeBlockStorage(Scene& scene) {
    GameObject& object = scene.CreateObject("Block Storage");
    object.AddComponent<BlockStorage>();
    return object;
}

class BlockTest : public ::testing::Test {
protected:
    // Frames of 1/8 s: sums of them are exact, so thresholds such as 0.5 s are met exactly.
    static constexpr float kFrame = 0.125f;

    BlockTest() { RegisterBlockComponentTypes(); }

    // A block as the templates make it: body record, rigid body, box collider and a "New Sprite"
    // child drawn with the shared material. Kinematic, so it keeps whatever velocity is set.
    GameObject& MakeBlock(const std::string& name, int id = 1, GameObject* parent = nullptr) {
        GameObject& object = scene.CreateObject(name, parent);
        object.AddComponent<b2Body>().iD = id;
        object.AddComponent<RigidBody>().SetBodyType(BodyType::Kinematic);
        object.AddComponent<BoxCollider>();
        scene.CreateObject("New Sprite", &object).AddComponent<SpriteRenderer>().SetSharedMaterial(material);
        object.AddComponent<Block>();
        return object;
    }
    static SpriteRenderer& SpriteOf(const GameObject& object) {
        return *object.FindChild("New Sprite")->GetComponent<SpriteRenderer>();
    }
    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) engine.RunFrame(kFrame);
    }

    Engine engine;
    Scene& scene = engine.LoadEmptyScene();
    std::shared_ptr<Material> material = Material::Create("Block");
    GameObject& block = MakeBlock("001 Box");
    Block& core = *block.GetComponent<Block>();
    RigidBody& body = *block.GetComponent<RigidBody>();
};

}  // namespace skew::test
