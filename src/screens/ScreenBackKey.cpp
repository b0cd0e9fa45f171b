/*
 * Turns a press of Escape into the back action of the screen in front. The update asks
 * ScreenInFront for a class name and passes the press to that screen's singleton. With no screen
 * in front it goes to the level's menu action.
 */
#include "screens/ScreenBackKey.h"

#include <string>

#include "platform/Input.h"
#include "play/LevelManager.h"
#include "screens/ScreenInFront.h"
#include "screens/ScreenManagerCredits.h"
#include "screens/ScreenManagerInstructions.h"
#include "screens/ScreenManagerLevelSelection.h"
#include "screens/ScreenManagerSettings.h"
#include "screens/ScreenManagerTheEnd.h"

namespace skew {

void ScreenBackKey::OnUpdate() {
    if (!Input::KeyWentDown(Key::Escape)) return;
    // Read once before acting, because OnPressedBack can change the hiding flags this answer comes
    // from; one press therefore reaches one screen.
    const std::string front = ScreenInFront();
    if (front == "ScreenManagerSettings") {
        if (Ref<ScreenManagerSettings> screen = ScreenManagerSettings::GetInstance()) screen->OnPressedBack();
    } else if (front == "ScreenManagerInstructions") {
        if (Ref<ScreenManagerInstructions> screen = ScreenManagerInstructions::GetInstance()) screen->OnPressedBack();
    } else if (front == "ScreenManagerCredits") {
        if (Ref<ScreenManagerCredits> screen = ScreenManagerCredits::GetInstance()) screen->OnPressedBack();
    } else if (front == "ScreenManagerTheEnd") {
        if (Ref<ScreenManagerTheEnd> screen = ScreenManagerTheEnd::GetInstance()) screen->OnPressedBack();
    } else if (front == "ScreenManagerLevelSelection") {
        if (Ref<ScreenManagerLevelSelection> screen = ScreenManagerLevelSelection::GetInstance())
            screen->OnPressedBack();
    } else if (front.empty()) {
        // The title matches no branch, so Escape does nothing there.
        if (Ref<LevelManager> level = LevelManager::GetInstance()) level->OnPressedMenu();
    }
}

}  // namespace skew
