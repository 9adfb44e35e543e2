/*
 * Chooses the pass phrase on each call: a non-empty environment variable wins, otherwise the
 * built-in constant is copied out.
 */
#include "storage/store_pass_phrase.h"

#include <cstdlib>

namespace Mitosa::Storage {
namespace {

constexpr std::string_view kDefault = "Mt0s4-c4t4l0g-K3y19";
static_assert(kDefault.size() == 19);

}  // namespace

std::string_view DefaultStorePassPhrase() {
    return kDefault;
}

std::string StorePassPhrase() {
    // getenv needs a terminated string, which a string_view does not promise, hence the temporary.
    const char* fromEnvironment = std::getenv(std::string(kStorePassPhraseVariable).c_str());
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') return fromEnvironment;
    return std::string(kDefault);
}

}  // namespace Mitosa::Storage
