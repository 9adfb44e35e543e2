// The application's shared models for the few classes that are not handed them by injection.
#pragma once

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

namespace Mitosa::Storage {
class ILocalStorage;
class SettingsStorage;
}  // namespace Mitosa::Storage

namespace Mitosa::Model {

class NetworkModel;
class RoomModel;

/// The scene references the application hands to the node tree.
struct AppContext {
    /// The object that carries the screen framework's root, with its root transform, camera and safe area.
    Handle<SceneObject> UIRoot;
    Handle<SceneObject> UICamera;
    Handle<SceneObject> WorldCamera;
};

/// The base of the application component: the static access to the root's models. The application publishes
/// them once the root has made them and withdraws them before the root ends; in between the accessors return
/// them, before and after they return null. Each engine has its own, so a second run starts clean. Main thread
/// only: work on other threads hands its results to the main thread first.
class AppAccess {
public:
    static Model::NetworkModel* Network();
    static Model::RoomModel* Room();
    /// The settings record of the published local storage, at once, whether it has been read yet or not; null
    /// without one.
    static Storage::SettingsStorage* Prefs();

    static void Publish(Model::NetworkModel& network, Model::RoomModel& room,
                        Storage::ILocalStorage* storage = nullptr);
    static void Withdraw();
};

}  // namespace Mitosa::Model
