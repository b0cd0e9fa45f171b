#include "platform/ui/Button.h"

#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/ui/Graphic.h"

namespace skew {

void Button::SetInteractable(bool interactable) {
    m_interactable = interactable;
    if (!interactable) m_pressed = false;
    ShowState();
}

void Button::ShowState() {
    if (Graphic* graphic = GetComponent<Graphic>())
        graphic->SetStateTint(!m_interactable ? kDisabledTint : m_pressed ? kPressedTint : Color{});
}

void Button::OnPointerDown(const PointerEvent&) {
    if (!m_interactable) return;
    m_pressed = m_held = true;
    ShowState();
    onPointerDown.Invoke();
}

// The release of a press this button took, even if it was hidden or made inert meanwhile: a listener
// that counts held buttons must not go on counting this one.
void Button::OnPointerUp(const PointerEvent&) {
    if (!m_held) return;
    m_pressed = m_held = false;
    ShowState();
    onPointerUp.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) {
    if (m_interactable) onClick.Invoke();
}

void Button::ApplyTemplateFields(const TemplateFields& fields) {
    m_interactable = fields.Get<bool>("interactable", m_interactable);
}

void Button::OnCreate() { ShowState(); }

void Button::OnActiveChanged(bool activeAndEnabled) {
    // A button hidden while held must not come back looking pressed.
    if (!activeAndEnabled) m_pressed = false;
    ShowState();
}

}  // namespace skew
