#include "app/AudioExport.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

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
    }
    std::printf("%d sound files written to %s\n", written, directory.c_str());
    return true;
}

}  // namespace skew
