// The player's hand: picking a shape up, dragging it, turning it with a second finger,
// dropping it, switching motors and using special items.
#include <string_view>

#include "audio/SFXPlayer3D.h"
#include "blocks/Block.h"
#include "blocks/ItemPiece.h"
#include "catalogue/Game.h"
#include "catalogue/SettingsManager.h"
#include "level/b2Body.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/input/SecondFingerEmulation.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/analytics/Analytics.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "play/LevelManager.h"
#include "play/NotificationSprite.h"
#include "registry/BlockStorage.h"

namespace skew {

namespace {

constexpr float kContinuousTurnSpeed = 135;  // degrees per second

Vec3 BlockOffset() {
    const Ref<SettingsManager> settings = SettingsManager::GetInstance();
    return settings ? settings->GetBlockOffset() : Vec3{0, -1.2f, 0};
}

// Mode 0 turns freely, 1 in steps of 22.5 degrees, and other values in steps of 45, which is also
// what the fallback of 2 gives.
int RotationMode() {
    const Ref<SettingsManager> settings = SettingsManager::GetInstance();
    return settings ? settings->GetRotationMode() : 2;
}

// Brings an angle into -180 to 180 with both ends allowed: 270 becomes -90, while 180 and -180
// stay as they are.
float WrapDegrees(float a) {
    while (a > 180) a -= 360;
    while (a < -180) a += 360;
    return a;
}

// The positioned sounds of the hand, at the block's place.
void PlayAt(void (SFXPlayer3D::*sound)(Vec3), const GameObject& block) {
    if (Ref<SFXPlayer3D> sounds = SFXPlayer3D::GetInstance()) (sounds.Get()->*sound)(block.Position());
}

// The wheels of a vehicle are objects of their own below it, so a touch can hit one of them
// instead of the vehicle.
bool IsWheel(const GameObject& object) {
    return object.Name() == "Wheel - Left" || object.Name() == "Wheel - Right";
}

}  // namespace

GameObject* LevelManager::ObjectAt(Scene& scene, Vec2 world) {
    Collider* collider = scene.Physics().OverlapPoint(world);
    return collider ? &collider->Object() : nullptr;
}

// Rounds down to a multiple of s counted from -180, not to the nearest one: with s = 45, 50 gives
// 45 and -10 gives -45. Exactly 180 lies in no interval and comes back unchanged. s must be above
// 0, or the loop never reaches its end.
float LevelManager::SnapAngle(float a, float s) {
    a = WrapDegrees(a);
    for (int k = 0;; ++k) {
        const float c = -180 + k * s;
        if (c >= 180) break;
        if (c <= a && a < c + s) return c;
    }
    return a;
}

Vec2 LevelManager::PointerWorldPoint() const {
    // The desktop's stand-in for a second finger is never the first finger, even while the
    // mouse is up and it is the only touch there is.
    if (m_heldBlock && Input::TouchCount() > 0 && Input::GetTouch(0).fingerId != SecondFingerEmulation::kFingerId)
        return Camera::ScreenToWorld(Input::GetTouch(0).position);
    return Camera::ScreenToWorld(Input::PointerPosition());
}

bool LevelManager::IsTouchOnButton() {
    if (Input::PointerWentDown()) {
        m_pressBeganOnButton = false;
        for (RectTransform* element : UiSystem::RaycastAll(GetScene(), Input::PointerPosition())) {
            // Buttons are named after what they do; the controls themselves say what they are.
            const GameObject& object = element->Object();
            if (object.Name().find("Button") != std::string::npos || object.GetComponentInParent<Button>())
                m_pressBeganOnButton = true;
        }
    }
    // Remembered to the release: a press that slides off a button must not take what lies
    // under the finger (in edit mode that is every block).
    const bool onButton = m_pressBeganOnButton;
    // Cleared only after the answer was copied, so the frame of the release still counts as on the
    // button.
    if (!Input::PointerIsDown()) m_pressBeganOnButton = false;
    return onButton;
}

// One pass of the hand. A held block is moved or dropped, and an empty hand may take what is
// touched; when either handler returns false, the pass ends without editing or turning. The level
// start is checked before any pick-up, so it is logged on the pass after the first block was
// taken.
void LevelManager::HandleTouch() {
    if (!m_isLevelStartSent && m_heldBlock) {
        m_isLevelStartSent = true;
        if (Analytics* analytics = Analytics::Default())
            analytics->LogEvent("level_start", {{"level_name", std::string(GameName(m_game))},
                                                {"level_index", static_cast<std::int64_t>(m_levelID)}});
    }
    if (IsTouchOnButton()) return;

    Vec2 pointerWorld = PointerWorldPoint();
    if (GameObject* held = m_heldBlock.Get()) {
        if (!HandleHeldBlock(*held, pointerWorld)) return;
    } else if (Input::PointerIsDown()) {
        if (!HandleTouchedBlock(pointerWorld)) return;
        pointerWorld = PointerWorldPoint();  // a block may be held now
    }
    // The keys may delete or replace the held block, so the two calls after them look up
    // m_heldBlock anew instead of relying on the block handled above.
    if (m_isInEditMode) HandleEditModeKeys(pointerWorld);
    TurnWithSecondFinger(pointerWorld);
    if (m_isInEditMode) HandleEditModeSizes(pointerWorld);
}

// Moves the block with the pointer and, on release, decides in this order: back into the
// container, use as a special item, refusal, or drop into play. Returns false when the drop was
// refused or the item was used up.
bool LevelManager::HandleHeldBlock(GameObject& held, Vec2 pointerWorld) {
    const Vec3 offset = BlockOffset();
    // With the fallback offset, a pointer at (3, 5) puts the block at (3, 3.8). The depth comes
    // from the offset alone.
    held.SetPosition({pointerWorld.x + offset.x, pointerWorld.y + offset.y, offset.z});
    Block* block = held.GetComponent<Block>();
    if (Input::PointerIsDown() && block) block->Blink(false);
    if (!Input::PointerReleased()) return true;

    Ref<BlockStorage> storage = BlockStorage::GetInstance();
    auto* item = held.GetComponent<SpecialItem>();
    auto* record = held.GetComponent<b2Body>();
    const bool intoContainer = storage && storage->IsInsideShapeContainer(held);
    if (intoContainer) {
        if (!m_isInEditMode && record) record->ReturnToStartingPosition();
        // Left where it was let go, a block waits there as the container's shapes do (and as
        // edit mode's clones are made): otherwise a dynamic one falls through everything.
        if (m_isInEditMode && storage) {
            storage->FreezeBlock(held);
            if (auto* body = held.GetComponent<RigidBody>(); body && body->GetBodyType() == BodyType::Kinematic) {
                body->SetVelocity({});
                body->SetAngularVelocity(0);
            }
        }
        PlayAt(&SFXPlayer3D::PlaySFXReturnShape, held);
    } else if (item) {
        if (!item->CanBeApplied()) {
            // A refused drop leaves m_heldBlock set: the block blinks and stays in the hand until
            // a later release succeeds. Pressing again stops the blinking.
            if (block) block->Blink(true);
            return false;
        }
        item->Apply();
        if (record) record->points = 1;
        // The hand is emptied here because this path returns before the common ending below.
        m_heldBlock = nullptr;
        if (block) block->Vanish(true, false, false);
        return false;
    } else if (block && block->IsTouchingABlock()) {
        block->Blink(true);
        return false;
    } else {
        if (storage) storage->UnFreezeBlock(held);
        // Outside edit mode HandleTouchedBlock now refuses this block, so a shape dropped into
        // play stays there.
        if (block) block->SetCanBePickedUp(false);
    }
    // An item gets this far only when it went back into the container; this undoes the activation
    // done at pick-up.
    if (item) item->SetActive(false);
    if (!intoContainer && record) record->points = 1;
    if (m_blockInformationTime > 1) m_blockInformationTime = 1;
    m_heldBlock = nullptr;
    return true;
}

// Runs on each pass while the pointer is down and the hand is empty, not just at the press, so a
// finger sliding onto a movable block picks it up. Returns false if the touch went to a switch or
// was refused.
bool LevelManager::HandleTouchedBlock(Vec2 pointerWorld) {
    GameObject* touched = ObjectAt(GetScene(), pointerWorld);
    if (!touched) return true;
    Block* block = touched->GetComponent<Block>();
    // Limits switching and refusing to once per press; otherwise a resting finger would flip a
    // motor on each frame.
    const bool firstFrame = Input::PointerWentDown();

    if (!m_isInEditMode && block && block->CanBeToggled()) {
        if (firstFrame) block->Toggle();
        ShowBlockInformation(*touched);
        return false;
    }
    if (IsWheel(*touched) && touched->Parent()) {
        if (Block* vehicle = touched->Parent()->GetComponent<Block>(); vehicle && vehicle->CanBeToggled()) {
            if (firstFrame) vehicle->Toggle();
            ShowBlockInformation(*touched);
            return false;
        }
    }
    Ref<BlockStorage> storage = BlockStorage::GetInstance();
    const bool pickable = storage && storage->IsBlockMovable(*touched) && block && block->CanBePickedUp();
    if (!m_isInEditMode && !pickable) {
        if (firstFrame) RefusePickUp(*touched, pointerWorld);
        return false;
    }

    m_heldBlock = touched;
    if (auto* item = touched->GetComponent<SpecialItem>()) item->SetActive(true);
    // Motion left from before the grab would otherwise carry the block away from the hand.
    if (auto* body = touched->GetComponent<RigidBody>(); body && body->GetBodyType() != BodyType::Static) {
        body->SetVelocity({});
        body->SetAngularVelocity(0);
    }
    PlayAt(&SFXPlayer3D::PlaySFXGrab, *touched);
    // A trigger reports overlaps without pushing, so the block can be dragged through others.
    SetColliderTrigger(*touched, true);
    if (!m_isInEditMode) HideNotifications();
    // The rising number puts the block taken last above those taken earlier.
    if (block) block->SetSpriteSortingOrder(m_nextSortingOrder++);
    // Half a second is where UpdateStartingInfos begins to fade: a tip with 10 s left starts
    // fading at once, and one already fading is not prolonged.
    if (m_startingInfoTime > 0.5f) m_startingInfoTime = 0.5f;
    ShowBlockInformation(*touched);
    return true;
}

void LevelManager::RefusePickUp(GameObject& touched, Vec2 pointerWorld) {
    PlayAt(&SFXPlayer3D::PlaySFXBadPickup, touched);
    if (m_spriteYouCanOnlyPickUp) m_spriteYouCanOnlyPickUp->Appear();
    if (m_startingInfoTime > 0.5f) m_startingInfoTime = 0.5f;
    if (GameObject* stars = GetScene().Find("Particle System - Bad Pickup Stars")) {
        stars->SetPosition({pointerWorld.x, pointerWorld.y, 0});
        if (auto* system = stars->GetComponent<ParticleSystem>()) system->Emit(ParticleEmitParams{.position = pointerWorld});
    }
    ShowBlockInformation(touched);
}

void LevelManager::TurnWithSecondFinger(Vec2 pointerWorld) {
    GameObject* target = m_heldBlock.Get();
    if (!target && m_isInEditMode) target = ObjectAt(GetScene(), pointerWorld);
    if (!target || Input::TouchCount() < 2) return;

    const Touch& finger = Input::GetTouch(1);
    // The side of the block's centre on which the second finger lies sets the direction: to the
    // right the angle grows, to the left it shrinks.
    const float d = Camera::ScreenToWorld(finger.position).x < target->Position().x ? -1.0f : 1.0f;
    float a = target->Rotation();
    while (a < 0) a += 360;
    while (a >= 360) a -= 360;

    const int mode = RotationMode();
    float turned;
    if (mode == 0) {
        // A tap is a touch that ends right after the pass in which it began, so the flag must be
        // read before the next line overwrites it. A touch held longer turns the block
        // continuously instead.
        const bool tapped = finger.phase == TouchPhase::Ended && m_secondFingerJustDown;
        m_secondFingerJustDown = finger.phase == TouchPhase::Began;
        if (tapped) {
            turned = WrapDegrees(a + d * kFreeTapDegrees);
        } else if (finger.phase == TouchPhase::Moved || finger.phase == TouchPhase::Stationary) {
            turned = WrapDegrees(a + d * Time::DeltaTime() * kContinuousTurnSpeed);
        } else {
            return;
        }
    } else {
        if (finger.phase != TouchPhase::Began) return;
        const float step = mode == 1 ? 22.5f : 45.0f;
        // Snapping comes first, so the result lies on the grid: with 45 degree steps, a block at
        // 50 goes to 90 or to 0.
        turned = SnapAngle(a, step) + d * step;
        PlayAt(&SFXPlayer3D::PlaySFXFlip, *target);
    }
    target->SetRotation(turned);
    if (auto* body = target->GetComponent<RigidBody>()) body->SetAngularVelocity(0);
    if (m_isInEditMode) {
        // Edit mode makes the new angle the block's starting angle, as its nudges do with the
        // starting position.
        if (auto* record = target->GetComponent<b2Body>()) record->startAngle = turned;
    }
}

}  // namespace skew
