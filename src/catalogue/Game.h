#pragma once

namespace skew {

// The three games of the collection. The value names are also the level names that the
// analytics level events carry.
enum class Game { Skewpoise1 = 0, Skewpoise2 = 1, Skewpoise3 = 2 };

// "Skewpoise1", "Skewpoise2", "Skewpoise3"; "?" for a value outside the three.
const char* GameName(Game game);

}  // namespace skew
