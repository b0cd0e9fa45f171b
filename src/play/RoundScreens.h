#pragma once
#include <functional>

#include "catalogue/Game.h"

namespace skew {

// What the round asks of the screens, which sit above it: the side bands' perfect strike mark, the
// end screen and the level selection. Each screen installs its call when it is created; until then
// (a tool, a test scene without that screen) the call does nothing, as a missing screen did.
struct RoundScreens {
    std::function<void(Game game, int levelID)> updatePerfectStrike;
    std::function<void()> showTheEnd;
    std::function<void(bool selectCurrentPack, bool playMenuMusic)> showLevelSelection;

    void UpdatePerfectStrike(Game game, int levelID) const {
        if (updatePerfectStrike) updatePerfectStrike(game, levelID);
    }
    void ShowTheEnd() const {
        if (showTheEnd) showTheEnd();
    }
    void ShowLevelSelection(bool selectCurrentPack, bool playMenuMusic) const {
        if (showLevelSelection) showLevelSelection(selectCurrentPack, playMenuMusic);
    }
};

// The one set of calls the game runs with.
RoundScreens& TheRoundScreens();

}  // namespace skew
