#include "screens/menu/ui_main_menu_level.h"

#include <algorithm>
#include <string>

#include "foundation/rx/operators/combine.h"
#include "foundation/util/big_number_formatter.h"
#include "foundation/util/color_utils.h"
#include "storage/settings_storage.h"

namespace Mitosa::UI {
namespace {

constexpr std::int64_t kFirstStep = 5000;
constexpr float kStepGrowth = 1.15f;

UIMainMenuLevelController::ExperienceTable MakeTable() {
    UIMainMenuLevelController::ExperienceTable table{};
    std::int64_t step = kFirstStep;
    table[0] = kFirstStep;
    // Each step is grown in single precision and cut to a whole number, which shapes the larger entries.
    for (std::size_t i = 1; i < table.size(); ++i) {
        step = static_cast<std::int64_t>(static_cast<float>(step) * kStepGrowth);
        table[i] = table[i - 1] + step;
    }
    return table;
}

}  // namespace

const UIMainMenuLevelController::ExperienceTable& UIMainMenuLevelController::ExpLevels() {
    static const ExperienceTable table = MakeTable();
    return table;
}

int UIMainMenuLevelController::DetectLevel(std::int64_t exp) {
    const ExperienceTable& table = ExpLevels();
    for (int k = 0; k < kMaxLevel; ++k) {
        if (exp < table[static_cast<std::size_t>(k)]) return k + 1;
    }
    return kMaxLevel + 1;
}

UIMainMenuLevelController::LevelBar UIMainMenuLevelController::Bar(int level, std::int64_t exp) {
    // Level L runs from entry L - 2 (0 for the first level) to entry L - 1, as `DetectLevel` reads the table. A
    // level below 1 is shown as the first; one past the table has nothing left to fill.
    if (level > kMaxLevel) return {1.0f, 0, 0};
    const ExperienceTable& table = ExpLevels();
    const int shown = std::max(level, 1);
    const std::int64_t lower = shown >= 2 ? table[static_cast<std::size_t>(shown - 2)] : 0;
    const std::int64_t upper = table[static_cast<std::size_t>(shown - 1)];
    const std::int64_t span = upper - lower;
    // The server's experience is taken as it comes, so it may lie outside the level, far enough to overflow.
    const std::int64_t into = exp <= lower ? 0 : (exp >= upper ? span : exp - lower);
    const float progress = std::clamp(static_cast<float>(into) / static_cast<float>(span), 0.0f, 1.0f);
    return {progress, into, span};
}

void UIMainMenuLevelController::OnAfterActivate() {
    _storage->Get<Storage::SettingsStorage>()
        .NickName.Subscribe([this](const std::string& name) { Model->NickName.SetValue(name); })
        .AddTo(DeactivateDisposables);
    Rx::CombineLatest(_account->Level.AsObservable(), _account->Exp.AsObservable(), [](int level, std::int64_t exp) {
        return std::pair{level, exp};
    }).Subscribe([this](const std::pair<int, std::int64_t>& info) {
          RefreshByInfo(info.first, info.second);
      }).AddTo(DeactivateDisposables);
}

void UIMainMenuLevelController::RefreshByInfo(int currentLevel, std::int64_t currentExp) {
    using Tools::BigNumberFormatter::Format;
    const LevelBar bar = Bar(currentLevel, currentExp);
    Model->LevelColor.SetValue(Tools::ColorUtils::GetPlayerLevelColor(currentLevel));
    Model->CurrentLevel.SetValue(currentLevel);
    Model->Progress.SetValue(bar.Progress);
    Model->ProgressText.SetValue(bar.Span > 0 ? Format(bar.Into) + " / " + Format(bar.Span) : Format(currentExp));
}

}  // namespace Mitosa::UI
