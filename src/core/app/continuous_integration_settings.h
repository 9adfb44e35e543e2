// How the application is built for each platform: output paths, signing, provisioning profiles, asset bundles and
// the build-environment variables that switch define symbols. Read by build tooling only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/settings_root_node_singleton.h"
#include "engine/base/enum.h"

namespace Mitosa::Core::CI {

/// A platform's entry of the build settings: part of the root asset, with no entries of its own.
class PlatformSettings : public IAppModuleNode {
public:
    NodeIcon EditorIcon() const { return NodeIcon::Minus; }
    std::vector<IAppModuleNode*> SubNodes() const { return {}; }
    std::string EditorAssetPath() const { return {}; }
    PlatformSettings* Asset() { return this; }

    REFLECT_CLASS(PlatformSettings, (IAppModuleNode), (), (), ())
};

/// The signing passwords are secrets: they come from the build environment when the settings are made, and an
/// asset that names them is refused.
class AndroidSettings final : public PlatformSettings {
public:
    static constexpr std::string_view PlaceholderAlias = "<KeyStoreAlias>";
    static constexpr const char* KeystorePasswordVariable = "MITOSA_KEYSTORE_PASSWORD";
    static constexpr const char* KeyaliasPasswordVariable = "MITOSA_KEYALIAS_PASSWORD";

    AndroidSettings();

    std::string NodeName() const override { return "Android"; }
    /// Both passwords and an alias that is not the placeholder are set.
    bool IsSigningValid() const;

    std::string BuildPath = "Builds/Android.apk";
    std::string KeystorePath = "StoreUpload.keystore";
    std::string KeystoreAlias = std::string(PlaceholderAlias);
    std::string KeystorePassword;
    std::string KeyaliasPassword;

    REFLECT_CLASS(AndroidSettings, (PlatformSettings), (BuildPath, KeystorePath, KeystoreAlias), (), ())
};

enum class iCloudContainerEnvironmentEnum : std::int32_t { Development = 0, Production = 1 };
REFLECT_ENUM(iCloudContainerEnvironmentEnum, Development, Production)

enum class ProfileTypeEnum : std::int32_t { Develop = 1, AdHoc = 2, AppStore = 3 };
REFLECT_ENUM(ProfileTypeEnum, Develop, AdHoc, AppStore)

/// An Apple provisioning profile; its data is written in the asset as base64.
class ProvisionProfile {
public:
    const std::string& Uuid() const { return _uuid; }
    const std::string& AppId() const { return _appId; }
    const std::string& ProfileName() const { return _profileName; }
    const std::string& ExpirationDate() const { return _expirationDate; }
    const std::vector<std::uint8_t>& Data() const { return _data; }

private:
    std::string _uuid;
    std::string _appId;
    std::string _profileName;
    std::string _expirationDate;
    std::vector<std::uint8_t> _data;

    REFLECT_CLASS(ProvisionProfile, (), (), (), (_uuid, _appId, _profileName, _expirationDate, _data))
};

struct iOSSigningPack {
    ProfileTypeEnum ProfileType = ProfileTypeEnum::Develop;
    ProvisionProfile Main;
    ProvisionProfile Stickers;

    REFLECT_CLASS(iOSSigningPack, (), (ProfileType, Main, Stickers), (), ())
};

/// The first pack of that profile type, or null.
const iOSSigningPack* FindSigningPack(const std::vector<iOSSigningPack>& signing, ProfileTypeEnum type);

class iOSSettings final : public PlatformSettings {
public:
    std::string NodeName() const override { return "iOS"; }
    const iOSSigningPack* GetSigningPack(ProfileTypeEnum type) const { return FindSigningPack(Signing, type); }

    std::string BuildPath = "Builds/iOS";
    iCloudContainerEnvironmentEnum iCloudEnvironment = iCloudContainerEnvironmentEnum::Development;
    std::vector<iOSSigningPack> Signing;

    REFLECT_CLASS(iOSSettings, (PlatformSettings), (BuildPath, iCloudEnvironment, Signing), (), ())
};

class tvOSSettings final : public PlatformSettings {
public:
    std::string NodeName() const override { return "tvOS"; }
    const iOSSigningPack* GetSigningPack(ProfileTypeEnum type) const { return FindSigningPack(Signing, type); }

