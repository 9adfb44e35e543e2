// The property that carries a string-table reference from a view model to a localized label.
#pragma once

#include "binding/property.h"
#include "engine/localization/localized_string.h"

namespace Mitosa::Core::Localization::Bindings {

/// Starts with no reference (an empty one), which a label shows as "".
class LocalizedStringProperty : public Binding::Base::Property<LocalizedString> {
public:
    using Property::Property;
    using Property::operator=;
};

}  // namespace Mitosa::Core::Localization::Bindings
