// The build define symbols that the editor manages, and the languages the settings screen offers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/settings_asset.h"

namespace Mitosa::Core {

/// The list of build define symbols; the editor keeps them in a preference under `PrefsKey`, separated by ";".
class DefineAsset final : public SettingsAsset {
public:
    static constexpr std::string_view PrefsKey = "__APPMODULES_DEFINES";
    static constexpr char Separator = ';';

    struct DefineWrapper {
        std::string Define;
        const std::string& ToString() const { return Define; }
    };
    std::vector<DefineWrapper> Defines;

    /// The defines as the preference holds them.
    std::string Joined() const;
    static std::vector<DefineWrapper> Split(std::string_view text);

    REFLECT_CLASS(DefineAsset, (SettingsAsset), (), (), ())
};

/// The languages of the settings screen, in list order. Held by the game configuration.
class LanguagesDatabase final : public SettingsAsset {
public:
    struct Entry {
        /// The locale code as the settings store it.
        std::string LanguageCode;
        /// The language's name in itself.
        std::string LanguageNativeName;
        /// The localization key of the language's name.
        std::string Localization;
        /// The sprite of the flag.
        std::string Flag;
    };
    std::vector<Entry> Languages;

    REFLECT_CLASS(LanguagesDatabase, (SettingsAsset), (), (), ())
};

}  // namespace Mitosa::Core
