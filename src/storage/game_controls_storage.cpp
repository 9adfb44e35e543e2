/*
 * Runs resetting, watching, writing and reading off one table, so an option added there takes part
 * in all four. The table holds member pointers, which each method applies to its own record.
 */
#include "storage/game_controls_storage.h"

#include <array>

#include "foundation/rx/operators/combine.h"
#include "storage/entry_document.h"

namespace Mitosa::Storage {
namespace {

/// Each option with its stored name, in the order of the entry document, and its default.
struct Option {
    Rx::ReactiveProperty<bool> GameControlsStorage::* Field;
    // The key in saved entries. After a rename `ReadField` no longer finds the old element, and
    // the option stays at its default.
    std::string_view Name;
    // Repeats the initialiser in the class; the two must change together, or a new record and a
    // reset one differ.
    bool Default;
};

constexpr std::array kOptions = {
    Option{&GameControlsStorage::HandBrake, "brake", false},
    Option{&GameControlsStorage::FloatingJoystick, "floating", false},
    Option{&GameControlsStorage::SwapControls, "swap", false},
    Option{&GameControlsStorage::Superfeed, "superfeed", true},
    Option{&GameControlsStorage::ControlsV2, "twoButtons", false},
};

}  // namespace

void GameControlsStorage::ResetToDefaults() {
    for (const Option& option : kOptions) (this->*option.Field) = option.Default;
}

Rx::Observable<Rx::Unit> GameControlsStorage::ObserveAnyChange() const {
    std::vector<Rx::Observable<Rx::Unit>> changes;
    for (const Option& option : kOptions) changes.push_back((this->*option.Field).AsUnit());
    return Rx::Merge(std::move(changes)).ThrottleFrame();
}

Json GameControlsStorage::ToDocument() const {
    Json document = Json::object();
    for (const Option& option : kOptions) WriteField(document, option.Name, this->*option.Field);
    return document;
}

void GameControlsStorage::Populate(const Json& document) {
    for (const Option& option : kOptions) ReadField(document, option.Name, this->*option.Field);
}

}  // namespace Mitosa::Storage
