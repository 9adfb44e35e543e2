#pragma once

namespace Mitosa::Tools {

/// Marks a singleton that stays reachable after the application has begun quitting.
class IAlwaysAccessibleOnQuit {
public:
    virtual ~IAlwaysAccessibleOnQuit() = default;
};

}  // namespace Mitosa::Tools
