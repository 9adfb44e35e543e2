#include "engine/render/text/font_library.h"

#include <string_view>
#include <system_error>

#include "engine/base/log.h"
#include "engine/base/services.h"

namespace Mitosa {
namespace {

constexpr std::string_view kFontFolder = "/usr/share/fonts";

struct FaceFile {
    std::string_view File;
    std::optional<FontStyle> Style;
};

/// The main family first (regular before the rest), then the fallbacks in the order they are asked.
constexpr FaceFile kFaceFiles[] = {
    {"Roboto-Regular.ttf", FontStyle::Regular},     {"Roboto-Bold.ttf", FontStyle::Bold},
    {"Roboto-Italic.ttf", FontStyle::Italic},       {"Roboto-BoldItalic.ttf", FontStyle::BoldItalic},
    {"NotoSans-Regular.ttf", std::nullopt},         {"NotoSansSymbols-Regular.ttf", std::nullopt},
    {"NotoSansSymbols2-Regular.ttf", std::nullopt},
};

/// Where each wanted file lies under the font folder, found in one walk.
std::vector<std::filesystem::path> FindFaceFiles() {
    std::vector<std::filesystem::path> found(std::size(kFaceFiles));
    std::error_code failure;
    for (auto it = std::filesystem::recursive_directory_iterator(kFontFolder, failure);
         !failure && it != std::filesystem::recursive_directory_iterator(); it.increment(failure)) {
        const std::string name = it->path().filename().string();
        for (std::size_t i = 0; i < std::size(kFaceFiles); ++i) {
            if (found[i].empty() && name == kFaceFiles[i].File) found[i] = it->path();
        }
    }
    return found;
}

}  // namespace

FontLibrary::FontLibrary() {
    const std::vector<std::filesystem::path> files = FindFaceFiles();
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (files[i].empty()) continue;
        std::string error;
        if (auto face = FontFace::Load(files[i], error))
            Add(std::move(face), kFaceFiles[i].Style);
        else
            Log::Warning("A font is left out: {}", error);
    }
    if (_faces.empty()) {
        Log::Error("No fonts were found under {}: install fonts-roboto-unhinted and fonts-noto-core", kFontFolder);
    }
}

FontLibrary::FontLibrary(std::vector<std::unique_ptr<FontFace>> faces) {
    for (std::size_t i = 0; i < faces.size(); ++i)
        Add(std::move(faces[i]), i == 0 ? std::optional(FontStyle::Regular) : std::nullopt);
}

FontLibrary& FontLibrary::Current() {
    return Services::Get<FontLibrary>();
}

void FontLibrary::Add(std::unique_ptr<FontFace> face, std::optional<FontStyle> style) {
    const auto index = static_cast<std::uint16_t>(_faces.size());
    if (style && _styled[0] == kNoFace && *style != FontStyle::Regular) {
        // Without its regular style the family cannot lead; its other styles stand in as fallbacks.
        style.reset();
    }
    _faces.push_back(std::move(face));
    if (style)
        _styled[std::size_t(*style)] = index;
    else
        _fallbacks.push_back(index);
    if (_styled[0] == kNoFace && !style) {
        // With no main family the first face found leads, so that lines still have metrics.
        _styled[0] = index;
        _fallbacks.pop_back();
    }
}

std::optional<GlyphChoice> FontLibrary::Resolve(char32_t character, FontStyle style) const {
    const auto wanted = std::size_t(style);
    const bool bold = wanted & 1u, italic = wanted & 2u;
    // The closest styled face of the main family: the one asked for, else one with fewer of its traits.
    for (const std::size_t candidate : {wanted, wanted & 2u, wanted & 1u, std::size_t{0}}) {
        const int face = _styled[candidate];
        if (face == kNoFace) continue;
        if (const int glyph = _faces[std::size_t(face)]->GlyphIndex(character)) {
            return GlyphChoice{std::uint16_t(face), glyph, bold && !(candidate & 1u), italic && !(candidate & 2u)};
        }
    }
    for (const std::uint16_t face : _fallbacks) {
        if (const int glyph = _faces[face]->GlyphIndex(character)) return GlyphChoice{face, glyph, bold, italic};
    }
    return std::nullopt;
}

}  // namespace Mitosa
