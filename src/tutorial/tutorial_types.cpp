/*
 * Names the overlay render layer where needed, then registers the tutorial's board, overlays,
 * sequencer, loader and scenes as component types. Both steps work on the `Layers` and
 * `SceneTypes` that are current at the time of the call.
 */
#include "tutorial/tutorial_types.h"

#include <string>

#include "engine/scene/layers.h"
#include "engine/scene/scene_types.h"
#include "tutorial/board/game_board_tutorial.h"
#include "tutorial/overlays/tutorial_click_warning.h"
#include "tutorial/overlays/tutorial_fade_panel.h"
#include "tutorial/overlays/tutorial_finger.h"
#include "tutorial/sequencer/tutorial.h"

namespace Mitosa::Tutorial {

namespace {

/// The layers below this one are the engine's and the interface's.
constexpr int kFirstFreeLayer = 8;

void NameOverlayLayer() {
    Layers& layers = Layers::Current();
    // A second call stops here; without this check it would give the same name to one more layer.
    if (layers.NameToLayer(GameBoardTutorial::OverlayLayerName) >= 0) return;
    // The first unnamed layer from 8 upwards takes the name: with 8 and 9 named, it is 10. When
    // none up to `kCount` - 1 is unnamed, the loop runs out and no layer gets the name.
    for (int layer = kFirstFreeLayer; layer < Layers::kCount; ++layer) {
        if (layers.LayerToName(layer).empty()) {
            layers.SetName(layer, std::string(GameBoardTutorial::OverlayLayerName));
            return;
        }
    }
}

}  // namespace

void RegisterTutorialTypes() {
    NameOverlayLayer();
    SceneTypes& types = SceneTypes::Current();
    types.RegisterComponent<GameBoardTutorial>();
    types.RegisterComponent<TutorialFadePanel>();
    types.RegisterComponent<TutorialFinger>();
    types.RegisterComponent<TutorialClickWarning>();
    types.RegisterComponent<Tutorial>();
    types.RegisterComponent<TutorialLoader>();
    types.RegisterComponent<TutorialWelcomeScene>();
    types.RegisterComponent<TutorialJoystickMoveScene>();
    types.RegisterComponent<TutorialEatScene>();
    types.RegisterComponent<TutorialMassScene>();
    types.RegisterComponent<TutorialSplitVirusScene>();
    types.RegisterComponent<TutorialSplitPlayerScene>();
    types.RegisterComponent<TutorialSceneFinish>();
}

}  // namespace Mitosa::Tutorial
