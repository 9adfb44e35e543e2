// The board's field as the battle camera shows it near a corner: the background, its border line and the edge,
// drawn offscreen from the game's own assets and saved beside the other test output for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "battle/field/field_node.h"
#include "core/nodes/node_tree.h"
#include "core/nodes/root_updater_node.h"
#include "engine/desktop/png_file.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"
#include "engine/scene/world.h"
#include "model/config/game_config.h"
#include "model/room/room_model.h"
#include "storage/local_storage.h"
#include "storage/settings_storage.h"
#include "support/offscreen_picture.h"

namespace Mitosa::App::Testing {
namespace {

constexpr Vector2Int kSize{1280, 720};

class Settings final : public Storage::ILocalStorage {
public:
    Storage::SettingsStorage Record;

protected:
    Task<> WhenInitialized() override { return CompletedTask(); }
    Storage::GlobalStorageBase* FindStorage(std::type_index type) override {
        return type == typeid(Storage::SettingsStorage) ? &Record : nullptr;
    }
};

class FieldRoot final : public Core::RootUpdaterNode {
public:
    Model::RoomModel Room;
    Settings Storage;

protected:
    void OnConstruct() override {
        RegisterInChildren(&Room);
        RegisterInChildren<Storage::ILocalStorage>(&Storage);
        AddNode(std::make_unique<Battle::FieldNode>());
    }
    REFLECT_INJECTABLE(FieldRoot, (Core::RootUpdaterNode), (), (), ())
};

TEST(BoardPicture, TheFieldShowsItsBackgroundAndItsEdge) {
    Engine engine(EngineOptions{.VirtualClock = true});
    std::string error;
    ::Mitosa::Testing::OffscreenPicture offscreen;
    ASSERT_TRUE(offscreen.Open("Board", kSize, error)) << error;
    Model::RegisterGameConfigTypes(SceneTypes::Current());

    // A starting cell's zoom, near the upper right corner of a board of 300.
    SceneObject& eye = World::Current().Add(std::make_unique<SceneObject>("Camera"));
    eye.SetLocalPosition({130, 135, -10});
    Camera& camera = eye.AddComponent<Camera>();
    camera.OrthographicSize = 25;
    camera.Background = *Color::FromHex("#000000");

    auto root = Core::MakeNode<FieldRoot>();
    root->Room.Size.SetValue(300);
    Task<> start = Core::NodeTree::InitNodes(root.get());
    engine.Step(0.02, 2);
    ASSERT_TRUE(start.IsCompleted());

    const Image frame = offscreen.Draw();
    std::string saveError;
    EXPECT_TRUE(SavePng(frame, std::filesystem::path(testing::TempDir()) / "mitosa-board-field.png", saveError))
        << saveError;
    // The background covers the whole view, inside the board and beyond it; the line is drawn in the accent.
    int black = 0;
    int accent = 0;
    for (int y = 0; y < kSize.y; ++y) {
        for (int x = 0; x < kSize.x; ++x) {
            const std::uint8_t* pixel = frame.Row(y) + x * 4;
            if (pixel[0] < 8 && pixel[1] < 8 && pixel[2] < 8) ++black;
            if (pixel[2] > 200 && pixel[1] > 150 && pixel[0] < 120) ++accent;
        }
    }
    EXPECT_EQ(black, 0);
    EXPECT_GT(accent, 1000);
    root->Dispose();
}

}  // namespace
}  // namespace Mitosa::App::Testing
