/*
 * Keeps a list of rows in step with `EmoticonModel`, which holds both the selection and the
 * counts. Each activation rebuilds the rows and subscribes them anew; a click writes the model's
 * selection, and the rows learn of it through that stream. Changes in the stock are gathered by
 * frame into one pass that may reset the selection and decides whether the list shows. The
 * activation's subscriptions go into `DeactivateDisposables`, so they do not pile up over
 * reopenings.
 */
#include "screens/battle/ui_emoticons.h"

#include <memory>
#include <vector>

#include "binding/widgets/widget_lookup.h"
#include "foundation/rx/operators/combine.h"
#include "foundation/rx/operators/frame.h"
#include "foundation/rx/operators/transform.h"
#include "model/config/game_config.h"

namespace Mitosa::UI {

using Model::MassSkinEnum;

void UIEmoticonsController::OnModelSet() {
    // The list's click handler gets the row by reference for the length of the click: nothing holds the row.
    Model->Emoticons.OnClick = [this](EmoticonData& row) { OnClick(row.Skin); };
}

Task<> UIEmoticonsController::OnActivate() {
    Model->Emoticons.Clear();
    for (const MassSkinEnum emoticon : Model::EmoticonModel::OrderedEmoticons()) AddRow(emoticon);

    // The current value is skipped because `AddRow` has already marked the selected row from it.
    _emoticons->Selected.AsObservable()
        .Skip(1)
        .Subscribe([this](MassSkinEnum selected) { OnSelectionChanged(selected); })
        .AddTo(DeactivateDisposables);
    const auto& available = _emoticons->Available();
    Rx::Merge(available.ObserveReplace().Map([](const auto&) { return Rx::Unit{}; }),
              available.ObserveCountChanged(true).Map([](std::size_t) { return Rx::Unit{}; }))
        .BatchFrame()
        .Subscribe([this](const std::vector<Rx::Unit>&) { UpdateSelectionAndVisibility(); })
        .AddTo(DeactivateDisposables);
    return CompletedTask();
}

void UIEmoticonsController::AddRow(MassSkinEnum emoticon) {
    const std::shared_ptr<EmoticonData> row = Model->Emoticons.Add();
    row->Skin = emoticon;
    const Model::GameConfigSingleton& config = Model::GameConfigSingleton::Instance();
    row->Sprite.SetValue(Core::Bindings::Components::FindSprite(config.Skins.GetMassSprite(emoticon)));
    row->Selected.SetValue(emoticon == _emoticons->Selected.Value());
    row->ShowCount.SetValue(emoticon != MassSkinEnum::Default);
    // Weakly: the row goes with the list, and the count stream with the screen's closing.
    const std::weak_ptr<EmoticonData> weak = row;
    _emoticons->ObserveEmoticonCount(emoticon)
        .Subscribe([weak, emoticon](std::int32_t count) {
            if (const std::shared_ptr<EmoticonData> shown = weak.lock()) {
                shown->Count.SetValue(count);
                // A row at count 0 is hidden but stays in the list, so a later gain shows it again
                // without a rebuild.
                shown->Visible.SetValue(count > 0 || emoticon == MassSkinEnum::Default);
            }
        })
        .AddTo(DeactivateDisposables);
}

void UIEmoticonsController::OnClick(MassSkinEnum skin) {
    if (skin == MassSkinEnum::Default || _emoticons->GetEmoticonCount(skin) >= 1) _emoticons->Selected = skin;
}

void UIEmoticonsController::OnSelectionChanged(MassSkinEnum selected) {
    for (int i = 0; i < Model->Emoticons.Count(); ++i) {
        const std::shared_ptr<EmoticonData> row = Model->Emoticons[i];
        row->Selected.SetValue(row->Skin == selected);
    }
}

void UIEmoticonsController::UpdateSelectionAndVisibility() {
    const MassSkinEnum selected = _emoticons->Selected.Value();
    // Writing the default also runs `OnSelectionChanged` through the subscription, so no row is
    // marked here.
    if (selected != MassSkinEnum::Default && _emoticons->GetEmoticonCount(selected) == 0) {
        _emoticons->Selected = MassSkinEnum::Default;
    }
    // The default's own count is left out: with one other emoticon at 2 the list shows, with the
    // others at 0 it hides.
    bool any = false;
    for (const auto& [emoticon, count] : _emoticons->Available()) {
        if (emoticon != MassSkinEnum::Default && count > 0) any = true;
    }
    Model->Visible.SetValue(any);
}

}  // namespace Mitosa::UI
