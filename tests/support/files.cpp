/*
 * Finds checked-in test files, reads files whole, and keeps a temporary folder that lasts as long
 * as its object.
 */
#include "support/files.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace Mitosa::Testing {

// An absolute `relativePath` would replace the tests folder, as `/` on paths does.
std::filesystem::path TestFile(std::string_view relativePath) {
    return std::filesystem::path(TESTS_FOLDER) / relativePath;
}

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("Cannot read " + path.string());
    return {std::istreambuf_iterator<char>(file), {}};
}

TempFolder::TempFolder() {
    // `mkdtemp` overwrites the six X's in place with a unique ending, so the pattern must be a
    // writable string.
    std::string pattern = std::filesystem::temp_directory_path() / "mitosa-test-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("Cannot make " + pattern);
    _path = pattern;
}

TempFolder::~TempFolder() {
    // The overload with an error code reports a failed removal without throwing from the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

void TempFolder::Write(std::string_view relativePath, std::string_view content) const {
    const auto path = _path / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

}  // namespace Mitosa::Testing
