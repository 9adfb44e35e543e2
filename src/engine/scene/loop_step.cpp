/*
 * Runs and edits the tree of frame steps by recursion. Each function passes through `CallGuarded`,
 * and both searches go depth first.
 */
#include "engine/scene/loop_step.h"

#include "engine/base/log.h"

namespace Mitosa {

void LoopStep::Run() const {
    // Asked once, before the first pass; zero or less skips the step and its children.
    const int times = Repeat ? Repeat() : 1;
    for (int i = 0; i < times; ++i) {
        if (Update) CallGuarded(Update);
        for (const LoopStep& child : Children) child.Run();
    }
}

LoopStep* LoopStep::Find(std::string_view name) {
    for (LoopStep& child : Children) {
        if (child.Name == name) return &child;
        if (LoopStep* found = child.Find(name)) return found;
    }
    return nullptr;
}

bool LoopStep::InsertBefore(std::string_view before, LoopStep step) {
    for (std::size_t i = 0; i < Children.size(); ++i) {
        if (Children[i].Name == before) {
            Children.insert(Children.begin() + static_cast<std::ptrdiff_t>(i), std::move(step));
            return true;
        }
        // Passes a copy, so `step` is still whole for the next sibling.
        if (Children[i].InsertBefore(before, step)) return true;
    }
    return false;
}

}  // namespace Mitosa
