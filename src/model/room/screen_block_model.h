// Requests to the overlay that blocks input while something is under way.
#pragma once

#include <string>
#include <utility>

#include "foundation/rx/reactive_command.h"

namespace Mitosa::Model {

class ScreenBlockModel {
public:
    /// Seconds to block (0 or less: unblock now) and the text to show meanwhile.
    Rx::ReactiveCommand<std::pair<float, std::string>> Feed;

    /// Blocks input for `time` seconds showing `text`.
    void FeedBlock(float time, std::string text) { Feed.Execute({time, std::move(text)}); }
    /// Lifts the block now.
    void Release() { Feed.Execute({-1.0f, std::string()}); }
};

}  // namespace Mitosa::Model
