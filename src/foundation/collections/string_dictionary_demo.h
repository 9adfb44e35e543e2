// Shows a string dictionary at work in a scene: each record adds one greeting.
#pragma once

#include "engine/scene/component.h"
#include "foundation/collections/serialized_dictionary.h"

namespace Mitosa::Tools {

class Demo : public Component {
public:
    StringDictionary Dictionary;

    /// Stores "Hello Dictionary!" under "key" followed by the number of entries there are now.
    void AddRecord();

    REFLECT_CLASS(Demo, (Component), (AddRecord), (), ())
};

}  // namespace Mitosa::Tools
