// The emoticon picker of the battle: the emoticons the player owns, how many of each, and the one the next feeds
// carry.
#pragma once

#include "binding/list_element_data.h"
#include "binding/list_property.h"
#include "binding/properties.h"
#include "model/account/emoticon_model.h"
#include "ui/manager/ui_base_controller.h"

namespace Mitosa::UI {

class UIEmoticonsModel final : public UIBaseCanvasModel {
public:
    class EmoticonData final : public Binding::BaseListElementData {
    public:
        Model::MassSkinEnum Skin = Model::MassSkinEnum::Default;
        Binding::SpriteProperty Sprite;
        Binding::IntProperty Count{0};
        /// The default emoticon is never counted.
        Binding::BoolProperty ShowCount;
        Binding::BoolProperty Selected;
        Binding::BoolProperty Visible;

        REFLECT_TARGET(EmoticonData, (Binding::BaseListElementData), (Sprite, Count, ShowCount, Selected, Visible), (),
                       ())
    };

    /// Shown while the player owns any emoticon besides the default one.
    Binding::BoolProperty Visible{true};
    Binding::ListProperty<EmoticonData> Emoticons;

    UILayerEnum Layer() const override { return UILayerEnum::Common; }

    REFLECT_TARGET(UIEmoticonsModel, (UIBaseCanvasModel), (Visible, Emoticons), (), ())
};

/// The rows are rebuilt at each opening, in the display order of the emoticons; a row shows while the player owns
/// some of its emoticon (the default one always). A click chooses an emoticon the player owns, or the default
/// one; when the chosen one runs out, the choice falls back to the default.
class UIEmoticonsController final : public UIBaseController<UIEmoticonsModel> {
public:
    using EmoticonData = UIEmoticonsModel::EmoticonData;

    void OnClick(Model::MassSkinEnum skin);
    void OnSelectionChanged(Model::MassSkinEnum selected);
    void UpdateSelectionAndVisibility();

protected:
    void OnModelSet() override;
    Task<> OnActivate() override;

private:
    void AddRow(Model::MassSkinEnum emoticon);

    Injected<Model::EmoticonModel> _emoticons;

    REFLECT_INJECTABLE(UIEmoticonsController, (UIBaseController<UIEmoticonsModel>), (), (), (_emoticons))
};

}  // namespace Mitosa::UI
