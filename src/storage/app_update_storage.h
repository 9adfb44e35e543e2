// When the in-app update prompt may be shown next, and how often it was.
#pragma once

#include <cstdint>

#include "engine/base/date_time.h"
#include "foundation/rx/reactive_property.h"
#include "storage/reactive_storage.h"

namespace Mitosa::Storage {

class AppUpdateStorage final : public ReactiveStorageT<AppUpdateStorage> {
public:
    /// The smallest date until the prompt first sets it.
    Rx::ReactiveProperty<DateTime> NextRequestDate{DateTime::MinValue};
    Rx::ReactiveProperty<std::int32_t> LastBuildNumber{0};
    Rx::ReactiveProperty<std::int32_t> Attempts{0};

    void ResetToDefaults() override;
    Rx::Observable<Rx::Unit> ObserveAnyChange() const override;

    Json ToDocument() const;
    void Populate(const Json& document);

    REFLECT_CLASS(AppUpdateStorage, (ReactiveStorageT<AppUpdateStorage>), (), (), ())
};

}  // namespace Mitosa::Storage
