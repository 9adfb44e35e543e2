/*
 * Derives node names and asset paths from class names, and keeps the registry's entries sorted by
 * node name. ClassName reads the run-time type, NodeName trims it for display, and EditorAssetPath
 * builds a file path from it.
 */
#include "core/app/module_root_node.h"

#include <boost/core/demangle.hpp>

#include <algorithm>

#include "engine/base/services.h"

namespace Mitosa::Core {

std::string ModuleRootNode::TrimNodeName(std::string_view input) {
    const std::size_t dot = input.rfind('.');
    const std::size_t colons = input.rfind("::");
    // The separator that comes later wins, so both "A::B.C" and "A.B::C" become "C".
    if (dot != std::string_view::npos && (colons == std::string_view::npos || dot > colons)) {
        input.remove_prefix(dot + 1);
    } else if (colons != std::string_view::npos) {
        input.remove_prefix(colons + 2);
    }
    for (const std::string_view postfix : {std::string_view("settings"), std::string_view("Settings")}) {
        // At most one suffix goes, since the first match returns; the bare name "Settings" becomes
        // empty.
        if (input.ends_with(postfix)) return std::string(input.substr(0, input.rfind(postfix)));
    }
    return std::string(input);
}

std::string ModuleRootNode::ClassName() const {
    return ShortTypeName(boost::core::demangle(typeid(*this).name()));
}

std::string ModuleRootNode::NodeName() const {
    return TrimNodeName(ClassName());
}

std::string ModuleRootNode::GetResourcePath(std::string_view dir, std::string_view className) {
    return std::string(dir) + "/" + std::string(className);
}

std::string ModuleRootNode::GetEditorAssetDir(std::string_view dir) {
    return "assets/" + std::string(dir);
}

std::string ModuleRootNode::GetEditorAssetPath(std::string_view dir, std::string_view className) {
    return GetEditorAssetDir(dir) + "/" + std::string(className) + ".xml";
}

std::string ModuleRootNode::EditorAssetPath() const {
    return GetEditorAssetPath(ResourceDir, ClassName());
}

ModuleRegistry& ModuleRegistry::Current() {
    return Services::Get<ModuleRegistry>();
}

void ModuleRegistry::Register(IAppModuleNode& node) {
    if (std::find(_rootNodes.begin(), _rootNodes.end(), &node) == _rootNodes.end()) _rootNodes.push_back(&node);
    // Sorted even when the entry was already there, so registering a node again moves it after its
    // name has changed.
    std::sort(_rootNodes.begin(), _rootNodes.end(),
              [](const IAppModuleNode* a, const IAppModuleNode* b) { return a->NodeName() < b->NodeName(); });
    OnNodesChanged.Raise();
}

void ModuleRegistry::Unregister(IAppModuleNode& node) {
    // The list holds plain pointers, so a node has to be unregistered before it is destroyed.
    std::erase(_rootNodes, &node);
    OnNodesChanged.Raise();
}

}  // namespace Mitosa::Core
