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

bool ExportAudio(const std::string& directory, std::string& error) {
    std::error_code code;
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
        // The figures of what was written, so the mix can be read without other tools.
        const std::vector<int16_t>& pcm = clip->Samples();
        sound::Buffer samples(pcm.size());
        for (size_t i = 0; i < pcm.size(); ++i) samples[i] = static_cast<float>(pcm[i]) / 32767.0f;
        const float loudness = sound::IntegratedLoudness(samples);
        const float peak = sound::Peak(samples);
        std::printf("%s.wav: %.2f s, %.1f LUFS, peak %.1f dBFS\n", clip->Name().c_str(), clip->Length(),
                    std::isfinite(loudness) ? loudness : -99.0f, peak > 0 ? 20 * std::log10(peak) : -99.0f);
    }
    std::printf("%d sound files written to %s\n", written, directory.c_str());
    return true;
}

}  // namespace skew