    std::string BuildPath = "Builds/tvOS";
    iCloudContainerEnvironmentEnum iCloudEnvironment = iCloudContainerEnvironmentEnum::Development;
    std::vector<iOSSigningPack> Signing;

    REFLECT_CLASS(tvOSSettings, (PlatformSettings), (BuildPath, iCloudEnvironment, Signing), (), ())
};

class StandaloneSettings final : public PlatformSettings {
public:
    std::string NodeName() const override { return "Standalone"; }

    std::string Win64BuildPath = "Builds/Windows64/Windows64.exe";
    std::string Win86BuildPath = "Builds/Windows86/Windows86.exe";
    std::string MacOSXBuildPath = "Builds/MacOSX";

    REFLECT_CLASS(StandaloneSettings, (PlatformSettings), (Win64BuildPath, Win86BuildPath, MacOSXBuildPath), (), ())
};

class SwitchSettings final : public PlatformSettings {
public:
    std::string NodeName() const override { return "Switch"; }

    std::string BuildPath = "Builds/Build.nsp";

    REFLECT_CLASS(SwitchSettings, (PlatformSettings), (BuildPath), (), ())
};

/// An environment variable and the define symbol that it switches.
struct DefineMappingEntry {
    std::string Env;
    std::string Define;

    REFLECT_CLASS(DefineMappingEntry, (), (Env, Define), (), ())
};

/// The settings tree's entry for the version tools.
class VersionUtil final : public SimpleModuleNode {
public:
    std::string NodeName() const override { return "Version"; }
};

/// Read from "Settings/ContinuousIntegrationSettings": its scalars as attributes, each platform as a child
/// element of its name, the define mappings as `<Defines Env=".." Define=".."/>` elements in order.
class ContinuousIntegrationSettings final : public SettingsRootNodeSingleton<ContinuousIntegrationSettings> {
public:
    static constexpr std::array<std::string_view, 3> AvailableCompressionValues{"None", "LZ4", "LZ4HC"};

    std::string NodeName() const override { return "Continuous Integration"; }
    NodeIcon EditorIcon() const override { return NodeIcon::Clouds; }
    std::vector<IAppModuleNode*> SubNodes() const override;

    const std::string& DefaultBuildCompression() const { return _defaultBuildCompression; }
    const std::string& AssetBundleDirectory() const { return _assetBundleDirectory; }
    bool BuildAssetbundles() const { return _buildAssetbundles; }
    bool NameManifestAfterPlatform() const { return _nameManifestAfterPlatform; }
    /// Whether the content groups that are loaded by address are built.
    bool BuildContentGroups() const { return _buildContentGroups; }
    const std::string& KeystorePath() const { return Android.KeystorePath; }
    const std::string& KeystoreAlias() const { return Android.KeystoreAlias; }
    /// What the editor shows above the define mappings.
    std::string RemoveDisabledDefinesHint() const;

    /// Whether a define whose variable is not true is removed.
    bool RemoveInactiveDefines = false;
    std::vector<DefineMappingEntry> Defines;
    AndroidSettings Android;
    iOSSettings iOS;
    tvOSSettings tvOS;
    StandaloneSettings Standalone;
    SwitchSettings Switch;

private:
    std::string _defaultBuildCompression = "None";
    std::string _assetBundleDirectory = "Assets/StreamingAssets";
    bool _buildAssetbundles = false;
    bool _nameManifestAfterPlatform = true;
    bool _buildContentGroups = false;
    mutable VersionUtil _versionUtil;

    REFLECT_CLASS(ContinuousIntegrationSettings, (SettingsRootNodeSingleton<ContinuousIntegrationSettings>),
                  (RemoveInactiveDefines, Defines, Android, iOS, tvOS, Standalone, Switch), (),
                  (_defaultBuildCompression, _assetBundleDirectory, _buildAssetbundles, _nameManifestAfterPlatform,
                   _buildContentGroups))
};

/// Makes the build settings readable from their asset. Once per engine.
void RegisterContinuousIntegrationSettings();

/// Decodes base64 text, padded or not; none for anything else.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text);

}  // namespace Mitosa::Core::CI
