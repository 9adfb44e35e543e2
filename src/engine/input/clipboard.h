// The text clipboard that copy and paste go through.
#pragma once

#include <string>
#include <string_view>

namespace Mitosa {

/// The engine's clipboard. This one keeps the text in memory, which is what headless runs and tests get; the
/// desktop provides one that reaches the system's clipboard.
class Clipboard {
public:
    virtual ~Clipboard() = default;

    static Clipboard& Current();

    /// UTF-8; empty when the clipboard holds no text.
    virtual std::string Text() const { return _text; }
    virtual void SetText(std::string_view text) { _text = text; }

private:
    std::string _text;
};

}  // namespace Mitosa
