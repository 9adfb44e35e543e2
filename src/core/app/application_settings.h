// The application's version, build number, store data and privacy policy, as the designers set them.
#pragma once

#include <string>
#include <vector>

#include "core/app/settings_root_node_singleton.h"

namespace Mitosa::Core {

/// The package name of the application, which the engine fixes when it is built.
inline constexpr std::string_view ApplicationIdentifier = "org.mitosa.client";

/// A sub-entry of the application settings: a settings asset of its own, at "Settings/" + its class name.
class ApplicationSubSettings : public SettingsAsset, public IAppModuleNode {
public:
    virtual NodeIcon EditorIcon() const = 0;
    REFLECT_CLASS(ApplicationSubSettings, (SettingsAsset, IAppModuleNode), (), (), ())
};

class AndroidSettings final : public ApplicationSubSettings {
public:
    std::string NodeName() const override { return "Android"; }
    NodeIcon EditorIcon() const override { return NodeIcon::Link; }
    const std::string& DeveloperPage() const { return _developerPage; }
    std::string_view StoreIdentifier() const { return ApplicationIdentifier; }
    /// Throws: the identifier is fixed when the application is built.
    void SetStoreIdentifier(std::string_view identifier);

private:
    std::string _developerPage;
    REFLECT_CLASS(AndroidSettings, (ApplicationSubSettings), (), (), (_developerPage))
};

class iOSSettings final : public ApplicationSubSettings {
public:
    std::string NodeName() const override { return "iOS"; }
    NodeIcon EditorIcon() const override { return NodeIcon::Link; }
    const std::string& StoreIdentifier() const { return _storeIdentifier; }
    const std::string& DeveloperPage() const { return _developerPage; }

private:
    std::string _storeIdentifier = "000000000";
    std::string _developerPage;
    REFLECT_CLASS(iOSSettings, (ApplicationSubSettings), (), (), (_storeIdentifier, _developerPage))
};

class PolicySettings final : public ApplicationSubSettings {
public:
    std::string NodeName() const override { return "Policy"; }
    NodeIcon EditorIcon() const override { return NodeIcon::List; }
    const std::string& PrivacyPolicyLink() const { return _privacyPolicyLink; }

private:
    std::string _privacyPolicyLink = "https://example.org/privacy";
    REFLECT_CLASS(PolicySettings, (ApplicationSubSettings), (), (), (_privacyPolicyLink))
};

/// Read from "Settings/ApplicationSettings"; its sub-settings from their own assets beside it, or their defaults
/// when those are missing.
class ApplicationSettings final : public SettingsRootNodeSingleton<ApplicationSettings> {
public:
    /// The shipped asset, read on first use; the class and its parts register themselves, so that every engine
    /// can read it.
    static ApplicationSettings* Instance();

    NodeIcon EditorIcon() const override { return NodeIcon::SettingsCog; }
    std::vector<IAppModuleNode*> SubNodes() const override;

    bool Discover() const { return _discover; }
    bool ShowDiscoverWarning() const { return !_discover; }
    const std::string& Version() const { return _version; }
    int BuildNumber() const { return _buildNumber; }
    std::string_view StoreIdentifier() const { return ApplicationIdentifier; }
    const std::string& DeveloperPage() const { return Android().DeveloperPage(); }

    const AndroidSettings& Android() const;
    const iOSSettings& IOS() const;
    const PolicySettings& Policy() const;

private:
    template <class S>
    S& Sub() const;

    bool _discover = true;
    std::string _version;
    int _buildNumber = 0;

    REFLECT_CLASS(ApplicationSettings, (SettingsRootNodeSingleton<ApplicationSettings>), (), (),
                  (_discover, _version, _buildNumber))
};

/// Makes the application settings and their parts loadable by their class names.
void RegisterApplicationSettings();

}  // namespace Mitosa::Core
