#pragma once
#include <string>

namespace skew {

class AudioClip;

// Writes the clip as a 16-bit PCM RIFF/WAVE file (synthesising a deferred clip first).
// False, with one log line, when the file cannot be written.
bool WriteWav(const std::string& path, const AudioClip& clip);

}  // namespace skew
