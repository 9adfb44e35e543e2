#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Mitosa::Testing {

/// The path of a file that is checked in under tests/.
std::filesystem::path TestFile(std::string_view relativePath);

std::string ReadWholeFile(const std::filesystem::path& path);

/// An empty folder of its own that is removed with this object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

    /// Writes a file, with the folders above it.
    void Write(std::string_view relativePath, std::string_view content) const;

private:
    std::filesystem::path _path;
};

}  // namespace Mitosa::Testing
