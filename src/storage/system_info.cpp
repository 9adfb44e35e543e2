/*
 * Finds the system's message language from the locale environment variables when a SystemInfo is
 * constructed. The variables are tried from strongest to weakest, each value is cut down to its
 * leading language code, and the first usable code wins. The constructor does not fill the device
 * identifier, so it starts empty.
 */
#include "storage/system_info.h"

#include <array>
#include <cstdlib>

#include "engine/base/services.h"

namespace Mitosa::Storage {
namespace {

/// The variables that name the language of messages, strongest first.
constexpr std::array<const char*, 4> kLanguageVariables = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string LanguageFromEnvironment() {
    for (const char* variable : kLanguageVariables) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') continue;
        // LANGUAGE may list several, separated by ':'; the first is preferred.
        std::string_view text(value);
        text = text.substr(0, text.find(':'));
        // A value without a code, such as "C", does not end the search: with only LC_ALL=C and
        // LANG=ru_RU.UTF-8 set, the result is "ru".
        if (std::string language = SystemInfo::LanguageOfLocaleName(text); !language.empty()) return language;
    }
    return {};
}

}  // namespace

SystemInfo::SystemInfo() : Language(LanguageFromEnvironment()) {}

SystemInfo& SystemInfo::Current() {
    return Services::Get<SystemInfo>();
}

std::string SystemInfo::LanguageOfLocaleName(std::string_view localeName) {
    std::string language;
    for (const char c : localeName) {
        if (!IsAsciiLetter(c)) break;
        language.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
    }
    // The length comparison comes first, so the indexing after it never passes the end.
    // "uk_UA.UTF-8" stops at '_' and is accepted, "en1" fails here, and "POSIX" passes here but is
    // dropped for having five letters.
    const bool delimited = language.size() == localeName.size() || localeName[language.size()] == '_' ||
                           localeName[language.size()] == '.' || localeName[language.size()] == '@' ||
                           localeName[language.size()] == '-';
    if (language.size() < 2 || language.size() > 3 || !delimited) return {};
    return language;
}

}  // namespace Mitosa::Storage
