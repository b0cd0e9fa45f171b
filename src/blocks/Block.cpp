/*
 * Runs the behaviour common to the blocks: damage, blinking, a gravity of their own, contact
 * effects and sounds. Template fields come first, OnCreate then finds the body, and OnStart looks
 * up the sprites, the particle systems and the level record that later calls rely on. Each frame
 * measures rest and speed and writes the flash, while the physics step adds the extra force.
 * Contacts use the speed saved by the last frame to tell an impact from a touch, and triggers keep
 * the list of overlapping blocks.
 */
#include "blocks/Block.h"

#include <algorithm>
#include <cmath>

#include "audio/SFXPlayer3D.h"
#include "blocks/BlockBG.h"
#include "blocks/BlockCart.h"
#include "blocks/BlockMotorHinge.h"
#include "blocks/BlockMotoredCircle.h"
#include "blocks/BlockWood.h"
#include "blocks/SceneLookup.h"
#include "level/b2Body.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace skew {

namespace {
// Squared because it is compared with Dot(v, v), which saves a square root: 0.1 times 0.1 is 0.01.
constexpr float kRestSquaredSpeed = 0.01f;  // 0.1 units per second
constexpr float kRestAngularSpeed = 0.1f;   // degrees per second
// From 0 to 1 takes 0.2 seconds, so a full pulse up and down takes about 0.4.
constexpr float kBlinkRate = 5;             // flash value per second
constexpr int kFirstTwinklingId = 66;       // 066 PoleG to 071 CircleG
constexpr int kLastTwinklingId = 71;
constexpr int kGravityBoxId = 82;
constexpr float kImpactSquaredSpeed = 0.04f;  // 0.2 units per second
constexpr float kImpactAngularSpeed = 15;     // degrees per second
// Applies to each contact point separately, on each report of a lasting contact.
constexpr float kStayParticleChance = 0.1f;
constexpr float kNewGravityStrength = 1.25f;  // times the world's gravity
}  // namespace

void Block::AddDamage(float amount) {
    m_damage += amount;
    // Reaching the limit is enough: with 1000 hit points, 999 damage leaves the block and 1000
    // makes it vanish.
    if (m_hitPoints <= m_damage) Vanish(true, true, false);
}

void Block::Blink(bool on) {
    m_blink = on;
    if (!on) {
        m_blinkDirection = BlinkDirection::None;
        m_blinkValue = 0;
    } else if (m_blinkDirection == BlinkDirection::None) {
        // Only a block that is not yet blinking gets a direction, so repeated calls with true do
        // not disturb a running pulse.
        m_blinkDirection = BlinkDirection::GoingUp;
    }
}

// The record's id decides which component is switched, and the state it returns picks the start or
// the stop sound. The record is looked up in OnStart; before that the id counts as -1 and no
// component is switched.
void Block::Toggle() {
    const int id = m_body ? m_body->iD : -1;
    bool on = false;
    if (id == 85 || id == 86) {
        if (auto* cart = GetComponent<BlockCart>()) on = cart->Toggle();
    } else if (id >= 87 && id <= 90) {
        if (auto* hinge = GetComponent<BlockMotorHinge>()) on = hinge->Toggle();
    } else if (id == 91) {
        if (auto* circle = GetComponent<BlockMotoredCircle>()) on = circle->Toggle();
    }
    PlayEngineSound(on);
}

void Block::SetNewGravity(float angle) {
    m_usingNewGravity = true;
    // Degrees become radians with a quarter turn added. Angle 0 gives the direction (0, 1), which
    // the negative gravity in ApplyNewGravity turns into a pull straight down.
    m_newGravityAngle = angle / 180 * kPi + kPi / 2;
    // A second call only changes the angle; the arrow already there is kept and turned by the next
    // physics step.
    if (m_gravityDirectionSprite || !m_gravityDirectionSpriteTemplate) return;
    GameObject& object = Object();
    GameObject& arrow =
        GetScene().Instantiate(m_gravityDirectionSpriteTemplate->description, object.Position(), 0, &object);
    arrow.SetLocalScale({2, 2, 1});
    m_gravityDirectionSprite = &arrow;
}

void Block::StartToBurn() {
    if (auto* wood = GetComponent<BlockWood>()) wood->StartToBurn();
}

void Block::SetSpriteSortingOrder(int order) {
    if (m_blockSprite) m_blockSprite->SetSortingOrder(order);
}

void Block::AddPointSprite(GameObject* pointSprite) { m_pointSprite = pointSprite; }

void Block::ApplyTemplateFields(const TemplateFields& fields) {
    // Passing the current value as the default keeps it when the template lacks the field. The
    // assets have no such default and are overwritten in any case.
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
    // Reserved once so that copying the points of a contact does not allocate during play, as long
    // as they number no more than kMaxPoints.
    m_contacts.reserve(Contact::kMaxPoints);
    m_physicsBody = GetComponent<RigidBody>();
}

