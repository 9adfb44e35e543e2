// Something an animator state carries, which tells when the state is entered and when its clip has played out.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/event.h"

namespace Mitosa {

class Animator;

/// What an animator tells about the state it is in.
struct AnimatorStateInfo {
    std::string_view Name;
    int NameHash = 0;
    std::string_view Tag;
    int TagHash = 0;
    /// The clip's length in seconds; 0 for a state without a clip.
    float Length = 0;
    /// Seconds of the state played, over its length: 1 at the end of a clip played once, and more while a state
    /// waits beyond it. A state that lasts no time reads 1.
    float NormalizedTime = 0;
    bool Loop = false;

    bool IsName(std::string_view name) const { return Name == name; }
    bool IsTag(std::string_view tag) const { return Tag == tag; }
};

/// Made by each animator for each behaviour its controller puts on a state, so listeners of one animator never
/// hear another. `Entered` is raised every time the state is entered, `Finished` once per entry: when the state has
/// played its clip's length (at once for a state that lasts no time; after the first round of a looping clip), or
/// when it is left before that. Listeners may advance, disable or reconfigure the animator from inside.
class StateBehaviour {
public:
    StateBehaviour(std::string tag, int state) : _tag(std::move(tag)), _state(state) {}
    StateBehaviour(const StateBehaviour&) = delete;
    StateBehaviour& operator=(const StateBehaviour&) = delete;

    const std::string& Tag() const { return _tag; }
    /// An empty tag matches only an empty tag.
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    /// The index of its state in the controller.
    int State() const { return _state; }

    Event<Animator&, const AnimatorStateInfo&> Entered;
    Event<Animator&, const AnimatorStateInfo&> Finished;

private:
    std::string _tag;
    int _state;
};

}  // namespace Mitosa
