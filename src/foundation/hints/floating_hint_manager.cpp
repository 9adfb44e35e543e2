/*
 * Turns a key, and for texts a position, into a hint taken from that key's pool. A request first
 * fills in missing cameras, then looks up the pool, takes a hint from it and hands that hint the
 * cameras it needs to place itself. A pool keeps two lists, one for hints in use or ready and one
 * for hints playing their exit; a hint moves between them only by a swap, so reuse leaves both
 * lengths unchanged. Age comes from a counter common to the pools and decides which hint gives way
 * when none is idle.
 */
#include "foundation/hints/floating_hint_manager.h"

#include <algorithm>
#include <limits>

#include "engine/base/services.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/log/prod.h"
#include "foundation/util/scene_object_extensions.h"
#include "foundation/util/string_tools.h"
#include "foundation/util/ui_rect_extensions.h"

namespace Mitosa::Tools {

namespace {

/// Hand-outs counted over every pool of the running engine, so that any two hints compare by age.
struct HintGenerations {
    std::uint32_t Next = 0;
};

using HintList = std::vector<Handle<FloatingHint>>;

// Judged by the object's own active flag, so a hint taken from its pool still counts as idle until
// it is activated.
bool IsIdle(const Handle<FloatingHint>& hint) {
    return hint && !hint->Owner().ActiveSelf();
}

/// The index of the hint with the smallest generation, the first of equals; -1 for an empty list.
int Oldest(const HintList& list) {
    // Starting at -1 lets the first entry win whatever its generation. An empty handle counts as
    // generation 0: for generations 7, empty and 4 the result is index 1.
    int oldest = -1;
    std::uint32_t generation = std::numeric_limits<std::uint32_t>::max();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::uint32_t own = list[i] ? list[i]->SpawnGeneration : 0;
        if (oldest < 0 || own < generation) {
            oldest = static_cast<int>(i);
            generation = own;
        }
    }
    return oldest;
}

/// Characters, not bytes: a continuation byte of UTF-8 starts no character.
std::size_t CodePointCount(std::string_view text) {
    // The top two bits of a continuation byte are 10. "né" is the bytes 6E C3 A9; only A9 masks to
    // 0x80, so the count is 2.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

int FirstIdle(const HintList& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (IsIdle(list[i])) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

// Keeps its own copy of the descriptor, and its hints point at that copy. The node must therefore
// stay at one address, and the pointers have to be cleared in hints that outlive it.
class FloatingHintManager::PoolNode {
public:
    PoolNode(FloatingHintManager& manager, const FloatingHintDescriptor& descriptor, SceneObject* customParent)
        : _descriptor(descriptor) {
        // Dereferenced unchecked: Register has already refused a descriptor without a template.
        const FloatingHint& original = *_descriptor.Template;
        const bool onUi = original.Owner().Layer() == Layers::kUserInterface;
        SceneObject* parent = customParent;
        if (!parent) parent = onUi && manager.Canvas ? &manager.Canvas->Owner() : &manager.Owner();

        // The name carries only the sorting order, so pools with the same order and parent share
        // one root. An order numbered 3 gives "[3] UIFloatingHint". Layer and stretching are set
        // only when the root is new.
        const std::string name =
            "[" + StringTools::IntToString(static_cast<int>(_descriptor.SortingOrder)) + "] UIFloatingHint";
        SceneObject* root = parent->FindChild(name);
        if (!root) {
            root = &parent->CreateChild(name);
            root->SetLayer(original.Owner().Layer());
            if (onUi) UIRectExtensions::Stretch(root->AddComponent<RectTransform>());
        }
        root->GetOrAddComponent<SortableObject>().SortingOrder = _descriptor.SortingOrder;
        _root = root;

        // At least one hint is made to show, and a negative release count is raised to 0 before
        // the cast, which would otherwise turn it into a huge size. Counts of 0 and 2 give a pool
        // of 3.
        _active.reserve(static_cast<std::size_t>(std::max(_descriptor.PoolCount, 1)));
        _released.reserve(static_cast<std::size_t>(std::max(_descriptor.PoolReleaseCount, 0)));
        for (int i = 0; i < std::max(_descriptor.PoolCount, 1); ++i) _active.emplace_back(Create());
        for (int i = 0; i < _descriptor.PoolReleaseCount; ++i) _released.emplace_back(Create());
    }

    const FloatingHintDescriptor& Descriptor() const { return _descriptor; }
    std::size_t Size() const { return _active.size() + _released.size(); }

    // Tries the cheapest source first: an idle hint, then a finished one from the released list,
    // then a new one if allowed. Only after that is something on screen cut short: the oldest
    // exit, or, with no released list, the oldest hint in use. The hint comes back inactive, and
    // the caller has to activate or show it.
    FloatingHint* Get() {
        FloatingHint* taken = nullptr;
        if (const int idle = FirstIdle(_active); idle >= 0) {
            taken = _active[idle].Get();
        } else if (const int finished = FirstIdle(_released); finished >= 0) {
            taken = SwapOldest(finished, false);
        } else if (_descriptor.NewAllocationsAllowed) {
            taken = Create();
            if (taken) _active.emplace_back(taken);
        } else if (!_released.empty()) {
            taken = SwapOldest(Oldest(_released), true);
        } else if (const int oldest = Oldest(_active); oldest >= 0 && _active[oldest]) {
            taken = _active[oldest].Get();
            taken->ForceComplete();
        }
        if (!taken) return nullptr;
        // An earlier user may have left the hint scaled, so every hand-out starts from scale 1.
        // The fresh generation makes a reused hint the youngest, so it is not the next to be
        // replaced.
        taken->Owner().SetLocalScale(Vector3(1.0f));
        HintGenerations& generations = Services::Get<HintGenerations>();
        taken->SpawnGeneration = generations.Next++;
        return taken;
    }

    void Kill(bool keptAliveToo) {
        for (const Handle<FloatingHint>& hint : _active) {
            if (hint && (keptAliveToo || !hint->KeepAlive)) hint->ForceComplete();
        }
    }

    void Dispose() {
        for (const Handle<FloatingHint>& hint : _released) {
            if (hint) Destroy(hint->Owner());
        }
        _released.clear();
        for (const Handle<FloatingHint>& hint : _active) {
            FloatingHint* alive = hint.Get();
            if (!alive) continue;
            // The descriptor belongs to this node, which is gone soon after this call, while the
            // hint may still be playing its exit.
            alive->Descriptor = nullptr;
            if (alive->IsCompleted() || !alive->Owner().ActiveSelf()) {
                Destroy(alive->Owner());
                continue;
            }
            // Set before the release, so that the hint destroys itself whenever its exit ends. The
            // earlier callback is kept and runs first, while the hint still exists.
            alive->OnComplete = [earlier = std::move(alive->OnComplete)](FloatingHint& ended) {
                if (earlier) earlier(ended);
                Destroy(ended.Owner());
            };
            alive->Release();
        }
        _active.clear();
    }

private:
    /// Releases the oldest shown hint into the released slot `slot`, and hands out the hint that was there.
    FloatingHint* SwapOldest(int slot, bool cutShort) {
        // The swap puts the taken hint where the oldest was and leaves the oldest to finish its
        // exit in the released slot. `cutShort` is for a slot whose hint is still playing its
        // exit; it must be completed before it is handed out again.
        const int oldest = Oldest(_active);
        FloatingHint* taken = _released[slot].Get();
        if (!taken || oldest < 0) return taken;
        if (cutShort) taken->ForceComplete();
        if (FloatingHint* replaced = _active[oldest].Get()) replaced->Release();
        std::swap(_released[slot], _active[oldest]);
        return taken;
    }

    FloatingHint* Create() {
        const FloatingHint* original = _descriptor.Template.Get();
        SceneObject* root = _root.Get();
        if (!original || !root) return nullptr;
        FloatingHint* hint = SceneObjectExtensions::Spawn<FloatingHint>(original, root, false);
        hint->Descriptor = &_descriptor;
        SceneObject& object = hint->Owner();
        object.SetLocalPosition(Vector3(0.0f));
        object.SetLocalRotation(Quaternion(1, 0, 0, 0));
        object.SetLocalScale(Vector3(1.0f));
        // Woken once now, so that showing it later runs no creation hook and allocates nothing.
        object.SetActive(true);
        object.SetActive(false);
        return hint;
    }

    FloatingHintDescriptor _descriptor;
    HintList _active;
    HintList _released;
    Handle<SceneObject> _root;
};

// Copies the settings but no pools: hints belong to the manager that made them, and the copy makes
// its own when it starts.
FloatingHintManager::FloatingHintManager(const FloatingHintManager& other)
    : Component(other),
      Canvas(other.Canvas),
      WorldCamera(other.WorldCamera),
      UiCamera(other.UiCamera),
      Descriptors(other.Descriptors) {}

// Defined here, where PoolNode is complete, because the map's unique pointers need the full type
// to delete a node.
FloatingHintManager::FloatingHintManager() = default;
FloatingHintManager::~FloatingHintManager() = default;

void FloatingHintManager::Start() {
    for (const FloatingHintDescriptor& descriptor : Descriptors) Register(descriptor);
}

std::string FloatingHintManager::NextAutoKey() {
    // Counted up first, so the keys run "Auto_1", "Auto_2" and so on, and a number is not used
    // again after its pool ends.
    ++_regGeneration;
    return "Auto_" + std::to_string(_regGeneration);
}

bool FloatingHintManager::Register(const FloatingHintDescriptor& descriptor, SceneObject* customParent) {
    if (_pool.contains(descriptor.KeyType)) {
        Prod::LogError("Floating hints: the key " + descriptor.KeyType + " is already registered");
        return false;
    }
    FloatingHint* original = descriptor.Template.Get();
    if (!original) {
        Prod::LogError("Floating hints: the pool " + descriptor.KeyType + " has no template");
        return false;
    }
    // A template placed in the scene stays out of sight; only its copies are shown.
    if (original->Owner().GetScene()) original->Owner().SetActive(false);
    // Held by pointer, so the node, and the descriptor its hints point at, stay put when the map
    // changes.
    _pool.emplace(descriptor.KeyType, std::make_unique<PoolNode>(*this, descriptor, customParent));
    return true;
}

FloatingHintManager::PoolNode* FloatingHintManager::Find(std::string_view key) const {
    // The map compares transparently, so looking up a view builds no temporary string.
    const auto found = _pool.find(key);
    return found == _pool.end() ? nullptr : found->second.get();
}

std::size_t FloatingHintManager::PoolSize(std::string_view key) const {
    const PoolNode* pool = Find(key);
    return pool ? pool->Size() : 0;
}

void FloatingHintManager::TakeCameras() {
    // Only an empty handle is filled: a camera set by hand is kept, and one that has been
    // destroyed is replaced at the next request.
    if (!WorldCamera) WorldCamera = RenderWorld::Current().MainCamera();
    if (!UiCamera && Canvas && Canvas->WorldCamera) UiCamera = Canvas->WorldCamera;
}

FloatingHint* FloatingHintManager::Spawn(std::string_view key) {
    TakeCameras();
    PoolNode* pool = Find(key);
    if (!WorldCamera || !pool) return nullptr;
    FloatingHint* hint = pool->Get();
    if (!hint) return nullptr;
    hint->WorldCamera = WorldCamera;
    hint->UiCamera = UiCamera;
    // Without this the hint would still count as idle, and the next request could hand out the
    // same one.
    hint->Owner().SetActive(true);
    hint->SetAnimationMode(pool->Descriptor().Mode);
    return hint;
}

FloatingHint* FloatingHintManager::AddScreen(std::string_view text, Vector3 position, std::string_view key) {
    TakeCameras();
    PoolNode* pool = Find(key);
    // The kind is read from the template, so a pool of the wrong kind loses no hint to the attempt.
    const auto isText = [](const PoolNode* node) {
        return node && dynamic_cast<const IFloatingText*>(node->Descriptor().Template.Get());
    };
    // An unknown key ends up here too. The retry goes one level deep at most, since a failure
    // under the default key returns null. "Hi" is retried as "!!!Hi".
    if (!isText(pool)) {
        if (key == kDefaultKey) return nullptr;
        return AddScreen(std::string(kMisplacedMark) + std::string(text), position, kDefaultKey);
    }
    FloatingHint* hint = pool->Get();
    if (!hint) return nullptr;
    hint->WorldCamera = WorldCamera;
    hint->UiCamera = UiCamera;
    // 11 characters give 2.2 s; 3 would give 0.6 s and are raised to 1 s. The misplaced mark
    // counts as text.
    const float seconds = std::max(kSecondsPerCharacter * static_cast<float>(CodePointCount(text)), kMinimumShowTime);
    dynamic_cast<IFloatingText*>(hint)->Show(text, position, seconds);
    hint->SetAnimationMode(pool->Descriptor().Mode);
    return hint;
}

FloatingHint* FloatingHintManager::AddWorld(std::string_view text, Vector3 position, std::string_view key) {
    TakeCameras();
    if (!WorldCamera) return nullptr;
    return AddScreen(text, WorldToScreen(position), key);
}

FloatingHint* FloatingHintManager::Add(std::string_view text, const SceneObject* at, std::string_view key) {
    if (!at) return nullptr;
    // An object with a rect transform already has its position in the interface's world; others
    // are mapped through the cameras.
    if (RectTransform::Of(*at)) return AddScreen(text, at->WorldPosition(), key);
    return AddWorld(text, at->WorldPosition(), key);
}

void FloatingHintManager::Kill(std::string_view key) {
    if (PoolNode* pool = Find(key)) pool->Kill(true);
}

void FloatingHintManager::KillAll() {
    for (auto& [key, pool] : _pool) pool->Kill(false);
}

void FloatingHintManager::Dispose(std::string_view key) {
    const auto found = _pool.find(key);
    if (found == _pool.end()) return;
    // Taken out of the map before its hints end, so a callback run meanwhile no longer finds the
    // key. The local pointer keeps the node alive until its Dispose returns.
    std::unique_ptr<PoolNode> pool = std::move(found->second);
    _pool.erase(found);
    pool->Dispose();
}

namespace {
// Goes through screen coordinates and carries z over unchanged. A missing camera means that its
// side is already in screen coordinates, so with neither camera (3, 4, 5) comes back as it was.
Vector3 MapBetween(const Camera* from, const Camera* to, Vector3 position) {
    const Vector2 screen = from ? from->WorldToScreen(position) : Vector2(position);
    return {to ? to->ScreenToWorld(screen) : screen, position.z};
}
}  // namespace

Vector3 FloatingHintManager::WorldToScreen(Vector3 position) {
    TakeCameras();
    return MapBetween(WorldCamera.Get(), UiCamera.Get(), position);
}

Vector3 FloatingHintManager::ScreenToWorld(Vector3 position) {
    TakeCameras();
    return MapBetween(UiCamera.Get(), WorldCamera.Get(), position);
}

Vector3 FloatingHintManager::TransformToScreen(const SceneObject& source) {
    if (RectTransform::Of(source)) return source.WorldPosition();
    return WorldToScreen(source.WorldPosition());
}

Vector3 FloatingHintManager::TransformToWorld(const SceneObject& source) {
    if (RectTransform::Of(source)) return ScreenToWorld(source.WorldPosition());
    return source.WorldPosition();
}

}  // namespace Mitosa::Tools
