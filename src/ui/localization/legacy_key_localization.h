// An old marker that templates may still carry: the entry path that a label once showed.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace Mitosa::Localization {

/// Holds one entry path and does nothing; nothing reads it.
class Legacy_KeyLocalization : public Component {
public:
    REFLECT_CLASS(Legacy_KeyLocalization, (Component), (), (), (_localizationKey))

private:
    std::string _localizationKey;
};

}  // namespace Mitosa::Localization
