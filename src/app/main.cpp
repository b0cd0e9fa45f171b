#include <cstdio>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/AudioExport.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    const auto options = skew::ParseCommandLine(arguments, error);
    if (!options) {
        std::fprintf(stderr, "skewpoise: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(skew::UsageText().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("skewpoise %s\n", SKEW_VERSION);
        return 0;
    }
    if (!options->exportAudioDir.empty()) {
        if (skew::ExportAudio(options->exportAudioDir, error)) return 0;
        std::fprintf(stderr, "skewpoise: %s\n", error.c_str());
        return 1;
    }
    skew::Application application(*options);
    if (!application.Start(error)) {
        std::fprintf(stderr, "skewpoise: %s\n", error.c_str());
        return 2;
    }
    while (application.Frame(application.NextFrameDelta())) {
    }
    return application.Finish();
}