void Block::OnStart() {
    GameObject& object = Object();
    m_particlesCollisions = FindParticleSystem(GetScene(), "Particle System - Collisions");
    m_particlesExplosions = FindParticleSystem(GetScene(), "Particle System - Explosions");

    if (GameObject* sprite = object.FindChild("New Sprite"))
        m_blockSprite = sprite->GetComponent<SpriteRenderer>();
    // A textured block keeps the material its sprite came with.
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
        // Only the x scale counts: a shape scale of 2 on a block stretched to 1.5 becomes 3. The
        // result is written back over the setting, so running this twice would stretch it twice.
        if (auto* particles = twinkles ? twinkles->GetComponent<ParticleSystem>() : nullptr)
            particles->settings.shapeScale = particles->settings.shapeScale * object.LocalScale().x;
    }
}

// The blink is advanced before the flash is written, so the new value shows in the same frame.
void Block::OnUpdate() {
    UpdateRestTime();
    UpdatePointSprite();
    UpdateBlink();
    WriteFlash();
}

void Block::UpdateRestTime() {
    if (!m_physicsBody) return;
    const Vec2 velocity = m_physicsBody->Velocity();
    // Either kind of motion is enough to restart the rest time. A speed of 0.2 gives 0.04, above
    // 0.01, so m_stableTime falls back to 0.
    const bool moving = Dot(velocity, velocity) > kRestSquaredSpeed ||
                        std::abs(m_physicsBody->AngularVelocity()) > kRestAngularSpeed;
    m_stableTime = moving ? 0 : m_stableTime + Time::DeltaTime();
    // Saved for OnContactBegin, which needs the speed from before the collision.
    m_lastVelocity = Vec3(velocity);
}

void Block::UpdatePointSprite() {
    if (!m_pointSprite) return;
    if (m_pointSprite->ActiveInHierarchy()) {
        m_pointSprite->SetPosition(Object().Position());
    } else {
        // Letting go of a hidden sprite means that showing it again later does not pull it back to
        // this block.
        m_pointSprite = nullptr;
    }
}

void Block::UpdateBlink() {
    if (!m_blink) return;
    const float step = kBlinkRate * Time::DeltaTime();
    if (m_blinkDirection == BlinkDirection::GoingDown) {
        m_blinkValue -= step;
        // The value is held at the end and the rest of the step is dropped, so even a very long
        // frame keeps the flash between 0 and 1.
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
        // The mesh is looked up only for a block without a sprite, and remembered once found.
        if (!m_blockMesh) m_blockMesh = GetComponent<MeshRenderer>();
        renderer = m_blockMesh.Get();
    }
    if (renderer) renderer->MaterialInstance().SetFloat(Material::kFlashWhite, m_blinkValue);
}

// Done in the physics step rather than per frame, so the force keeps pace with the simulation
// whatever the frame rate.
void Block::OnPhysicsStep() { ApplyNewGravity(); }

// Cancels the world's gravity and pulls 1.25 times as hard towards the piece's own down.
void Block::ApplyNewGravity() {
    if (!m_usingNewGravity) return;
    const float a = m_newGravityAngle;
    if (m_physicsBody) {
        const float g = GetScene().Physics().Gravity().y;
        const float m = m_physicsBody->Mass();
        // With gravity -10, mass 2 and angle 0 the first part is (0, -25) and the second takes
        // away (0, -20), leaving (0, -5). Together with the world's own -20 that makes -25, or
        // 1.25 times the usual pull.
        m_physicsBody->AddForce(Vec2{std::cos(a), std::sin(a)} * (kNewGravityStrength * g * m) -
                                Vec2{0, g * m});
    }
    // Set again each step, so the arrow keeps its direction while the block turns. The 90 taken
    // off undoes the quarter turn from SetNewGravity.
    if (m_gravityDirectionSprite) m_gravityDirectionSprite->SetRotation(a * kRadToDeg - 90);
}

bool Block::IsMovingFast(const RigidBody* body, bool readVelocity, Vec2 velocity) {
    if (!body) return false;
    const Vec2 v = readVelocity ? body->Velocity() : velocity;
    return Dot(v, v) > kImpactSquaredSpeed || std::abs(body->AngularVelocity()) > kImpactAngularSpeed;
}

// This block's own speed is the one it had in the last frame: the contact has already slowed
// it down by the time it is reported.
void Block::OnContactBegin(const Contact& contact) {
    const bool impact = IsMovingFast(contact.otherBody, true, {}) ||
                        IsMovingFast(m_physicsBody.Get(), false, m_lastVelocity.XY());
    if (!impact) return;
    EmitCollisionParticles(contact);
    // The group silences only the sound; the particles have already been emitted.
    if (!IsInNoSoundGroup(contact)) PlayHitSound();
}

// A lasting contact makes no sound and is not tested for speed.
void Block::OnContactStay(const Contact& contact) { EmitCollisionParticles(contact, kStayParticleChance); }

