/*
 * Turns the command line and environment into one root directory, then hands out paths for plain
 * file names under it. FromCommandLine passes the result of OverrideFromArgs to Resolve, and the
 * constructor stores the outcome. Bad options and a failed directory creation are logged, not
 * returned as errors.
 */
#include "platform/DataDirectory.h"

#include <cstdlib>
#include <system_error>

#include "platform/Log.h"

namespace skew {
namespace {
constexpr std::string_view kAppFolder = "skewpoise";
constexpr std::string_view kOverrideFlag = "--data-dir";

bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }
}  // namespace

std::filesystem::path DataDirectory::Resolve(const std::optional<std::string>& overrideDir,
                                             const char* xdgDataHome, const char* home) {
    // The override is used as given, without the app folder: `--data-dir /tmp/x` yields /tmp/x,
    // not /tmp/x/skewpoise.
    if (overrideDir && !overrideDir->empty()) return *overrideDir;
    // A relative XDG_DATA_HOME is invalid by the XDG convention and would depend on the working directory.
    if (IsSet(xdgDataHome) && std::filesystem::path(xdgDataHome).is_absolute()) {
        return std::filesystem::path(xdgDataHome) / kAppFolder;
    }
    if (IsSet(home)) return std::filesystem::path(home) / ".local" / "share" / kAppFolder;
    Log("DataDirectory: neither XDG_DATA_HOME nor HOME is set; using ./skewpoise");
    return std::filesystem::path(kAppFolder);
}

std::optional<std::string> DataDirectory::OverrideFromArgs(int argc, const char* const* argv) {
    std::optional<std::string> found;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::optional<std::string_view> value;
        // Testing the exact match first means the next branch sees only longer arguments, so its
        // index is in range. `--data-directory` fails the '=' test and is skipped.
        if (arg == kOverrideFlag) {
            if (i + 1 < argc) value = argv[++i];
        } else if (arg.starts_with(kOverrideFlag) && arg[kOverrideFlag.size()] == '=') {
            value = arg.substr(kOverrideFlag.size() + 1);
        } else {
            continue;
        }
        // A missing or empty value leaves an earlier valid one in `found`.
        if (!value || value->empty()) {
            Log("DataDirectory: --data-dir needs a directory; ignored");
            continue;
        }
        found = std::string(*value);
    }
    return found;
}

DataDirectory DataDirectory::FromCommandLine(int argc, const char* const* argv) {
    return DataDirectory(
        Resolve(OverrideFromArgs(argc, argv), std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
}

DataDirectory::DataDirectory(std::filesystem::path root) : m_root(std::move(root)) {}

std::filesystem::path DataDirectory::FilePath(std::string_view fileName) const {
    const std::filesystem::path name(fileName);
    // "a/b" and "a/" differ from their own filename() and are refused; "." and ".." equal theirs,
    // so they need separate tests.
    if (fileName.empty() || name != name.filename() || name == "." || name == "..") {
        Log("DataDirectory: refused file name '" + std::string(fileName) + "'");
        return {};
    }
    // Checked on every call rather than once, so a directory removed while the game runs comes back.
    std::error_code error;
    // The error_code overload reports failure without a filesystem exception, and the path is
    // still returned.
    std::filesystem::create_directories(m_root, error);
    if (error) Log("DataDirectory: cannot create " + m_root.string() + ": " + error.message());
    return m_root / name;
}

}  // namespace skew
