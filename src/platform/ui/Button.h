#pragma once
#include "platform/ui/PointerReceiver.h"
#include "platform/ui/UiEvent.h"

namespace skew {

// A control that is clicked: down and up on it without a drag between. While pressed it
// darkens the Graphic on its object, and while not interactable it fades it and takes no press;
// the release of a press it took is always sent on, even when it was hidden or made inert since.
// The headless script clicks buttons by object name (see UiSystem).
// Template field: interactable.
class Button : public PointerReceiver {
public:
    static constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1};
    static constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    UiEvent<> onClick;
    UiEvent<> onPointerDown;
    UiEvent<> onPointerUp;

    bool IsInteractable() const override { return m_interactable; }
    void SetInteractable(bool interactable);
    bool IsPressed() const { return m_pressed; }

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;
    void ApplyTemplateFields(const TemplateFields& fields) override;
    void OnCreate() override;
    void OnActiveChanged(bool activeAndEnabled) override;

private:
    void ShowState();

    bool m_interactable = true;
    bool m_pressed = false;  // drawn pressed
    bool m_held = false;     // took a press whose release has not come yet
};

}  // namespace skew
