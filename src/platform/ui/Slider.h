#pragma once
#include <string>

#include "platform/Handle.h"
#include "platform/ui/PointerReceiver.h"
#include "platform/ui/UiEvent.h"

namespace skew {

class RectTransform;

// A value between a minimum and a maximum, set by pressing and dragging along the slider's
// own rectangle (turned with it). It shows the value by moving the anchors of an optional
// fill (stretched from the start to the value) and handle (pinned at the value), both laid
// out inside the slider.
// Template fields: minValue, maxValue, value, wholeNumbers, interactable, direction
// ("leftToRight", "rightToLeft", "bottomToTop", "topToBottom"), fill and handle (paths of
// descendants, as GameObject::FindDescendant takes them).
class Slider : public PointerReceiver {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UiEvent<float> onValueChanged;
    UiEvent<> onBeginDrag;
    UiEvent<> onEndDrag;

    float MinValue() const { return m_min; }
    float MaxValue() const { return m_max; }
    void SetRange(float min, float max);  // min below max; the value is kept inside
    float Value() const { return m_value; }
    void SetValue(float value);  // clamped (and rounded for whole numbers); tells the listeners of a change
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;  // 0..1 from minimum to maximum
    void SetNormalizedValue(float t);
    bool WholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool whole);
    Direction GetDirection() const { return m_direction; }
    void SetDirection(Direction direction);
    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    bool IsDragging() const { return m_dragging; }

    bool IsInteractable() const override { return m_interactable; }
    bool TakesDrags() const override { return true; }
    bool DragsFromThePress() const override { return true; }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void ApplyTemplateFields(const TemplateFields& fields) override;
    void OnCreate() override;

private:
    float Settled(float value) const;
    void Assign(float value, bool notify);
    void FollowPointer(Vec2 screen);
    void ShowValue();

    float m_min = 0;
    float m_max = 1;
    float m_value = 0;
    bool m_wholeNumbers = false;
    bool m_interactable = true;
    bool m_dragging = false;
    Direction m_direction = Direction::LeftToRight;
    Ref<RectTransform> m_fill;
    Ref<RectTransform> m_handle;
    std::string m_fillPath;
    std::string m_handlePath;
};

}  // namespace skew
