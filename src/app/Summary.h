#pragma once
#include <ostream>

namespace skew {

// The game's part of the run summary: game, level, mode, points and every block of the
// registry, as JSON members (each preceded by a comma). Nothing without a level manager.
void AppendGameSummary(std::ostream& json);
// The screen in front ("screen", "" when none) and the music track ("music").
void AppendScreenSummary(std::ostream& json);

}  // namespace skew
