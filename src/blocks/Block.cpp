#include "blocks/Block.h"

#include <cmath>

#include "blocks/BlockBG.h"
#include "blocks/BlockCart.h"
#include "blocks/BlockMotorHinge.h"
#include "blocks/BlockMotoredCircle.h"
#include "blocks/BlockWood.h"
#include "blocks/SceneLookup.h"
#include "level/b2Body.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "play/LevelManager.h"
#include "registry/BlockStorage.h"

namespace skew {

namespace {
constexpr float kRestSquaredSpeed = 0.01f;  // 0.1 units per second
constexpr float kRestAngularSpeed = 0.1f;   // degrees per second
constexpr float kBlinkRate = 5;             // flash value per second
constexpr int kFirstTwinklingId = 66;       // 066 PoleG to 071 CircleG
constexpr int kLastTwinklingId = 71;
}  // namespace

void Block::AddDamage(float amount) {
    m_damage += amount;
    if (m_hitPoints <= m_damage) Vanish(true, true, false);
}

void Block::Blink(bool on) {
    m_blink = on;
    if (!on) {
        m_blinkDirection = BlinkDirection::None;
        m_blinkValue = 0;
    } else if (m_blinkDirection == BlinkDirection::None) {
        m_blinkDirection = BlinkDirection::GoingUp;
    }
}

void Block::Toggle() {
    const int id = m_body ? m_body->iD : -1;
    if (id == 85 || id == 86) {
        if (auto* cart = GetComponent<BlockCart>()) cart->Toggle();
    } else if (id >= 87 && id <= 90) {
        if (auto* hinge = GetComponent<BlockMotorHinge>()) hinge->Toggle();
    } else if (id == 91) {
        if (auto* circle = GetComponent<BlockMotoredCircle>()) circle->Toggle();
    }
}

void Block::StartToBurn() {
    if (auto* wood = GetComponent<BlockWood>()) wood->StartToBurn();
}

void Block::SetSpriteSortingOrder(int order) {
    if (m_blockSprite) m_blockSprite->SetSortingOrder(order);
}

void Block::AddPointSprite(GameObject* pointSprite) { m_pointSprite = pointSprite; }

void Block::Vanish(bool givePoints, bool /*explode*/, bool /*playExplosionSound*/) {
    if (m_isVanishing) return;
    m_isVanishing = true;
    m_canBePickedUp = false;
    GameObject& object = Object();
    // At once, not at the end of the frame: every later scan of the registry's children in
    // this frame must already miss it.
    object.SetParent(nullptr);
    if (Ref<BlockStorage> storage = BlockStorage::GetInstance()) storage->FreezeBlock(object);
    if (auto* wood = GetComponent<BlockWood>()) wood->StopBurning();
    // The record is read from the object: a block can leave play before its first activation.
    const auto* record = GetComponent<b2Body>();
    if (givePoints && record) {
        if (Ref<LevelManager> levelManager = LevelManager::GetInstance())
            levelManager->AddPoints(record->points);
    }
    if (auto* background = GetComponent<BlockBG>()) background->Quit();
    GetScene().Destroy(object);
}

void Block::ApplyTemplateFields(const TemplateFields& fields) {
    m_isTextured = fields.Get("isTextured", m_isTextured);
    m_materialSprite = fields.GetAsset<Material>("materialSprite");
    m_materialDropShadow = fields.GetAsset<Material>("materialDropShadow");
    m_description = fields.Get("description", m_description);
    m_gravityDirectionSpriteTemplate = fields.GetAsset<TemplateAsset>("gravityDirectionSpriteTemplate");
    m_canBePickedUp = fields.Get("canBePickedUp", m_canBePickedUp);
    m_isMetal = fields.Get("isMetal", m_isMetal);
    m_isDiamond = fields.Get("isDiamond", m_isDiamond);
    m_isGlass = fields.Get("isGlass", m_isGlass);
    m_isWood = fields.Get("isWood", m_isWood);
    m_isIce = fields.Get("isIce", m_isIce);
    m_isCart = fields.Get("isCart", m_isCart);
    m_canBeToggled = fields.Get("canBeToggled", m_canBeToggled);
    m_makeNoSoundGroup = fields.Get("makeNoSoundGroup", m_makeNoSoundGroup);
    m_hitPoints = fields.Get("hitPoints", m_hitPoints);
}

// m_hitPoints keeps its initial 1000 or the template's value, which was applied before this.
void Block::OnCreate() {
    m_contacts.reserve(Contact::kMaxPoints);
    m_physicsBody = GetComponent<RigidBody>();
}

void Block::OnStart() {
    GameObject& object = Object();
    m_particlesCollisions = FindParticleSystem(GetScene(), "Particle System - Collisions");
    m_particlesExplosions = FindParticleSystem(GetScene(), "Particle System - Explosions");

    if (GameObject* sprite = object.FindChild("New Sprite"))
        m_blockSprite = sprite->GetComponent<SpriteRenderer>();
    if (m_blockSprite && !m_isTextured) m_blockSprite->SetSharedMaterial(m_materialSprite);

    if (GameObject* shadow = object.FindChild("New Sprite - Drop Shadow")) {
        if (auto* renderer = shadow->GetComponent<SpriteRenderer>())
            renderer->SetSharedMaterial(m_materialDropShadow);
        shadow->SetLayer(GameObject::LayerFromName("Background"));
    }

    m_body = GetComponent<b2Body>();

    // The twinkles must cover the block however far the level stretched it.
    if (m_body && m_body->iD >= kFirstTwinklingId && m_body->iD <= kLastTwinklingId) {
        GameObject* twinkles = object.FindChild("Particle System - Twinkles");
        if (auto* particles = twinkles ? twinkles->GetComponent<ParticleSystem>() : nullptr)
            particles->settings.shapeScale = particles->settings.shapeScale * object.LocalScale().x;
    }
}

void Block::OnUpdate() {
    UpdateRestTime();
    UpdatePointSprite();
    UpdateBlink();
    WriteFlash();
}

void Block::UpdateRestTime() {
    if (!m_physicsBody) return;
    const Vec2 velocity = m_physicsBody->Velocity();
    const bool moving = Dot(velocity, velocity) > kRestSquaredSpeed ||
                        std::abs(m_physicsBody->AngularVelocity()) > kRestAngularSpeed;
    m_stableTime = moving ? 0 : m_stableTime + Time::DeltaTime();
    m_lastVelocity = Vec3(velocity);
}

void Block::UpdatePointSprite() {
    if (!m_pointSprite) return;
    if (m_pointSprite->ActiveInHierarchy()) {
        m_pointSprite->SetPosition(Object().Position());
    } else {
        m_pointSprite = nullptr;
    }
}

void Block::UpdateBlink() {
    if (!m_blink) return;
    const float step = kBlinkRate * Time::DeltaTime();
    if (m_blinkDirection == BlinkDirection::GoingDown) {
        m_blinkValue -= step;
        if (m_blinkValue <= 0) {
            m_blinkValue = 0;
            m_blinkDirection = BlinkDirection::GoingUp;
        }
    } else if (m_blinkDirection == BlinkDirection::GoingUp) {
        m_blinkValue += step;
        if (m_blinkValue >= 1) {
            m_blinkValue = 1;
            m_blinkDirection = BlinkDirection::GoingDown;
        }
    }
}

// Written every frame, so a blink switched off shows 0 at once. The renderer's own material
// instance keeps the flash off every other block sharing the template's material.
void Block::WriteFlash() {
    Renderer* renderer = m_blockSprite.Get();
    if (!renderer) {
        if (!m_blockMesh) m_blockMesh = GetComponent<MeshRenderer>();
        renderer = m_blockMesh.Get();
    }
    if (renderer) renderer->MaterialInstance().SetFloat(Material::kFlashWhite, m_blinkValue);
}

}  // namespace skew
