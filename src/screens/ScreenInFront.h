#pragma once
#include <string>

#include "platform/ui/ScreenCover.h"

namespace skew {

// The screens' answer to what covers the level: the one rule every caller goes by.
ScreenCover ReadScreenCover();
// Makes ReadScreenCover the answer of CoveringScreens, for the layers below the screens.
void InstallScreenCover();

// The class name of the screen the player sees in front ("ScreenManagerTitle", ...), or "" while
// a level is played with no screen over it. A screen counts from the moment it starts sliding
// in until it starts sliding out.
// ReadScreenCover().front.
std::string ScreenInFront();

}  // namespace skew
