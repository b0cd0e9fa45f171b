#pragma once
#include <functional>
#include <string>

namespace skew {

// What stands over the playfield. The screens answer it from above; the level, its positioned
// sounds and its celebrations ask from below, without knowing the screens.
struct ScreenCover {
    // The class name of the screen the player sees in front ("ScreenManagerTitle", ...), or "" while
    // a level is played with no screen over it. A screen counts from the moment it starts sliding in
    // until it starts sliding out.
    std::string front;
    // The level selection's panel is up, sliding out included: the level behind it is not heard.
    bool levelSelection = false;
    // The end screen's panel is up, sliding out included.
    bool theEnd = false;
};

// The screens install their answer when they come up; until then nothing covers the level.
void InstallScreenCoverQuery(std::function<ScreenCover()> query);
ScreenCover CoveringScreens();

}  // namespace skew
