/*
 * Holds the export event among the engine's services and raises it on request with the current
 * settings.
 */
#include "ui/localization/localization_module_settings.h"

#include "engine/base/services.h"

namespace Mitosa::Core::Localization {

namespace {

// Services are fetched by type, so the event is wrapped in a type of its own.
struct CodegenHook {
    Event<LocalizationModuleSettings::CodegenData> Event;
};

}  // namespace

Event<LocalizationModuleSettings::CodegenData>& LocalizationModuleSettings::OnCodegen() {
    return Services::Get<CodegenHook>().Event;
}

void LocalizationModuleSettings::DoExportKeys() const {
    Event<CodegenData>& hook = OnCodegen();
    if (!hook.IsEmpty()) hook.Raise(CodegenData{OutputPath, Namespace});
}

}  // namespace Mitosa::Core::Localization
