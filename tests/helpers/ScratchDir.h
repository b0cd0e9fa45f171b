#pragma once
#include <filesystem>
#include <string_view>

namespace skew::test {

// A fresh, empty directory under the system temp dir, removed with everything in it at scope end.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::filesystem::path& child) const { return m_path / child; }
    // Creates a regular file, handy as a parent that can never become a directory.
    std::filesystem::path WriteFile(const std::filesystem::path& name, std::string_view content) const;

private:
    std::filesystem::path m_path;
};

}  // namespace skew::test
