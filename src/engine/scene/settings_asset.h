// A designer-authored bundle of values that lives outside the scene.
#pragma once

#include <string>

#include "engine/scene/object.h"

namespace Mitosa {

/// Base of settings assets. Its described fields are read from an asset file whose root element names the class;
/// one can also be made at run time. The engine's settings store owns every instance.
class SettingsAsset : public Object {
public:
    const std::string& AssetName() const { return _assetName; }

    REFLECT_CLASS(SettingsAsset, (Object), (), (), ())

private:
    friend class SettingsAssets;
    std::string _assetName;
};

}  // namespace Mitosa
