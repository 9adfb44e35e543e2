// The localization module's settings: where the authoring tool writes the key catalogue.
#pragma once

#include <string>

#include "core/app/settings_root_node_singleton.h"
#include "engine/base/event.h"

namespace Mitosa::Core::Localization {

/// Read from "Settings/LocalizationModuleSettings" when present. The running game never exports keys: the build
/// generates the catalogue from the English tables, and `OnCodegen` is the hook for a tool that wants to.
class LocalizationModuleSettings final : public SettingsRootNodeSingleton<LocalizationModuleSettings> {
public:
    struct CodegenData {
        std::string OutputPath;
        std::string Namespace;
    };

    std::string NodeName() const override { return "Localization"; }
    NodeIcon EditorIcon() const override { return NodeIcon::Download; }

    /// Raises `OnCodegen` with a copy of the two fields when it has a handler.
    void DoExportKeys() const;
    static Event<CodegenData>& OnCodegen();

    std::string OutputPath;
    std::string Namespace;

    REFLECT_CLASS(LocalizationModuleSettings, (SettingsRootNodeSingleton<LocalizationModuleSettings>),
                  (OutputPath, Namespace), (), ())
};

}  // namespace Mitosa::Core::Localization
