/*
 * Decides which screen covers the level by asking the screen singletons in turn and taking the
 * first that counts as shown. ScreenInFront returns that name alone, while ReadScreenCover adds
 * whether the level selection and the end screen are visible. InstallScreenCover registers the
 * latter as the query.
 */
#include "screens/ScreenInFront.h"

#include "screens/ScreenManagerCredits.h"
#include "screens/ScreenManagerInstructions.h"
#include "screens/ScreenManagerLevelSelection.h"
#include "screens/ScreenManagerSettings.h"
#include "screens/ScreenManagerTheEnd.h"
#include "screens/ScreenManagerTitle.h"

namespace skew {

namespace {

std::string FrontScreen() {
    // Front to back: the pop-ups over the title, the title over the level selection and the end
    // screen, the end screen over the level selection.
    if (Ref<ScreenManagerSettings> s = ScreenManagerSettings::GetInstance(); s && s->IsShown())
        return "ScreenManagerSettings";
    if (Ref<ScreenManagerInstructions> s = ScreenManagerInstructions::GetInstance(); s && s->IsShown())
        return "ScreenManagerInstructions";
    if (Ref<ScreenManagerCredits> s = ScreenManagerCredits::GetInstance(); s && s->IsShown())
        return "ScreenManagerCredits";
    if (Ref<ScreenManagerTitle> s = ScreenManagerTitle::GetInstance(); s && s->IsShown()) return "ScreenManagerTitle";
    // This screen and the level selection need both tests: visibility alone could still name a
    // screen that is already sliding out.
    if (Ref<ScreenManagerTheEnd> s = ScreenManagerTheEnd::GetInstance(); s && s->IsVisible() && !s->m_isHiding)
        return "ScreenManagerTheEnd";
    if (Ref<ScreenManagerLevelSelection> s = ScreenManagerLevelSelection::GetInstance();
        s && s->IsVisible() && !s->m_isHiding)
        return "ScreenManagerLevelSelection";
    return "";
}

}  // namespace

ScreenCover ReadScreenCover() {
    const Ref<ScreenManagerLevelSelection> selection = ScreenManagerLevelSelection::GetInstance();
    const Ref<ScreenManagerTheEnd> theEnd = ScreenManagerTheEnd::GetInstance();
    // levelSelection leaves m_isHiding out, so while that screen slides off a level front can be
    // "" with levelSelection still true.
    return {.front = FrontScreen(),
            .levelSelection = selection && selection->IsVisible(),
            .theEnd = theEnd && theEnd->IsVisible()};
}

void InstallScreenCover() { InstallScreenCoverQuery(&ReadScreenCover); }

std::string ScreenInFront() { return FrontScreen(); }

}  // namespace skew
