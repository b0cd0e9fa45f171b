#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <string_view>
#include <tuple>
#include <utility>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/HierarchyOrder.h"
#include "platform/ui/PointerReceiver.h"
#include "platform/ui/RectTransform.h"

namespace skew {
namespace {

bool CatchesPointer(const GameObject& object) {
    for (const auto& component : object.Components()) {
        if (!component->IsActiveAndEnabled()) continue;
        if (const auto* graphic = dynamic_cast<const Graphic*>(component.get());
            graphic && graphic->RaycastTarget())
            return true;
        if (dynamic_cast<const PointerReceiver*>(component.get())) return true;
    }
    return false;
}

// The first receiver from the object up through its parents (taking drags, if asked); one
// that is not interactable swallows the event.
PointerReceiver* FindReceiver(GameObject* from, bool drags) {
    for (GameObject* object = from; object; object = object->Parent()) {
        for (PointerReceiver* receiver : object->GetComponents<PointerReceiver>()) {
            if (!receiver->IsActiveAndEnabled() || (drags && !receiver->TakesDrags())) continue;
            return receiver->IsInteractable() ? receiver : nullptr;
        }
    }
    return nullptr;
}

PointerReceiver* PressReceiverAt(Scene& scene, Vec2 position) {
    const std::vector<RectTransform*> hits = UiSystem::RaycastAll(scene, position);
    return hits.empty() ? nullptr : FindReceiver(&hits.front()->Object(), false);
}

// A receiver still there to be told of a drag or a click: not destroyed, hidden or made inert since the press.
PointerReceiver* Live(const Ref<PointerReceiver>& receiver) {
    PointerReceiver* target = receiver.Get();
    return target && target->IsActiveAndEnabled() && target->IsInteractable() ? target : nullptr;
}

Vec2 Centre(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// "Next", or "Level End Buttons/Next" for the Next whose parent is "Level End Buttons" (any number of
// parents, nearest last): the object's own name and those of its parents going up.
bool IsNamed(const GameObject& object, std::string_view path) {
    const GameObject* at = &object;
    for (;;) {
        const size_t slash = path.rfind('/');
        const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!at || at->Name() != name) return false;
        if (slash == std::string_view::npos) return true;
        path = path.substr(0, slash);
        at = at->Parent();
    }
}

}  // namespace

std::vector<RectTransform*> UiSystem::RaycastAll(Scene& scene, Vec2 screenPoint) {
    struct Hit {
        RectTransform* element;
        int sortingOrder;
        int hierarchyOrder;
    };
    std::vector<Hit> hits;
    scene.ForEachComponent([&](Component& component) {
        auto* element = dynamic_cast<RectTransform*>(&component);
        if (!element || !element->IsActiveAndEnabled() || !CatchesPointer(element->Object())) return;
        const Canvas* canvas = element->Object().GetComponentInParent<Canvas>();
        if (!canvas || !canvas->IsActiveAndEnabled() || !element->ContainsScreenPoint(screenPoint)) return;
        hits.push_back({element, canvas->SortingOrder(), HierarchyOrder::Of(element->Object())});
    });
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        return std::tie(a.sortingOrder, a.hierarchyOrder) > std::tie(b.sortingOrder, b.hierarchyOrder);
    });
    std::vector<RectTransform*> elements;
    elements.reserve(hits.size());
    for (const Hit& hit : hits) elements.push_back(hit.element);
    return elements;
}

bool UiSystem::IsOverUi(Vec2 screenPoint) {
    Scene* scene = Engine::Exists() ? Engine::Get().ActiveScene() : nullptr;
    return scene && !RaycastAll(*scene, screenPoint).empty();
}

void UiSystem::PollInput(Engine& engine) {
    Scene* scene = engine.ActiveScene();
    if (!scene) return;
    Input& input = engine.GetInput();
    for (const std::string& name : input.scriptedClicks) ClickByName(*scene, name);
    input.scriptedClicks.clear();
    PollOtherFingers(*scene, input.CurrentTouches());

    const Vec2 pointer = input.LastPointerPosition();
    if (input.PointerDownThisFrame()) {
        if (m_down) Release(*scene, m_dragPosition, true);  // a release we never saw
        Press(*scene, pointer);
    }
    if (!m_down) return;
    Move(pointer);
    // A loss of focus cancels the finger without a release, and it may have gone by now.
    const auto& touches = input.CurrentTouches();
    const auto finger =
        std::find_if(touches.rbegin(), touches.rend(), [](const Touch& t) { return t.fingerId == 0; });
    const bool gone = finger == touches.rend() || finger->phase == TouchPhase::Cancelled;
    if (gone || finger->phase == TouchPhase::Ended) Release(*scene, pointer, gone);
}

