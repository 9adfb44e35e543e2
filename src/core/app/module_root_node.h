// The base of the designers' settings assets, and the registry that an editor view lists them from.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/app/node_icon.h"
#include "engine/base/event.h"
#include "engine/scene/settings_asset.h"

namespace Mitosa::Core {

/// An entry of the settings tree.
class IAppModuleNode {
public:
    virtual ~IAppModuleNode() = default;
    virtual std::string NodeName() const = 0;
    REFLECT_INTERFACE(IAppModuleNode)
};

/// An entry that is a plain object, not an asset; the subclass names it.
class SimpleModuleNode : public IAppModuleNode {
    REFLECT_CLASS(SimpleModuleNode, (IAppModuleNode), (), (), ())
};

/// An element of an entry's sub-assets.
class AssetNode {};

/// A settings asset that is also an entry of the settings tree, loaded from the "Settings" folder.
class ModuleRootNode : public SettingsAsset, public IAppModuleNode {
public:
    static constexpr std::string_view ResourceDir = "Settings";

    virtual NodeIcon EditorIcon() const = 0;
    virtual std::string EditorAssetPath() const;
    /// The class name without its namespaces and its "settings" suffix: "Application" for `ApplicationSettings`.
    std::string NodeName() const override;
    virtual std::vector<IAppModuleNode*> SubNodes() const { return {}; }
    virtual std::vector<AssetNode*> SubAssetNodes() const { return {}; }
    ModuleRootNode* Asset() { return this; }

    /// `dir` + "/" + the class name: "Settings/ApplicationSettings".
    static std::string GetResourcePath(std::string_view dir, std::string_view className);
    /// Where the editor keeps the asset file of a class, and its folder.
    static std::string GetEditorAssetPath(std::string_view dir, std::string_view className);
    static std::string GetEditorAssetDir(std::string_view dir);
    /// Drops everything up to the last "." or "::", then the first of "settings" and "Settings" that ends the text.
    static std::string TrimNodeName(std::string_view input);

protected:
    /// The run-time class's name without namespaces.
    std::string ClassName() const;

    REFLECT_CLASS(ModuleRootNode, (SettingsAsset, IAppModuleNode), (), (), ())
};

/// The entries an editor view shows, sorted by name. One per engine.
class ModuleRegistry {
public:
    static ModuleRegistry& Current();

    const std::vector<IAppModuleNode*>& RootNodes() const { return _rootNodes; }
    /// Adds the entry unless it is there, sorts by name and raises `OnNodesChanged` either way.
    void Register(IAppModuleNode& node);
    void Unregister(IAppModuleNode& node);

    Event<> OnNodesChanged;

private:
    std::vector<IAppModuleNode*> _rootNodes;
};

}  // namespace Mitosa::Core
