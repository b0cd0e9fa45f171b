#pragma once
#include <string>

namespace skew {

// The class name of the screen the player sees in front ("ScreenManagerTitle", ...), or "" while
// a level is played with no screen over it. A screen counts from the moment it starts sliding
// in until it starts sliding out.
std::string ScreenInFront();

}  // namespace skew