void UiSystem::PollOtherFingers(Scene& scene, const std::vector<Touch>& touches) {
    for (const Touch& touch : touches) {
        if (touch.fingerId == 0) continue;
        const PointerEvent event{touch.position, {}, touch.position};
        if (touch.phase == TouchPhase::Began) {
            // A finger id reused before we saw its end: that press is over.
            if (auto stale = m_otherFingerTargets.find(touch.fingerId); stale != m_otherFingerTargets.end()) {
                if (PointerReceiver* pressed = stale->second.Get()) pressed->OnPointerUp(event);
                m_otherFingerTargets.erase(stale);
            }
            if (PointerReceiver* pressed = PressReceiverAt(scene, touch.position)) {
                m_otherFingerTargets[touch.fingerId] = Ref<PointerReceiver>(pressed);
                pressed->OnPointerDown(event);
            }
        } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled) {
            const auto found = m_otherFingerTargets.find(touch.fingerId);
            if (found == m_otherFingerTargets.end()) continue;
            const Ref<PointerReceiver> target = found->second;
            m_otherFingerTargets.erase(found);
            // Hidden since the press or not, the receiver that took it hears its end.
            if (PointerReceiver* pressed = target.Get()) pressed->OnPointerUp(event);
        }
    }
}

void UiSystem::OnSceneUnloading(Engine&, Scene&) {
    Reset();
    m_otherFingerTargets.clear();
}

void UiSystem::Reset() {
    m_down = m_dragging = m_dragged = false;
    m_pressTarget = nullptr;
    m_dragTarget = nullptr;
}

void UiSystem::Press(Scene& scene, Vec2 position) {
    Reset();
    m_down = true;
    m_pressPosition = m_dragPosition = position;
    const std::vector<RectTransform*> hits = RaycastAll(scene, position);
    if (hits.empty()) return;
    GameObject& top = hits.front()->Object();
    m_pressTarget = FindReceiver(&top, false);
    m_dragTarget = FindReceiver(&top, true);
    const PointerEvent event{position, {}, position};
    if (PointerReceiver* pressed = Live(m_pressTarget)) pressed->OnPointerDown(event);
    if (PointerReceiver* dragged = Live(m_dragTarget); dragged && dragged->DragsFromThePress()) {
        m_dragging = m_dragged = true;
        dragged->OnBeginDrag(event);
    }
}

void UiSystem::Move(Vec2 position) {
    PointerReceiver* dragged = Live(m_dragTarget);
    if (!dragged || position == m_dragPosition) return;
    if (!m_dragging) {
        if ((position - m_pressPosition).Length() < kDragThreshold) return;
        m_dragging = m_dragged = true;
        dragged->OnBeginDrag({m_pressPosition, {}, m_pressPosition});
        // The listener may have hidden or destroyed it.
        if (!(dragged = Live(m_dragTarget))) return;
    }
    const PointerEvent event{position, position - m_dragPosition, m_pressPosition};
    m_dragPosition = position;
    dragged->OnDrag(event);
}

void UiSystem::Release(Scene& scene, Vec2 position, bool cancelled) {
    const PointerEvent event{position, {}, m_pressPosition};
    // The release goes to the receiver that took the press even if it was hidden since; a click only to
    // one still live under the pointer.
    if (PointerReceiver* pressed = m_pressTarget.Get()) {
        pressed->OnPointerUp(event);
        if (!cancelled && !m_dragged && Live(m_pressTarget) && PressReceiverAt(scene, position) == pressed)
            pressed->OnPointerClick(event);
    }
    if (PointerReceiver* dragged = Live(m_dragTarget); dragged && m_dragging) dragged->OnEndDrag(event);
    Reset();
}

void UiSystem::ClickByName(Scene& scene, const std::string& name) {
    // Of several active buttons of that name, the one drawn on top: by canvas, then by place in
    // the hierarchy, as the pointer would find it.
    Button* button = nullptr;
    std::pair<int, int> buttonOrder;
    bool hidden = false;
    scene.ForEachComponent([&](Component& component) {
        auto* candidate = dynamic_cast<Button*>(&component);
        if (!candidate || !IsNamed(candidate->Object(), name)) return;
        if (!candidate->IsActiveAndEnabled()) {
            hidden = true;
            return;
        }
        const Canvas* canvas = candidate->Object().GetComponentInParent<Canvas>();
        const std::pair<int, int> order{canvas ? canvas->SortingOrder() : 0, HierarchyOrder::Of(candidate->Object())};
        if (!button || order > buttonOrder) {
            button = candidate;
            buttonOrder = order;
        }
    });
    if (!button) {
        Log("UI: scripted click on " + name + (hidden ? ": the button is hidden" : ": no such button"));
        return;
    }
    if (!button->IsInteractable()) {
        Log("UI: scripted click on " + name + ": the button is not interactable");
        return;
    }
    const RectTransform* element = button->GetComponent<RectTransform>();
    const Vec2 at = element ? Centre(element->ScreenRect()) : Vec2{};
    const PointerEvent event{at, {}, at};
    Ref<PointerReceiver> target(button);
    button->OnPointerDown(event);
    if (PointerReceiver* live = Live(target)) live->OnPointerUp(event);
    if (PointerReceiver* live = Live(target)) live->OnPointerClick(event);
}

}  // namespace skew
