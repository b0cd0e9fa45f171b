// Edit mode: a level-building tool inside the game. Every block can be picked up, moved,
// turned, resized, deleted, cloned or replaced by a body of another id; the print button
// writes the layout as level text.
#include "audio/SFXPlayer.h"
#include "blocks/BlockBG.h"
#include "blocks/BlockCart.h"
#include "level/BodyCatalogue.h"
#include "loader/LevelLoader.h"
#include "level/b2Body.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Text.h"
#include "play/LevelManager.h"
#include "registry/BlockStorage.h"

namespace skew {
namespace {

constexpr int kHighestCycledId = 99;
// One turn through every id from 0 to 99: an id without a body never holds the cycle up.
constexpr int kMostCycleAttempts = kHighestCycledId + 1;
constexpr float kNudge = 0.02f;

void PlayButtonClick() {
    if (Ref<SFXPlayer> sfx = SFXPlayer::GetInstance()) sfx->PlaySFXButtonClick();
}

// The level loader's factor on a text entry's scale, which the printout undoes.
double RadiusFactor(int id) { return id == 27 ? 0.92 : 0.96; }

// A new size is carried to the body the way its creation carries it: a turbine's or a black
// hole's picture is larger than its radius, the special items keep their one size, and a
// cart lays out its wheels rather than stretching.
void ApplySize(GameObject& target, b2Body& record, bool radiusChanged) {
    const std::optional<BodyRecipe> recipe = FindBodyRecipe(record.iD);
    const BodyRecipe::Shape shape = recipe ? recipe->shape : BodyRecipe::Shape::TemplateSized;
    if (radiusChanged) {
        if (shape == BodyRecipe::Shape::Circle) {
            if (recipe->fixedSize > 0) {
                record.radius = recipe->fixedSize;
                return;
            }
            const float k = static_cast<float>(recipe->sizeScale * record.radius);
            target.SetLocalScale({k, k, 1});
        } else {
            const float r = static_cast<float>(record.radius);
            target.SetLocalScale({r, r, 1});
        }
        return;
    }
    if (shape == BodyRecipe::Shape::Cart) {
        if (auto* cart = target.GetComponent<BlockCart>())
            cart->Configure(record.width, record.height, recipe->cartVariant);
        return;
    }
    target.SetLocalScale({static_cast<float>(record.width), static_cast<float>(record.height), 1});
}

}  // namespace

void LevelManager::OnPressedPlayEdit() {
    PlayButtonClick();
    m_isInEditMode = !m_isInEditMode;
    if (m_textPlayEdit) m_textPlayEdit->SetText(m_isInEditMode ? "EDIT MODE" : "PLAY MODE");
    if (m_textButtonPlayEdit) m_textButtonPlayEdit->SetText(m_isInEditMode ? "PL\nAY" : "ED\nIT");
    ClearAndLoadLevel();
}

void LevelManager::OnPressedPrint() {
    PlayButtonClick();
    if (Ref<BlockStorage> storage = BlockStorage::GetInstance()) storage->PrintLevel("LevelLoader");
}

void LevelManager::HandleEditModeKeys(Vec2 pointerWorld) {
    Scene& scene = GetScene();

    if (Input::KeyWentDown(Key::Delete) || Input::KeyHeld(Key::Backspace)) {
        GameObject* target = ObjectAt(scene, pointerWorld);
        if (!target) target = m_heldBlock.Get();
        if (target) {
            if (m_heldBlock == target) m_heldBlock = nullptr;
            scene.Destroy(*target);
        }
    }

    const bool previous = Input::KeyWentDown(Key::Q);
    if ((previous || Input::KeyWentDown(Key::E)) && m_level) {
        float angle = 0;
        if (GameObject* held = m_heldBlock.Get()) {
            // Only a block with a record has an id and sizes to carry over; the hand's
            // content is replaced either way.
            if (const auto* record = held->GetComponent<b2Body>()) {
                m_editBodyID = record->iD;
                if (record->radius > 0) m_editRadius = record->radius;
                if (record->width > 0) m_editWidth = record->width;
                if (record->height > 0) m_editHeight = record->height;
            }
            angle = held->Rotation();
            scene.Destroy(*held);
            m_heldBlock = nullptr;
        }
        b2Body* created = nullptr;
        for (int attempt = 0; attempt < kMostCycleAttempts && !created; ++attempt) {
            m_editBodyID += previous ? -1 : 1;
            if (m_editBodyID < 0) m_editBodyID = kHighestCycledId;
            if (m_editBodyID > kHighestCycledId) m_editBodyID = 0;
            created = m_level->CloneBody(m_editBodyID, m_editRadius * RadiusFactor(m_editBodyID), angle,
                                         m_editWidth, m_editHeight, pointerWorld.x, pointerWorld.y);
        }
        if (created) {
            m_heldBlock = &created->Object();
            SetColliderTrigger(created->Object(), true);
        }
    }

    if (Input::KeyWentDown(Key::Tab) && !m_heldBlock && m_level) {
        GameObject* touched = ObjectAt(scene, pointerWorld);
        const auto* original = touched ? touched->GetComponent<b2Body>() : nullptr;
        if (original) {
            const Vec3 at = touched->Position();
            b2Body* clone =
                m_level->CloneBody(original->iD, original->radius * RadiusFactor(original->iD),
                                   touched->Rotation(), original->width, original->height, at.x, at.y);
            if (clone) {
                GameObject& object = clone->Object();
                if (auto* body = object.GetComponent<RigidBody>();
                    body && body->GetBodyType() == BodyType::Dynamic)
                    body->SetBodyType(BodyType::Kinematic);
                m_heldBlock = &object;
                SetColliderTrigger(object, true);
            }
        }
    }
}

void LevelManager::HandleEditModeSizes(Vec2 pointerWorld) {
    GameObject* target = m_heldBlock.Get();
    if (!target) target = ObjectAt(GetScene(), pointerWorld);
    auto* record = target ? target->GetComponent<b2Body>() : nullptr;
    if (!record) return;

    const double t = Time::DeltaTime();
    bool radiusChanged = false, boxChanged = false;
    // A size shrinks only while it stays above 0.
    auto grow = [&](double& size, double by, bool& changed) {
        if (size + by <= 0) return;
        size += by;
        changed = true;
    };
    if (Input::KeyHeld(Key::Up)) {
        if (record->radius != 0)
            grow(record->radius, t, radiusChanged);
        else if (record->height != 0)
            grow(record->height, t, boxChanged);
    }
    if (Input::KeyHeld(Key::Right) && record->width != 0) grow(record->width, t, boxChanged);
    if (Input::KeyHeld(Key::Down)) {
        if (record->radius != 0)
            grow(record->radius, -t, radiusChanged);
        else if (record->height != 0)
            grow(record->height, -t, boxChanged);
    }
    if (Input::KeyHeld(Key::Left) && record->width != 0) grow(record->width, -t, boxChanged);
    if (radiusChanged) ApplySize(*target, *record, true);
    if (boxChanged) ApplySize(*target, *record, false);
    if (radiusChanged || boxChanged) {
        if (auto* background = target->GetComponent<BlockBG>()) background->Retexture();
    }

    const struct {
        Key key;
        Vec2 step;
    } nudges[] = {
        {Key::H, {kNudge, 0}}, {Key::F, {-kNudge, 0}}, {Key::T, {0, kNudge}}, {Key::G, {0, -kNudge}}};
    for (const auto& nudge : nudges) {
        if (!Input::KeyWentDown(nudge.key)) continue;
        const Vec3 at = target->Position();
        target->SetPosition({at.x + nudge.step.x, at.y + nudge.step.y, at.z});
        if (nudge.step.x != 0)
            record->startX = target->Position().x;
        else
            record->startY = target->Position().y;
    }
}

}  // namespace skew
