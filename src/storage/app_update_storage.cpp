/*
 * Maps the three update-prompt values to a JSON document and back, and merges their changes into
 * one signal for saving.
 */
#include "storage/app_update_storage.h"

#include "foundation/rx/operators/combine.h"
#include "storage/entry_document.h"

namespace Mitosa::Storage {
namespace {

// Writing and reading share these keys; changing one would leave values saved under the old key
// unread.
constexpr std::string_view kNextRequestDate = "date";
constexpr std::string_view kLastBuildNumber = "buildNumber";
constexpr std::string_view kAttempts = "attempts";

}  // namespace

void AppUpdateStorage::ResetToDefaults() {
    // The same values as the field initialisers in the class; the two places must stay in step.
    NextRequestDate = DateTime::MinValue;
    LastBuildNumber = 0;
    Attempts = 0;
}

Rx::Observable<Rx::Unit> AppUpdateStorage::ObserveAnyChange() const {
    // A new field has to be added to this merge as well, or changing it alone would signal
    // nothing.
    return Rx::Merge(NextRequestDate.AsUnit(), Attempts.AsUnit(), LastBuildNumber.AsUnit()).ThrottleFrame();
}

Json AppUpdateStorage::ToDocument() const {
    Json document = Json::object();
    WriteField(document, kNextRequestDate, NextRequestDate);
    WriteField(document, kLastBuildNumber, LastBuildNumber);
    WriteField(document, kAttempts, Attempts);
    return document;
}

void AppUpdateStorage::Populate(const Json& document) {
    ReadField(document, kNextRequestDate, NextRequestDate);
    ReadField(document, kLastBuildNumber, LastBuildNumber);
    ReadField(document, kAttempts, Attempts);
}

}  // namespace Mitosa::Storage
