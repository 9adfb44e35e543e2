// Builds scene objects from XML templates.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/task.h"
#include "engine/scene/asset_error.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_object.h"

namespace Mitosa {

struct TemplateResult {
    /// The built tree, outside any scene; null when the template is missing or broken.
    std::unique_ptr<SceneObject> Root;
    /// NotFound only when the template asked for does not exist; a missing include is an error.
    ResourceStatus Status = ResourceStatus::NotFound;
    std::optional<AssetError> Error;
};

/// The one reader of templates. A template file holds one `<Object>`:
///
///     <Object name="Play" template="Widgets/Button" layer="UI" position="0 -40 0" Label.Text="Play">
///       <ButtonSound Volume="0.5"/>
///       <Object name="Badge" active="false"/>
///       <Override path="Icon" Tint="#FFC83D"/>
///     </Object>
///
/// An element other than `Object` and `Override` is a component, named by its registered class, whose attributes
/// set its described fields. `template` builds the object from another template first; the attributes that are not
/// the object's own then override fields of the included root's components ("Field" for the first one that has
/// it, "Class.Field" for a given class), children and components are added after the included ones, and
/// `<Override path>` reaches a descendant, to set its fields or to add children and components to it. A field that is a
/// `Handle` takes "@path", a path from the component's own object ("@." for the object itself), and points at that
/// object or its first component of the handle's type. Every mistake is an error with its file and line; nothing is
/// built then.
class TemplateLoader {
public:
    static constexpr int kMaxDepth = 64;

    static TemplateLoader& Current();

    TemplateResult Load(std::string_view path) const;
    /// Reads the file on the thread pool and builds on the main thread.
    Task<TemplateResult> LoadAsync(std::string path) const;
    /// Builds from text that stands for the file `file`.
    TemplateResult Build(std::string_view text, std::string file) const;

    /// Loads the template and adds it to the scene, or under `parent`. Logs the error and returns null when it fails.
    SceneObject* Instantiate(std::string_view path, SceneObject* parent = nullptr) const;
};

}  // namespace Mitosa
