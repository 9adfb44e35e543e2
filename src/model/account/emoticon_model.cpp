/*
 * Holds the uses left of each emoticon and a derived count for the selected one. The constructor
 * seeds the dictionary and then subscribes, so a change of the selection or of the dictionary runs
 * RefreshSelected. Packet counts go through UpdateEmoticon and so reach the same refresh.
 */
#include "model/account/emoticon_model.h"

#include <algorithm>

#include "engine/base/enum.h"
#include "engine/base/log.h"

namespace Mitosa::Model {

const std::vector<MassSkinEnum>& EmoticonModel::MASS_SKINS() {
    static const std::vector<MassSkinEnum> all = [] {
        std::vector<MassSkinEnum> values;
        for (const auto& entry : kEnumEntries<MassSkinEnum>) values.push_back(entry.Value);
        // Sorting makes the result independent of the order in which the enum's entries are
        // listed.
        std::ranges::sort(values);
        return values;
    }();
    return all;
}

const std::vector<MassSkinEnum>& EmoticonModel::OrderedEmoticons() {
    using enum MassSkinEnum;
    static const std::vector<MassSkinEnum> ordered = [] {
        std::vector<MassSkinEnum> order{Default, SnowBall, Attack, Shield,  Heart, Hungry,
                                        Funny,   Sad,      Mad,    BigEyes, Dead,  HeadSpinning};
        // An emoticon missing from the handwritten list still gets shown, after the others; the
        // search keeps listed ones from appearing twice.
        for (const MassSkinEnum skin : MASS_SKINS()) {
            if (std::ranges::find(order, skin) == order.end()) order.push_back(skin);
        }
        return order;
    }();
    return ordered;
}

EmoticonModel::EmoticonModel() {
    // Seeded before the subscriptions below exist, so these additions do not trigger a refresh.
    for (const MassSkinEnum skin : MASS_SKINS()) _available.Add(skin, 0);
    Selected.Subscribe([this] { RefreshSelected(); }).AddTo(_rules);
    _available.ObserveReplace().Subscribe([this] { RefreshSelected(); }).AddTo(_rules);
    // Covers entries being added or removed, which the replacement stream does not report.
    _available.ObserveCountChanged().Subscribe([this] { RefreshSelected(); }).AddTo(_rules);
}

void EmoticonModel::RefreshSelected() {
    _selectedAvailable.SetValue(GetEmoticonCount(Selected.Value()));
}

void EmoticonModel::Update(const Net::MyPlayerInfoPacket& packet) {
    for (const auto& [number, count] : packet.Smiles) {
        const auto skin = static_cast<MassSkinEnum>(number);
        // Checked before the count is stored, so the dictionary gains no key that MASS_SKINS
        // lacks.
        if (!IsDefined(skin)) {
            Log::Warning("Unknown emoticon {} skipped", number);
            continue;
        }
        UpdateEmoticon(skin, count);
    }
}

void EmoticonModel::UpdateEmoticon(MassSkinEnum skin, std::int32_t count) {
    _available.Set(skin, count);
}

std::int32_t EmoticonModel::GetEmoticonCount(MassSkinEnum skin) const {
    const std::int32_t* count = _available.TryGetValue(skin);
    return count ? *count : 0;
}

Rx::Observable<std::int32_t> EmoticonModel::ObserveEmoticonCount(MassSkinEnum skin) const {
    // The first count is read at subscription, not when the stream is created. The stream captures
    // this model, which must outlive its subscriptions.
    return Rx::Observable<std::int32_t>([this, skin](Rx::Observer<std::int32_t> observer) {
        observer.Next(GetEmoticonCount(skin));
        // Changes are not filtered by emoticon: replacing another one's count sends this observer
        // its own count again, possibly unchanged.
        return Rx::Merge(_available.ObserveReplace().AsUnit(), _available.ObserveCountChanged().AsUnit())
            .Map([this, skin](Rx::Unit) { return GetEmoticonCount(skin); })
            .Subscribe(std::move(observer));
    });
}

}  // namespace Mitosa::Model
