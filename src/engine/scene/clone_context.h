// The bookkeeping of one clone: which copy stands for which original, and which handles were copied with them.
#pragma once

#include <unordered_map>
#include <unordered_set>

#include "engine/scene/handle.h"

namespace Mitosa {

/// While one lives on a thread, every handle copied there is noted; `Redirect` then points the ones whose targets
/// were copied at the copies. Handles to anything outside the clone keep their targets.
class CloneContext {
public:
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    static CloneContext* Current();

    void Map(const Object& original, Object& copy);
    /// Ends the noting of handles.
    void Redirect();

private:
    friend class HandleBase;
    void Enlist(HandleBase& handle) { _handles.insert(&handle); }
    void Forget(HandleBase& handle) { _handles.erase(&handle); }

    CloneContext* _outer;
    std::unordered_map<const LifeBlock*, Object*> _copies;
    std::unordered_set<HandleBase*> _handles;
};

}  // namespace Mitosa
