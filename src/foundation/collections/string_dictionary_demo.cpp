#include "foundation/collections/string_dictionary_demo.h"

#include <string>

namespace Mitosa::Tools {

void Demo::AddRecord() {
    // The dictionary itself refuses changes: a record goes through its stored form.
    Dictionary.OnBeforeSerialize();
    Dictionary.StoredKeys().push_back("key" + std::to_string(Dictionary.Count()));
    Dictionary.StoredValues().push_back("Hello Dictionary!");
    Dictionary.OnAfterDeserialize();
}

}  // namespace Mitosa::Tools
