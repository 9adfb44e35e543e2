// The texts of one table in one language.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Mitosa {

/// Entries by path ("Settings/title"), in the order of the file. A table file is one JSON object of path to text.
class StringTable {
public:
    StringTable(std::string name, std::string localeCode)
        : _name(std::move(name)), _localeCode(std::move(localeCode)) {}

    /// The table read from `json`, or nothing with `error` saying what was wrong. Members that are not texts are
    /// skipped with a note in `error`, and the rest is kept.
    static std::optional<StringTable> Parse(std::string_view json, std::string name, std::string localeCode,
                                            std::string& error);

    const std::string& Name() const { return _name; }
    const std::string& LocaleCode() const { return _localeCode; }

    /// The text, which may be empty; null when the table has no such entry.
    const std::string* Find(std::string_view path) const;
    /// Adds or replaces an entry; a new one goes last.
    void Set(std::string path, std::string text);
    /// The paths in file order.
    const std::vector<std::string>& Paths() const { return _paths; }

private:
    std::string _name;
    std::string _localeCode;
    std::vector<std::string> _paths;
    std::unordered_map<std::string, std::string> _texts;
};

}  // namespace Mitosa
