// Coins earned in the middle of the screen fly to the wallet in the corner, drawn offscreen from the game's own
// coin asset, and saved beside the other test output for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/app/pool_node.h"
#include "core/nodes/node_tree.h"
#include "core/nodes/root_updater_node.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_types.h"
#include "engine/canvas/text_label_layout.h"
#include "engine/desktop/png_file.h"
#include "engine/render/camera.h"
#include "engine/render/render_types.h"
#include "engine/render/render_world.h"
#include "engine/render/screen.h"
#include "engine/render/text/glyph_atlas.h"
#include "engine/scene/engine.h"
#include "engine/scene/template_loader.h"
#include "engine/scene/world.h"
#include "model/config/game_config.h"
#include "support/offscreen_picture.h"
#include "ui/particles/ui_particle_flow_node.h"

namespace Mitosa::App::Testing {
namespace {

constexpr Vector2Int kSize{1280, 720};

// The smallest node tree the flow node can run in: a camera model registered for the children, a
// pool node, then the flow node itself. The test fills in the cameras before InitNodes.
class WalletRoot final : public Core::RootUpdaterNode {
public:
    Model::CameraModel Cameras;
    // Borrowed: the tree owns the node, so this must not be used once the root is disposed.
    UI::UIParticleFlowNode* Flows = nullptr;

protected:
    void OnConstruct() override {
        RegisterInChildren(&Cameras);
        auto pools = std::make_unique<Core::PoolNode>();
        // This clock stands still at 0, so the pools never see time pass, however far the engine
        // is stepped.
        pools->ElapsedMilliseconds = [] { return 0.0; };
        AddNode(std::move(pools));
        auto flows = std::make_unique<UI::UIParticleFlowNode>();
        // Taken before the move below, which leaves the unique_ptr empty.
        Flows = flows.get();
        AddNode(std::move(flows));
    }
    REFLECT_INJECTABLE(WalletRoot, (Core::RootUpdaterNode), (), (), ())
};

// The panel starts 24 below the top edge and is 56 high, so it ends at 24 + 56 = 80. The pixel
// count further down starts at that row.
constexpr const char* kWallet = R"(<Object name="Hud">
  <RectTransform/><Canvas/>
  <Object name="Wallet" template="Templates/Widgets/Panel" anchor="top-right" size="196 56" offset="-24 -24">
    <Object name="Coin" anchor="left" size="36 36" offset="14 0"><UIImage Sprite="Ui/Coin"/></Object>
    <Object name="Amount" anchor="stretch" inset="64 0 16 0">
      <Label Text="1 250" FontSize="26" Wrap="false" Alignment="MiddleLeft" Tint="#FFC83D"/>
    </Object>
  </Object>
</Object>)";

TEST(CoinFlightPicture, CoinsBurstAndFlyToTheWallet) {
    // With the virtual clock, time moves only through Step, so each run catches the coins at the
    // same point of their flight.
    Engine engine(EngineOptions{.VirtualClock = true});
    std::string error;
    ::Mitosa::Testing::OffscreenPicture offscreen;
    ASSERT_TRUE(offscreen.Open("Coins", kSize, error)) << error;
    RegisterRenderTypes();
    RegisterCanvasTypes();
    Model::RegisterGameConfigTypes(SceneTypes::Current());

    SceneObject& eye = World::Current().Add(std::make_unique<SceneObject>("Camera"));
    eye.SetLocalPosition({0, 0, -10});
    Camera& camera = eye.AddComponent<Camera>();
    camera.OrthographicSize = 6;
    camera.Background = *Color::FromHex("#0B1E2A");
    TemplateResult hud = TemplateLoader::Current().Build(kWallet, "Wallet.xml");
    ASSERT_TRUE(hud.Root) << hud.Error->ToString();
    SceneObject& canvas = World::Current().Add(std::move(hud.Root));
    canvas.GetComponent<Canvas>()->WorldCamera = &camera;

    auto root = Core::MakeNode<WalletRoot>();
    // One camera serves as both, so the world position of the burst and the wallet's place on the
    // canvas are seen through the same view.
    root->Cameras.BattleCamera = &eye;
    root->Cameras.UICamera = &eye;
    // Initialisation is a task that may need engine steps to finish, hence the two steps before
    // its completion is checked.
    Task<> start = Core::NodeTree::InitNodes(root.get());
    engine.Step(0.02, 2);
    ASSERT_TRUE(start.IsCompleted());
    SceneObject* coin = canvas.Find("Wallet/Coin");
    ASSERT_NE(coin, nullptr);
    // The key ties the flow to its target: it has to match data.Key below.
    root->Flows->RegisterTarget("Gold", coin);

    int landed = 0;
    Model::ParticleEmitData data;
    data.Key = "Gold";
    data.Space = Model::SourceSpaceEnum::World;
    data.Source = {-2.5f, -1.0f, 0};
    data.ParticleCount = 20;
    data.OnComplete = [&] { ++landed; };
    root->Flows->Play(std::move(data));
    ASSERT_EQ(root->Flows->Flows().size(), 1u);
    // 38 frames of 1/60 s are about 0.63 s: OnComplete has run by then, yet coins are still in the
    // air to be drawn.
    engine.Step(1.0 / 60, 38);
    EXPECT_EQ(landed, 1) << "counted as the coins set off";

    const Image frame = offscreen.Draw();
    std::string saveError;
    EXPECT_TRUE(SavePng(frame, std::filesystem::path(testing::TempDir()) / "mitosa-coin-flight.png", saveError))
        << saveError;
    // Gold shows between the burst and the wallet, where nothing else is gold.
    int gold = 0;
    // Rows above 80 hold the wallet, whose coin and amount would count too: the label's #FFC83D is
    // (255, 200, 61), within the range tested below.
    for (int y = 80; y < kSize.y; ++y) {
        for (int x = 0; x < kSize.x; ++x) {
            const std::uint8_t* pixel = frame.Row(y) + x * 4;
            if (pixel[0] > 200 && pixel[1] > 150 && pixel[1] < 230 && pixel[2] < 120) ++gold;
        }
    }
    // With 20 coins, this asks for about 100 visible pixels each on average.
    EXPECT_GT(gold, 2000);

    engine.Step(1.0 / 60, 90);
    EXPECT_TRUE(root->Flows->Flows().empty()) << "every coin has landed";
    // Still 1 after the landing: the callback runs once for the whole flow, not once for each of
    // its 20 coins.
    EXPECT_EQ(landed, 1);
    // Takes the nodes down while the camera, canvas and engine they refer to still exist.
    root->Dispose();
}

}  // namespace
}  // namespace Mitosa::App::Testing
