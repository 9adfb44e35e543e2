// What the operating system tells the records about the device: its language and its own identifier.
#pragma once

#include <string>
#include <string_view>

namespace Mitosa::Storage {

/// One per engine, read from the system when first asked for; tests set the fields.
struct SystemInfo {
    SystemInfo();

    static SystemInfo& Current();

    /// The system language as a lower-case ISO 639 code ("ru"), or empty when the system names none.
    std::string Language;
    /// The system's identifier of the device. On a desktop it is empty: the machine's id must not leave the machine.
    std::string DeviceUniqueIdentifier;

    /// The language code at the front of a locale name such as "uk_UA.UTF-8"; empty for "C", "POSIX" and anything
    /// that does not start with letters.
    static std::string LanguageOfLocaleName(std::string_view localeName);
};

}  // namespace Mitosa::Storage
