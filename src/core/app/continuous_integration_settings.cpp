#include "core/app/continuous_integration_settings.h"

#include <cstdlib>

#include "engine/scene/scene_types.h"

namespace Mitosa::Core::CI {

namespace {

std::string FromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? std::string(value) : std::string();
}

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

AndroidSettings::AndroidSettings()
    : KeystorePassword(FromEnvironment(KeystorePasswordVariable)),
      KeyaliasPassword(FromEnvironment(KeyaliasPasswordVariable)) {}

bool AndroidSettings::IsSigningValid() const {
    return !KeystorePassword.empty() && !KeyaliasPassword.empty() && !KeystoreAlias.empty() &&
           KeystoreAlias != PlaceholderAlias;
}

const iOSSigningPack* FindSigningPack(const std::vector<iOSSigningPack>& signing, ProfileTypeEnum type) {
    for (const iOSSigningPack& pack : signing) {
        if (pack.ProfileType == type) return &pack;
    }
    return nullptr;
}

std::vector<IAppModuleNode*> ContinuousIntegrationSettings::SubNodes() const {
    auto& self = const_cast<ContinuousIntegrationSettings&>(*this);
    return {&_versionUtil, &self.Android, &self.iOS, &self.tvOS, &self.Standalone, &self.Switch};
}

std::string ContinuousIntegrationSettings::RemoveDisabledDefinesHint() const {
    return std::string("'Env variable' -> 'define' mapping\nIf (Env == true)\n  set define symbol \nElse\n  ") +
           (RemoveInactiveDefines ? "remove define symbol" : "do nothing");
}

std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text) {
    while (!text.empty() && text.back() == '=') text.remove_suffix(1);
    if (text.size() % 4 == 1) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() * 3 / 4);
    unsigned bits = 0;
    int count = 0;
    for (const char c : text) {
        const int value = Base64Value(c);
        if (value < 0) return std::nullopt;
        bits = (bits << 6) | static_cast<unsigned>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes.push_back(static_cast<std::uint8_t>((bits >> count) & 0xFF));
        }
    }
    return bytes;
}

void RegisterContinuousIntegrationSettings() {
    SceneTypes& types = SceneTypes::Current();
    types.RegisterSettings<ContinuousIntegrationSettings>();
    types.RegisterSettingsPart<AndroidSettings>();
    types.RegisterSettingsPart<iOSSettings>();
    types.RegisterSettingsPart<tvOSSettings>();
    types.RegisterSettingsPart<StandaloneSettings>();
    types.RegisterSettingsPart<SwitchSettings>();
    types.RegisterSettingsPart<iOSSigningPack>();
    types.RegisterSettingsPart<ProvisionProfile>();
    types.RegisterSettingsPart<DefineMappingEntry>();
    types.RegisterParser<std::vector<std::uint8_t>>([](void* field, std::string_view text) {
        std::optional<std::vector<std::uint8_t>> bytes = DecodeBase64(text);
        if (bytes) *static_cast<std::vector<std::uint8_t>*>(field) = std::move(*bytes);
        return bytes.has_value();
    });
}

}  // namespace Mitosa::Core::CI
