/*
 * Turns the game's sounds into WAV files and prints their measured loudness and peak. ExportAudio
 * makes the directory, then writes the clips one by one and prints each one's AudioFileSummary
 * once its file is written; the first failure ends the export and leaves the earlier files in
 * place.
 */
#include "app/AudioExport.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "content/sounds/Loudness.h"
#include "content/sounds/SoundLibrary.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/WavFile.h"

namespace skew {

std::string AudioFileSummary(const AudioClip& clip) {
    // The figures of what is written, 16-bit samples and all.
    const std::vector<int16_t>& pcm = clip.Samples();
    sound::Buffer samples(pcm.size());
    // Dividing by 32767 brings full scale to 1, so a sample of 16384 reads as about 0.5, or -6.0
    // dBFS.
    for (size_t i = 0; i < pcm.size(); ++i) samples[i] = static_cast<float>(pcm[i]) / 32767.0f;
    const float loudness = sound::IntegratedLoudness(samples);
    const float peak = sound::Peak(samples);
    auto figure = [](float value) {
        char text[32];
        if (!std::isfinite(value)) return std::string("-inf");
        std::snprintf(text, sizeof text, "%.1f", value);
        return std::string(text);
    };
    char line[512];
    // A peak of 0 has no finite logarithm, so silence takes kSilentLoudness instead.
    std::snprintf(line, sizeof line, "%s.wav: %.2f s, %s LUFS, peak %s dBFS", clip.Name().c_str(), clip.Length(),
                  figure(loudness).c_str(), figure(peak > 0 ? 20 * std::log10(peak) : sound::kSilentLoudness).c_str());
    return line;
}

bool ExportAudio(const std::string& directory, std::string& error) {
    std::error_code code;
    // With the error_code overload a failure is reported in code, and a directory that already
    // exists is no error.
    std::filesystem::create_directories(directory, code);
    if (code) {
        error = "cannot make directory '" + directory + "' (" + code.message() + ")";
        return false;
    }
    int written = 0;
    for (const auto& clip : MakeAllClips()) {
        const std::string path = (std::filesystem::path(directory) / (clip->Name() + ".wav")).string();
        if (!WriteWav(path, *clip)) {
            error = "cannot write '" + path + "'";
            return false;
        }
        ++written;
        std::printf("%s\n", AudioFileSummary(*clip).c_str());
    }
    std::printf("%d sound files written to %s\n", written, directory.c_str());
    return true;
}

}  // namespace skew
