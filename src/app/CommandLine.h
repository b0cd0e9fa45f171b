#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace skew {

// What the command line asked for.
struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    long frames = 600;
    bool framesGiven = false;  // a window runs until closed unless a frame count is given
    uint32_t seed = 0;
    std::string dataDir;
    std::string scriptPath;
    bool summary = false;
    std::string screenshotPath;
    bool sample = false;
    bool developer = false;  // the title shows the developer's OPEN ALL PACKS button
    int game = 1;   // 1, 2 or 3
    bool gameGiven = false;
    int level = 0;  // level index from 0
    bool levelGiven = false;
    std::string levelFile;
    bool printLevel = false;
    bool boot = false;    // headless: the boot scene first, as a window always does
    std::string bootUrl;  // boot endpoint base; empty keeps the build setting
    std::string exportAudioDir;  // write every sound as WAV there and exit
    bool printBodyTable = false;  // print the body facts as JSON and exit
    int width = 1024;  // the headless screen, or the window's first size, in pixels
    int height = 768;
};

// Parses argv (without the program name). On a mistake returns nothing and sets `error` to
// one line naming the problem.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& arguments, std::string& error);

std::string UsageText();

}  // namespace skew
