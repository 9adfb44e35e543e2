// The built-in pass phrase of entries in mode `Default`. Files are interchangeable only between builds that hold the
// same value, so a deployment can set its own without a rebuild. It is a secret: never log it, and never take it
// from the command line, which the log prints at start.
#pragma once

#include <string>
#include <string_view>

namespace Mitosa::Storage {

inline constexpr std::string_view kStorePassPhraseVariable = "MITOSA_STORE_PASSPHRASE";

/// This build's pass phrase: 19 printable ASCII characters.
std::string_view DefaultStorePassPhrase();

/// The environment's MITOSA_STORE_PASSPHRASE when it is set and not empty, otherwise the build's default.
std::string StorePassPhrase();

}  // namespace Mitosa::Storage
