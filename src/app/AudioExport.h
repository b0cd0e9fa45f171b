#pragma once
#include <string>

namespace skew {

class AudioClip;

// One line of figures for a clip as it is written: "Title.wav: 36.00 s, -24.0 LUFS, peak
// -8.4 dBFS" (silence reads -inf).
std::string AudioFileSummary(const AudioClip& clip);

// Writes every music track and every clip variant of the game into `directory` (made if
// missing) as "<name>.wav": "Title.wav", "m_audioClipsGrab-2.wav". On failure returns false
// and names the problem in `error`. Prints the summary line of every file.
bool ExportAudio(const std::string& directory, std::string& error);

}  // namespace skew
