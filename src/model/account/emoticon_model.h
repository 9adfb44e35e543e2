// The emoticons the player owns, how many uses each has left, and the one chosen for battle.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/rx/composite_disposable.h"
#include "foundation/rx/reactive_dictionary.h"
#include "foundation/rx/reactive_property.h"
#include "model/skins/skin_data.h"
#include "protocol/packets/in/profile_packets.h"

namespace Mitosa::Model {

/// Every emoticon has a count from the start (0). Emoticon numbers from the server that this client does not
/// know are logged and skipped.
class EmoticonModel {
public:
    /// Every emoticon, in value order.
    static const std::vector<MassSkinEnum>& MASS_SKINS();
    /// The display order; any emoticon it lacks follows, in value order.
    static const std::vector<MassSkinEnum>& OrderedEmoticons();

    EmoticonModel();
    EmoticonModel(const EmoticonModel&) = delete;
    EmoticonModel& operator=(const EmoticonModel&) = delete;

    Rx::ReactiveProperty<MassSkinEnum> Selected{MassSkinEnum::Default};
    /// Uses left of each emoticon.
    const Rx::ReactiveDictionary<MassSkinEnum, std::int32_t>& Available() const { return _available; }
    /// The count of the selected emoticon; follows a change of the selection and of any count.
    const Rx::IReadOnlyReactiveProperty<std::int32_t>& SelectedAvailable() const { return _selectedAvailable; }

    /// Sets the count of every emoticon the packet lists; the others keep theirs.
    void Update(const Net::MyPlayerInfoPacket& packet);
    void UpdateEmoticon(MassSkinEnum skin, std::int32_t count);
    /// 0 when absent.
    std::int32_t GetEmoticonCount(MassSkinEnum skin) const;
    /// The count now, then again whenever any count is replaced or the number of entries changes.
    Rx::Observable<std::int32_t> ObserveEmoticonCount(MassSkinEnum skin) const;

private:
    void RefreshSelected();

    Rx::ReactiveDictionary<MassSkinEnum, std::int32_t> _available;
    Rx::ReactiveProperty<std::int32_t> _selectedAvailable{0};
    Rx::CompositeDisposable _rules;
};

}  // namespace Mitosa::Model
