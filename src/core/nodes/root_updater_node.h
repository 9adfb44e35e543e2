// The root of a tree, which drives the ticks of every Active node.
#pragma once

#include "core/nodes/node.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

namespace Mitosa::Core {

/// Walks the flat list once per frame and once per fixed step and ticks every node whose state is Active, in tree
/// order; the root itself is not ticked. A node detached during its own tick ends the pass for that frame; one that
/// throws ends it too, and the exception reaches the caller. A pass allocates nothing.
///
/// When it activates in an engine with a scene, it makes the scene object "RootNodeRuntimeHelper", whose component
/// runs the passes from the frame loop with the engine's times; the object goes when the root deactivates or is
/// disposed, and the passes stop at once even though the object itself lives to the end of the frame.
class RootUpdaterNode : public Node, public IUpdater {
public:
    void UpdatePass(float deltaTime, float unscaledDeltaTime);
    void FixedUpdatePass(float fixedDeltaTime, float unscaledFixedDeltaTime);
    /// The same with the engine's times of the frame or step under way.
    void UpdatePass();
    void FixedUpdatePass();

    SceneObject* Helper() const { return _helper.Get(); }

protected:
    Task<> OnActivate() override;
    void OnAfterDeactivate() override;
    void OnDispose() override;

private:
    void DestroyHelper();

    Handle<SceneObject> _helper;

    REFLECT_INJECTABLE(RootUpdaterNode, (Node, IUpdater), (), (), ())
};

}  // namespace Mitosa::Core
