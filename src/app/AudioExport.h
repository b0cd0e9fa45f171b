#pragma once
#include <string>

namespace skew {

// Writes every music track and every clip variant of the game into `directory` (made if
// missing) as "<name>.wav": "Title.wav", "m_audioClipsGrab-2.wav". On failure returns false
// and names the problem in `error`.
bool ExportAudio(const std::string& directory, std::string& error);

}  // namespace skew
