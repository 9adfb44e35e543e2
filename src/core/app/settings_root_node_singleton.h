// One settings asset per class, loaded once from the "Settings" folder.
#pragma once

#include <string>
#include <string_view>

#include "core/app/module_root_node.h"
#include "engine/base/services.h"
#include "engine/base/type_name.h"
#include "engine/scene/settings_assets.h"

namespace Mitosa::Core {

/// `T` is the concrete settings class; its asset lives at "Settings/" + its class name. The instance belongs to the
/// running engine. When there is no asset the instance is absent, and the next read tries again.
template <class T>
class SettingsRootNodeSingleton : public ModuleRootNode {
public:
    static T* Instance() { return GetInstance(ResourceDir); }
    static void SetInstance(T* instance) { Services::Get<Slot>().Cached = instance; }

    static T* GetInstance(std::string_view resourcesRelativeDir) {
        Slot& slot = Services::Get<Slot>();
        if (!slot.Cached) {
            const std::string path = GetResourcePath(resourcesRelativeDir, ShortTypeName(::Mitosa::FullTypeName<T>()));
            slot.Cached = SettingsAssets::Current().Load<T>(path);
        }
        return slot.Cached;
    }

private:
    struct Slot {
        T* Cached = nullptr;
    };

    REFLECT_CLASS(SettingsRootNodeSingleton, (ModuleRootNode), (), (), ())
};

}  // namespace Mitosa::Core