void Block::EmitCollisionParticles(const Contact& contact, float probability) {
    // Copied before the particle system is checked, so m_contacts holds the latest points even
    // when nothing can be emitted.
    m_contacts.assign(contact.points.begin(), contact.points.begin() + contact.pointCount);
    if (!m_particlesCollisions) return;
    for (const Vec2& point : m_contacts) {
        // At probability 1 the first test already fails, so no random number is spent on the
        // decision.
        if (probability < 1 && Random::Value() >= probability) continue;
        m_emitCollision.position = point;
        // A little puff that drifts off the contact; the system's gravity brings it down.
        m_emitCollision.velocity = Rotate({Random::Range(0.2f, 0.6f), 0}, Random::Range(0.0f, 360.0f));
        m_particlesCollisions->Emit(m_emitCollision);
    }
}

// Whatever the contact reached, the body's object holds its Block (a collider may sit on a
// child of it).
static const Block* BlockOf(const Contact& contact) {
    if (contact.otherBody)
        if (const auto* block = contact.otherBody->Object().GetComponent<Block>()) return block;
    // Reached when the contact has no body or the body's object holds no Block.
    return contact.otherObject ? contact.otherObject->GetComponent<Block>() : nullptr;
}

bool Block::IsInNoSoundGroup(const Contact& contact) const {
    if (!m_makeNoSoundGroup) return false;
    const Block* other = BlockOf(contact);
    // Both blocks must carry the flag; a flagged block still sounds against an ordinary one.
    return other && other->m_makeNoSoundGroup;
}

// Gravity boxes are left out: a block may be dropped inside one.
void Block::OnTriggerEnter(Collider& other) {
    GameObject& object = other.Object();
    const auto* record = object.GetComponent<b2Body>();
    if (!record || record->iD == kGravityBoxId) return;
    // Entries of destroyed objects are cleared here, so they do not pile up.
    std::erase_if(m_touchingBlocks, [](const Ref<GameObject>& entry) { return !entry; });
    // An object with several colliders can enter more than once but is listed once.
    if (std::find(m_touchingBlocks.begin(), m_touchingBlocks.end(), Ref<GameObject>(&object)) ==
        m_touchingBlocks.end())
        m_touchingBlocks.emplace_back(&object);
}

void Block::OnTriggerExit(Collider& other) {
    GameObject* object = &other.Object();
    // An object that was never listed, such as a gravity box, matches nothing here.
    std::erase_if(m_touchingBlocks,
                  [object](const Ref<GameObject>& entry) { return !entry || entry.Get() == object; });
}

int Block::CountTouchingBlocks() const {
    // Blocks destroyed since the last trigger event are still in the list, so they are skipped in
    // the count.
    return static_cast<int>(std::count_if(m_touchingBlocks.begin(), m_touchingBlocks.end(),
                                          [](const Ref<GameObject>& e) { return !!e; }));
}

Vec3 Block::SoundPosition() const { return Object().Position(); }

namespace {

using WorldSound = void (SFXPlayer3D::*)(Vec3);

void Play(WorldSound sound, Vec3 position) {
    // Without a player in the scene the sound is simply left out.
    if (Ref<SFXPlayer3D> sounds = SFXPlayer3D::GetInstance()) (sounds.Get()->*sound)(position);
}

// The variant of the block's game.
WorldSound OfGame(Game game, WorldSound skewpoise1, WorldSound skewpoise2, WorldSound skewpoise3) {
    switch (game) {
        case Game::Skewpoise2:
            return skewpoise2;
        case Game::Skewpoise3:
            return skewpoise3;
        // Takes the first game and any value outside the enum.
        default:
            return skewpoise1;
    }
}

}  // namespace

void Block::PlayHitSound() {
    // Metal goes before the game: a metal block sounds the same in all three.
    Play(m_isMetal ? &SFXPlayer3D::PlaySFXMetal
                   : OfGame(m_game, &SFXPlayer3D::PlaySFXHitSP1, &SFXPlayer3D::PlaySFXHitSP2,
                                   &SFXPlayer3D::PlaySFXHitSP3),
         SoundPosition());
}

void Block::PlayEngineSound(bool start) {
    // The engine sounds have no variants by game.
    Play(start ? &SFXPlayer3D::PlaySFXEngineStart : &SFXPlayer3D::PlaySFXEngineStop, SoundPosition());
}

void Block::PlayBlockExplosionSound() {
    Play(OfGame(m_game, &SFXPlayer3D::PlaySFXBlockExplosionSP1, &SFXPlayer3D::PlaySFXBlockExplosionSP2,
                       &SFXPlayer3D::PlaySFXBlockExplosionSP3),
         SoundPosition());
}

void Block::PlayGlassBreakSound() {
    Play(OfGame(m_game, &SFXPlayer3D::PlaySFXGlassBreakSP1, &SFXPlayer3D::PlaySFXGlassBreakSP2,
                       &SFXPlayer3D::PlaySFXGlassBreakSP3),
         SoundPosition());
}

void Block::PlayGlassCrackSound() {
    Play(OfGame(m_game, &SFXPlayer3D::PlaySFXGlassCrackSP1, &SFXPlayer3D::PlaySFXGlassCrackSP2,
                       &SFXPlayer3D::PlaySFXGlassCrackSP3),
         SoundPosition());
}

}  // namespace skew
