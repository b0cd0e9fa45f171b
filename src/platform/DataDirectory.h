#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace skew {

// Where the game keeps what it writes (preferences, analytics). The place is chosen once at start-up:
// `--data-dir DIR` on the command line wins, then $XDG_DATA_HOME/skewpoise (only if absolute), then
// $HOME/.local/share/skewpoise. With none of these usable it falls back to ./skewpoise.
class DataDirectory {
public:
    // The choice itself, free of the process environment so it can be checked case by case.
    static std::filesystem::path Resolve(const std::optional<std::string>& overrideDir,
                                         const char* xdgDataHome, const char* home);
    // The value of `--data-dir DIR` or `--data-dir=DIR`; the last one given counts.
    static std::optional<std::string> OverrideFromArgs(int argc, const char* const* argv);
    // Resolves from the command line and the current environment.
    static DataDirectory FromCommandLine(int argc, const char* const* argv);

    explicit DataDirectory(std::filesystem::path root);

    const std::filesystem::path& Root() const { return m_root; }
    // Path of a plain file name inside the directory, creating the directory (and parents) if needed.
    // A name that is empty or would leave the directory is refused with an empty path.
    std::filesystem::path FilePath(std::string_view fileName) const;

private:
    std::filesystem::path m_root;
};

}  // namespace skew
