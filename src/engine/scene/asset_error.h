// A mistake in an asset, told with the place where it is.
#pragma once

#include <string>

namespace Mitosa {

struct AssetError {
    std::string File;
    /// From 1; 0 when the file as a whole is at fault.
    int Line = 0;
    std::string Message;

    /// "file:line: message", as compilers write it, so that editors can jump there.
    std::string ToString() const;
};

}  // namespace Mitosa
