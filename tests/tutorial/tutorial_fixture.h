// The tutorial's template in a running engine, with settings of the test's choosing and preferences in a folder of
// their own.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <typeindex>

#include "binding/binding_types.h"
#include "engine/base/services.h"
#include "engine/canvas/button.h"
#include "engine/canvas/canvas_types.h"
#include "engine/desktop/atlas_loader.h"
#include "engine/io/data_folder.h"
#include "engine/io/local_file_system.h"
#include "engine/io/preferences.h"
#include "engine/render/render_types.h"
#include "engine/render/render_world.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_loader.h"
#include "engine/scene/world.h"
#include "model/app/app_access.h"
#include "model/room/network_model.h"
#include "model/room/room_model.h"
#include "storage/local_storage.h"
#include "storage/one_record_storage.h"
#include "storage/settings_storage.h"
#include "support/files.h"
#include "tutorial/board/game_board_tutorial.h"
#include "tutorial/overlays/tutorial_fade_panel.h"
#include "tutorial/sequencer/tutorial.h"
#include "tutorial/tutorial_types.h"
#include "ui/manager/ui_canvas_bindings.h"

namespace Mitosa::Tutorial::Testing {

/// The settings record alone, as the root's local storage would offer it.
using SettingsOnly = Storage::Testing::SettingsOnlyStorage;

// Tests call Load first, since the tutorial, board and panel pointers are null until then, and
// then Step, so that the loaded hooks run.
class TutorialFixture : public testing::Test {
protected:
    TutorialFixture() {
        // The preferences live in the temporary folder, so a test neither reads nor changes those
        // of the user, and each test begins without any.
        Services::Provide(std::make_unique<Preferences>(_files, _folder));
        std::string error;
        std::optional<Atlas> atlas = LoadAtlas("Sprites", 1.0f, error);
        // ASSERT macros cannot be used in a constructor because they return from it. The failure
        // is recorded here, and the check below keeps an empty atlas from being moved from.
        EXPECT_TRUE(atlas) << error;
        if (atlas) RenderWorld::Current().SetAtlas(std::move(*atlas));
        RegisterRenderTypes();
        RegisterCanvasTypes();
        Binding::RegisterBindingTypes();
        UI::RegisterUITypes();
        RegisterTutorialTypes();
        Model::AppAccess::Publish(_network, _room, &_storage);
    }
    // The published objects are members of this fixture. The destructor's body runs before members
    // are destroyed, so they are withdrawn while they still exist.
    ~TutorialFixture() override { Model::AppAccess::Withdraw(); }

    /// Loads the tutorial into the scene with the stored flags given; its hooks start with the next frame.
    void Load(bool completed, bool firstTime) {
        // The flags are stored before the template is loaded, because the tutorial decides from
        // them in its first frame whether to run and whether to offer Skip.
        Settings().TutorialCompleted.SetValue(completed);
        Settings().TutorialFirstTime.SetValue(firstTime);
        TemplateResult loaded = TemplateLoader::Current().Load("Templates/Tutorial/Tutorial");
        ASSERT_TRUE(loaded.Root) << loaded.Error->ToString();
        _tutorial = &World::Current().Add(std::move(loaded.Root));
        _board = _tutorial->Find("Board")->GetComponent<GameBoardTutorial>();
        _panel = TutorialFadePanel::Instance();
        ASSERT_NE(_panel, nullptr);
    }

    Storage::SettingsStorage& Settings() { return _storage.Settings; }
    SceneObject& Find(std::string_view path) const {
        SceneObject* found = _tutorial->Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    template <class T>
    T& Scene(std::string_view name) const {
        return *Find(std::string("Sequencer/") + std::string(name)).GetComponent<T>();
    }
    // Raises the event without any pointer input, so a hidden or covered button answers too.
    void Click(std::string_view buttonPath) const {
        Find("Overlay/FadePanel/" + std::string(buttonPath)).GetComponent<Button>()->Clicked.Raise();
    }
    // Looks at the whole chain of parents: a panel that is on inside a hidden fade panel does not
    // count as shown.
    bool Shown(std::string_view panelPath) const {
        return Find("Overlay/FadePanel/" + std::string(panelPath)).ActiveInHierarchy();
    }
    void Step(double seconds) { _engine.Step(seconds); }

    // The order of these members matters: the folder is built from the two above it, and the
    // engine, declared later, is destroyed before them.
    Mitosa::Testing::TempFolder _temp;
    LocalFileSystem _files;
    DataFolder _folder{_temp.Path(), _files};
    Engine _engine{EngineOptions{.VirtualClock = true}};
    Model::NetworkModel _network;
    Model::RoomModel _room;
    SettingsOnly _storage;
    SceneObject* _tutorial = nullptr;
    GameBoardTutorial* _board = nullptr;
    TutorialFadePanel* _panel = nullptr;
};

}  // namespace Mitosa::Tutorial::Testing
