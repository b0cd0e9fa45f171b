/*
 * Writes a clip as a 44-byte header followed by its samples, each number going through Put byte by
 * byte.
 */
#include "platform/audio/WavFile.h"

#include <cstdint>
#include <fstream>

#include "platform/Log.h"
#include "platform/audio/AudioClip.h"

namespace skew {
namespace {
// RIFF is little-endian whatever the machine.
void Put(std::ofstream& out, uint32_t value, int bytes) {
    // Lowest byte first: 0x1234 in two bytes goes out as 34 12.
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}
}  // namespace

bool WriteWav(const std::string& path, const AudioClip& clip) {
    const auto& samples = clip.Samples();
    const uint32_t channels = static_cast<uint32_t>(clip.Channels());
    const uint32_t rate = static_cast<uint32_t>(clip.SampleRate());
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::ofstream out(path, std::ios::binary);
    if (out) {
        out.write("RIFF", 4);
        // The size leaves out the 8 bytes up to and including this field: 44 - 8 = 36.
        Put(out, 36 + dataBytes, 4);
        out.write("WAVEfmt ", 8);
        Put(out, 16, 4);
        Put(out, 1, 2);  // PCM
        Put(out, channels, 2);
        Put(out, rate, 4);
        // Bytes per second: 44100 Hz stereo gives 176400.
        Put(out, rate * channels * 2, 4);
        Put(out, channels * 2, 2);
        Put(out, 16, 2);
        out.write("data", 4);
        Put(out, dataBytes, 4);
        // The cast keeps the bit pattern of negative samples: -2 goes out as fe ff.
        for (int16_t sample : samples) Put(out, static_cast<uint16_t>(sample), 2);
    }
    if (!out) {
        Log("WriteWav(): cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace skew
