#include "core/nodes/root_updater_node.h"

#include "core/nodes/engine_runtime_helper.h"
#include "engine/base/frame_time.h"
#include "engine/base/services.h"
#include "engine/scene/world.h"

namespace Mitosa::Core {

namespace {

template <class Visit>
void WalkActive(Visit visit) {
    auto cursor = Node::FlatList().GetEnumerator();
    while (cursor.MoveNext()) {
        Node* node = cursor.Current();
        if (node->State() != NodeStateEnum::Active) continue;
        const NodeLease lease(node);
        visit(*node);
    }
}

}  // namespace

void RootUpdaterNode::UpdatePass(float deltaTime, float unscaledDeltaTime) {
    WalkActive([&](Node& node) { node.Tick(deltaTime, unscaledDeltaTime); });
}

void RootUpdaterNode::FixedUpdatePass(float fixedDeltaTime, float unscaledFixedDeltaTime) {
    WalkActive([&](Node& node) { node.FixedTick(fixedDeltaTime, unscaledFixedDeltaTime); });
}

void RootUpdaterNode::UpdatePass() {
    const FrameTime& time = FrameTime::Current();
    UpdatePass(static_cast<float>(time.DeltaTime), static_cast<float>(time.UnscaledDeltaTime));
}

void RootUpdaterNode::FixedUpdatePass() {
    const FrameTime& time = FrameTime::Current();
    const double unscaled = time.TimeScale > 0 ? time.FixedDeltaTime / time.TimeScale : time.FixedDeltaTime;
    FixedUpdatePass(static_cast<float>(time.FixedDeltaTime), static_cast<float>(unscaled));
}

Task<> RootUpdaterNode::OnActivate() {
    World* world = Services::Find<World>();
    if (world && !_helper) {
        auto object = std::make_unique<SceneObject>("RootNodeRuntimeHelper");
        auto& helper = object->AddComponent<Helpers::EngineRuntimeHelper>();
        // The helper's object is destroyed at the end of a frame, which may come after this root is gone: the
        // subscriptions end with the root.
        helper.OnUpdate.Subscribe([this] { UpdatePass(); }).AddTo(Disposables);
        helper.OnFixedUpdate.Subscribe([this] { FixedUpdatePass(); }).AddTo(Disposables);
        _helper = &world->Add(std::move(object));
    }
    co_return;
}

void RootUpdaterNode::OnAfterDeactivate() {
    DestroyHelper();
}

void RootUpdaterNode::OnDispose() {
    DestroyHelper();
}

void RootUpdaterNode::DestroyHelper() {
    if (SceneObject* helper = _helper.Get()) {
        if (World* world = Services::Find<World>()) world->Destroy(*helper);
    }
    _helper = nullptr;
}

}  // namespace Mitosa::Core
