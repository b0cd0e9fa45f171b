/*
 * Subscribes to the drag events of the slider on the same object and does nothing where there is
 * none.
 */
#include "screens/SettingsSliderHandler.h"

#include "audio/SFXPlayer.h"
#include "platform/GameObject.h"
#include "platform/ui/Slider.h"

namespace skew {

void SettingsSliderHandler::OnCreate() {
    auto* slider = GetComponent<Slider>();
    if (!slider) return;
    // The listeners hold a handle and test it, so an event after this component is gone is
    // ignored.
    Ref<SettingsSliderHandler> self(this);
    slider->onBeginDrag.AddListener([self] {
        if (self) self->OnBeginDrag();
    });
    slider->onEndDrag.AddListener([self] {
        if (self) self->OnEndDrag();
    });
}

void SettingsSliderHandler::OnEndDrag() {
    if (Ref<SFXPlayer> sfx = SFXPlayer::GetInstance()) sfx->PlaySFXPerfectStrikeSP1();
}

}  // namespace skew
