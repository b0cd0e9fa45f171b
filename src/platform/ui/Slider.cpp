/*
 * Keeps a number within a range and ties it to the pointer and to two optional parts. Pointer
 * positions become a fraction of the slider's rectangle, then a value, and pass through SetValue()
 * into Assign(), which settles the value, moves the parts and reports a change. Template loading
 * instead stores the settled value directly, and OnCreate() then finds the parts and shows it.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/ui/RectTransform.h"

namespace skew {
namespace {
bool Vertical(Slider::Direction direction) {
    return direction == Slider::Direction::BottomToTop || direction == Slider::Direction::TopToBottom;
}
bool Reversed(Slider::Direction direction) {
    return direction == Slider::Direction::RightToLeft || direction == Slider::Direction::TopToBottom;
}
}  // namespace

void Slider::SetRange(float min, float max) {
    // Written as a negation so that a NaN bound is refused too. Keeping the minimum strictly below
    // the maximum is what lets NormalizedValue() divide by their difference.
    if (!(min < max)) {
        Log("Slider.SetRange(): " + std::to_string(min) + " .. " + std::to_string(max) + " on " +
            Object().Name() + " is empty; the range stays " + std::to_string(m_min) + " .. " +
            std::to_string(m_max));
        return;
    }
    m_min = min;
    m_max = max;
    // The old value may lie outside the new range; this pulls it in and tells the listeners if it
    // moved.
    SetValue(m_value);
}

float Slider::Settled(float value) const {
    // std::clamp would let NaN through, and NaN differs even from itself, so the current value is
    // kept instead.
    if (std::isnan(value)) value = m_value;
    value = std::clamp(value, m_min, m_max);
    // Rounding can step out of a range with fractional ends, hence the second clamp: in 0 .. 2.6
    // the value 2.6 rounds to 3 and comes back to 2.6.
    return m_wholeNumbers ? std::clamp(std::round(value), m_min, m_max) : value;
}

void Slider::Assign(float value, bool notify) {
    value = Settled(value);
    // Compared after settling, so dragging within one whole-number step stays silent. The value
    // and the parts are up to date before the listeners run.
    const bool changed = value != m_value;
    m_value = value;
    ShowValue();
    if (changed && notify) onValueChanged.Invoke(m_value);
}

void Slider::SetValue(float value) { Assign(value, true); }

void Slider::SetValueWithoutNotify(float value) { Assign(value, false); }

float Slider::NormalizedValue() const { return (m_value - m_min) / (m_max - m_min); }

void Slider::SetNormalizedValue(float t) { SetValue(m_min + (m_max - m_min) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::SetWholeNumbers(bool whole) {
    m_wholeNumbers = whole;
    SetValue(m_value);
}

void Slider::SetDirection(Direction direction) {
    m_direction = direction;
    ShowValue();
}

void Slider::SetFillRect(RectTransform* fill) {
    m_fill = fill;
    ShowValue();
}

void Slider::SetHandleRect(RectTransform* handle) {
    m_handle = handle;
    ShowValue();
}

void Slider::ShowValue() {
    const float t = NormalizedValue();
    const int axis = Vertical(m_direction) ? 1 : 0;
    const bool reversed = Reversed(m_direction);
    auto along = [axis](Vec2 v, float value) {
        (axis == 0 ? v.x : v.y) = value;
        return v;
    };
    if (RectTransform* fill = m_fill.Get()) {
        fill->SetAnchors(along(fill->AnchorMin(), reversed ? 1 - t : 0),
                         along(fill->AnchorMax(), reversed ? 1 : t));
    }
    if (RectTransform* handle = m_handle.Get()) {
        const float at = reversed ? 1 - t : t;
        handle->SetAnchors(along(handle->AnchorMin(), at), along(handle->AnchorMax(), at));
    }
}

void Slider::FollowPointer(Vec2 screen) {
    const RectTransform* element = GetComponent<RectTransform>();
    if (!element) return;
    const std::optional<Vec2> local = element->ScreenToLocal(screen);
    if (!local) return;
    const Rect area = element->LocalRect();
    const bool vertical = Vertical(m_direction);
    const float length = vertical ? area.height : area.width;
    if (length <= 0) return;
    // The rectangle starts at minus pivot times size, so its start is subtracted first: with a
    // width of 100 and a centred pivot, a local x of 25 gives (25 + 50) / 100 = 0.75, or 0.25 when
    // reversed. Positions beyond the ends are clamped by SetNormalizedValue().
    const float t = (vertical ? local->y - area.y : local->x - area.x) / length;
    SetNormalizedValue(Reversed(m_direction) ? 1 - t : t);
}

void Slider::OnBeginDrag(const PointerEvent& event) {
    m_dragging = true;
    // Sent before the value follows the pointer, so listeners hear of the drag before the first
    // change it causes.
    onBeginDrag.Invoke();
    FollowPointer(event.position);
}

void Slider::OnDrag(const PointerEvent& event) { FollowPointer(event.position); }

void Slider::OnEndDrag(const PointerEvent&) {
    m_dragging = false;
    onEndDrag.Invoke();
}

void Slider::ApplyTemplateFields(const TemplateFields& fields) {
    // The range and the whole-number flag must be read before the value, because Settled() uses
    // them. A bad range is logged and the previous one kept.
    const float min = fields.Get<float>("minValue", m_min), max = fields.Get<float>("maxValue", m_max);
    if (min < max) {
        m_min = min;
        m_max = max;
    } else {
        Log("Slider: range " + std::to_string(min) + " .. " + std::to_string(max) + " on " + Object().Name() +
            " is empty; using " + std::to_string(m_min) + " .. " + std::to_string(m_max));
    }
    m_wholeNumbers = fields.Get<bool>("wholeNumbers", m_wholeNumbers);
    m_interactable = fields.Get<bool>("interactable", m_interactable);
    m_value = Settled(fields.Get<float>("value", m_value));
    if (fields.Has("direction")) {
        const std::string name = fields.Get<std::string>("direction", "");
        if (name == "leftToRight") {
            m_direction = Direction::LeftToRight;
        } else if (name == "rightToLeft") {
            m_direction = Direction::RightToLeft;
        } else if (name == "bottomToTop") {
            m_direction = Direction::BottomToTop;
        } else if (name == "topToBottom") {
            m_direction = Direction::TopToBottom;
        } else {
            // The direction stays as it was.
            Log("Slider: UNKNOWN DIRECTION " + name + " on " + Object().Name());
        }
    }
    m_fillPath = fields.Get<std::string>("fill", "");
    m_handlePath = fields.Get<std::string>("handle", "");
}

void Slider::OnCreate() {
    // The parts exist only once the whole template is built.
    auto find = [this](const std::string& path, Ref<RectTransform>& part) {
        // An empty path means the part is not wanted and leaves it alone; a path that leads
        // nowhere is logged, and the slider works on without that part.
        if (path.empty()) return;
        GameObject* object = Object().FindDescendant(path);
        part = object ? object->GetComponent<RectTransform>() : nullptr;
        if (!part) Log("Slider on " + Object().Name() + ": no RectTransform at " + path);
    };
    find(m_fillPath, m_fill);
    find(m_handlePath, m_handle);
    ShowValue();
}

}  // namespace skew
