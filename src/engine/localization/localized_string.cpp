/*
 * Joins the two parts with a slash: "Menu" and "Settings/title" give "Menu/Settings/title".
 */
#include "engine/localization/localized_string.h"

namespace Mitosa {

std::string LocalizedString::ToString() const {
    return TableReference + "/" + TableEntryReference;
}

}  // namespace Mitosa
