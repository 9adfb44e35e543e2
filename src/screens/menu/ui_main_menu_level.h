// The level badge: the player's name, level and colour, and the bar towards the next level.
#pragma once

#include <array>
#include <cstdint>

#include "binding/properties.h"
#include "model/account/account_info_model.h"
#include "storage/local_storage.h"
#include "ui/manager/ui_base_controller.h"

namespace Mitosa::UI {

class UIMainMenuLevelModel final : public UIBaseCanvasModel {
public:
    Binding::StringProperty NickName;
    Binding::IntProperty CurrentLevel;
    Binding::ColorProperty LevelColor;
    /// 0 to 1 within the level.
    Binding::FloatProperty Progress;
    /// "12.4K / 31K": experience into the level, and the level's span.
    Binding::StringProperty ProgressText;

    UILayerEnum Layer() const override { return UILayerEnum::Common; }

    REFLECT_TARGET(UIMainMenuLevelModel, (UIBaseCanvasModel),
                   (NickName, CurrentLevel, LevelColor, Progress, ProgressText), (), ())
};

/// The level shown is the server's; the bar spans that level's bounds in the experience table, the same scale
/// that `DetectLevel` reads, so the bar fills as the level is earned and starts empty at the next one.
class UIMainMenuLevelController final : public UIBaseController<UIMainMenuLevelModel> {
public:
    static constexpr int kMaxLevel = 100;
    /// Entry k is the experience at which level k + 2 begins: cumulative, from 5000 with steps growing by 15%.
    using ExperienceTable = std::array<std::int64_t, kMaxLevel + 1>;

    /// Where the bar of a level stands.
    struct LevelBar {
        /// 0 to 1; 1 above the table.
        float Progress = 0;
        /// Experience into the level, and the level's whole span; both 0 above the table.
        std::int64_t Into = 0;
        std::int64_t Span = 0;
    };

    static const ExperienceTable& ExpLevels();
    /// The level that an amount of experience reaches: 1 below entry 0, 101 from entry 99 on.
    static int DetectLevel(std::int64_t exp);
    /// The bar of `level` (as the server reports it, in any range) at `exp`.
    static LevelBar Bar(int level, std::int64_t exp);

    void RefreshByInfo(int currentLevel, std::int64_t currentExp);

protected:
    void OnModelSet() override {}
    void OnAfterActivate() override;

private:
    Injected<Model::AccountInfoModel> _account;
    Injected<Storage::ILocalStorage> _storage;

    REFLECT_INJECTABLE(UIMainMenuLevelController, (UIBaseController<UIMainMenuLevelModel>), (), (),
                       (_account, _storage))
};

}  // namespace Mitosa::UI
