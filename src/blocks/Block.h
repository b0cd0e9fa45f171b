#pragma once
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "catalogue/Game.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Template.h"
#include "platform/physics/Contact.h"
#include "platform/render/ParticleSettings.h"

namespace skew {

class GameObject;
class Material;
class MeshRenderer;
class ParticleSystem;
class RigidBody;
class SpriteRenderer;
class b2Body;
class Collider;

// What every block has in common: material flags, hit points and damage, rest detection, the
// pick-up and toggle flags, the blink shown on a block that cannot be dropped, the sorting
// order of its sprite and the gravity a gravity change piece gives it.
//
// Template fields: isTextured, materialSprite, materialDropShadow, description,
// gravityDirectionSpriteTemplate (TemplateAsset), canBePickedUp, isMetal, isDiamond, isGlass,
// isWood, isIce, isCart, canBeToggled, makeNoSoundGroup, hitPoints (float, 1000 when absent).
// Materials are Material assets.
class Block : public Component {
public:
    enum class BlinkDirection { None = 0, GoingUp = 1, GoingDown = 2 };

    bool m_isTextured = true;
    std::shared_ptr<Material> m_materialSprite;
    std::shared_ptr<Material> m_materialDropShadow;
    Ref<ParticleSystem> m_particlesCollisions;
    Ref<ParticleSystem> m_particlesExplosions;
    Ref<SpriteRenderer> m_blockSprite;
    Ref<RigidBody> m_physicsBody;
    std::vector<Ref<GameObject>> m_touchingBlocks;
    Ref<b2Body> m_body;
    Vec3 m_lastVelocity;
    std::string m_description;
    Ref<GameObject> m_pointSprite;
    std::shared_ptr<const TemplateAsset> m_gravityDirectionSpriteTemplate;
    Ref<GameObject> m_gravityDirectionSprite;
    bool m_usingNewGravity = false;
    float m_newGravityAngle = 0;  // radians
    bool m_canBePickedUp = false;
    bool m_isMetal = false;
    bool m_isDiamond = false;
    bool m_isGlass = false;
    bool m_isWood = false;
    bool m_isIce = false;
    bool m_isCart = false;
    bool m_canBeToggled = false;
    bool m_makeNoSoundGroup = false;
    float m_hitPoints = 1000;
    float m_damage = 0;
    std::vector<Vec2> m_contacts;  // contact points of one contact, reused
    ParticleEmitParams m_emitExplosion;
    float m_stableTime = 0;
    bool m_isVanishing = false;
    BlinkDirection m_blinkDirection = BlinkDirection::None;
    float m_blinkValue = 0;
    bool m_blink = false;
    Ref<MeshRenderer> m_blockMesh;
    ParticleEmitParams m_emitCollision;
    // Set by the loader that made the block: its hits, bursts and breaking glass sound like this game's.
    Game m_game = Game::Skewpoise1;

    float GetHitPoints() const { return m_hitPoints; }
    void SetHitPoints(float hitPoints) { m_hitPoints = hitPoints; }
    float GetDamage() const { return m_damage; }
    // Breaks the block (with points and explosion, no explosion sound) once the damage reaches
    // the hit points.
    void AddDamage(float amount);
    bool CanBePickedUp() const { return m_canBePickedUp; }
    void SetCanBePickedUp(bool canBePickedUp) { m_canBePickedUp = canBePickedUp; }
    bool CanBeToggled() const { return m_canBeToggled; }
    bool IsDiamond() const { return m_isDiamond; }
    bool IsIce() const { return m_isIce; }
    bool IsGlass() const { return m_isGlass; }
    bool IsWood() const { return m_isWood; }
    bool IsMetal() const { return m_isMetal; }
    bool GetMakeNoSoundGroup() const { return m_makeNoSoundGroup; }
    const std::string& GetDescription() const { return m_description; }
    bool IsStable() const { return m_stableTime >= 0.5f; }
    bool IsVanishing() const { return m_isVanishing; }
    void Blink(bool on);
    // Switches the motor of a cart (85, 86), motor hinge (87 to 90) or motored circle (91) and
    // plays the engine start or stop sound; any other block only plays the stop sound.
    void Toggle();
    // Gravity towards the down direction of a piece turned by that angle (degrees), 1.25 times
    // as strong as the world's, with an arrow on the block that shows it.
    void SetNewGravity(float angle);
    void StartToBurn();
    void SetSpriteSortingOrder(int order);
    void AddPointSprite(GameObject* pointSprite);

    // Takes the block out of play: detached from the registry at once, frozen, destroyed at
    // the end of the frame. A block vanishes once.
    void Vanish(bool givePoints, bool explode, bool playExplosionSound);
    // Bursts the picture into explosion particles, one per opaque grid point, in the colour of
    // the picture there.
    void ExplodeSprite(SpriteRenderer& sprite, float step);
    // The same for a mesh-drawn block: a disc for the wood and ice balls, the two triangles of
    // its corner points for the others.
    void ExplodeMesh();
    // The texel of the sprite's texture under a world point, or (-1, -1) outside its rectangle.
    static Vec2 TextureSpaceCoord(const SpriteRenderer& sprite, Vec3 world);
    // The small burst and the crack sound of a cracking glass block.
    void CrackGlass();
    // Whether the held block overlaps another block by more than a small margin: each kind of
    // collider is tested shrunk, through one physics step run at once.
    bool IsTouchingABlock();
    // Even-odd rule; a point on the edge may count either way.
    static bool ContainsPoint(std::span<const Vec2> polygon, Vec2 point);
    // Strictly inside: a point on an edge or a corner is outside.
    static bool IsPointInsideTriangle(float px, float py, float ax, float ay, float bx, float by, float cx,
                                      float cy);

    // A body moves fast at more than 0.2 units per second or 15 degrees per second. The speed
    // is read from the body, or taken as given (a velocity from before the impact).
    static bool IsMovingFast(const RigidBody* body, bool readVelocity, Vec2 velocity);
    // Objects in m_touchingBlocks that still exist.
    int CountTouchingBlocks() const;

    void ApplyTemplateFields(const TemplateFields& fields) override;
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnPhysicsStep() override;
    void OnContactBegin(const Contact& contact) override;
    void OnContactStay(const Contact& contact) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void UpdateRestTime();
    void UpdatePointSprite();
    void UpdateBlink();
    void WriteFlash();
    void ApplyNewGravity();
    // One particle per contact point, or each with this probability.
    void EmitCollisionParticles(const Contact& contact, float probability = 1);
    bool IsInNoSoundGroup(const Contact& contact) const;
    void PlayHitSound();
    void PlayEngineSound(bool start);
    void PlayBlockExplosionSound();
    void PlayGlassBreakSound();
    void PlayGlassCrackSound();
    void EmitExplosionParticle(Vec2 at, Vec2 centre, Color color);
    Vec3 SoundPosition() const;
};

}  // namespace skew
