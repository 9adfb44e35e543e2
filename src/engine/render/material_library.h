// The material assets of the assets folder.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/material.h"
#include "engine/scene/asset_error.h"

namespace Mitosa {

/// One per engine. A material asset is an XML file that names its shader and sets parameters:
///
///     <Material shader="Tiled">
///       <Texture name="_MainTex" sprite="Dots"/>
///       <Vector name="_Tiling" value="0.05 0.05"/>
///       <Color name="_Color" value="#2C5468"/>
///       <Float name="_Amount" value="0.5"/>
///       <Int name="_Mode" value="2"/>
///     </Material>
///
/// A sprite is looked up in the render world's atlas when the asset is read, so read materials after the atlas is
/// set. Each asset is read once and shared by everything that names it.
class MaterialLibrary {
public:
    static MaterialLibrary& Current();

    /// The material at resource path `path` ("Materials/Glow"); null, with the error logged once, when it is
    /// missing or broken.
    MaterialRef Load(std::string_view path);
    /// Reads a material from text that stands for the file `file`; null and why in `error` when it is broken.
    static MaterialRef Parse(std::string_view text, const std::string& file, std::string name, AssetError& error);

    /// Lets templates name material assets in fields of type `MaterialRef`.
    static void RegisterWithTemplates();

private:
    std::map<std::string, MaterialRef, std::less<>> _loaded;
};

}  // namespace Mitosa
