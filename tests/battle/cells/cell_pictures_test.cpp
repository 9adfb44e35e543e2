// A few cells drawn offscreen as the game draws them, on each of the four backgrounds, and saved beside the other
// test output for a person to look at: a small cell, two pressed together, one against the border, a split player
// with its ejected mass, a virus, and the two skins of two layers.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "battle/battle_types.h"
#include "battle/cells/camera_world_raycaster.h"
#include "battle/cells/mass_controller.h"
#include "battle/cells/player_controller.h"
#include "battle/cells/virus_controller.h"
#include "engine/base/random.h"
#include "engine/base/services.h"
#include "engine/desktop/png_file.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text/glyph_atlas.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_types.h"
#include "engine/scene/template_loader.h"
#include "engine/scene/world.h"
#include "model/battle/cell_record.h"
#include "model/skins/player_name_utils.h"
#include "model/skins/skin_data.h"
#include "support/offscreen_picture.h"

namespace Mitosa::Battle {
namespace {

// The camera shows 2 * kHalfHeight = 100 units over 720 rows, so one unit is 7.2 pixels and the
// picture is about 178 units wide. The 160-unit board, from -80 to 80, therefore fits with its
// right border in sight.
constexpr Vector2Int kSize{1280, 720};
constexpr float kHalfHeight = 50.0f;
constexpr float kRoom = 160.0f;
constexpr float kFrame = 1.0f / 60;

using Model::PlayerNameUtils;
using Net::PlayerSkinEnum;

// The parsed result is dereferenced unchecked, so the text has to be a well-formed colour literal.
Color Hex(const char* text) {
    return *Color::FromHex(text);
}

// One row of the scene's table. A row that leaves Owner out gets owner 1, which Player() treats as
// the viewer's own.
struct CellSpec {
    std::int32_t Id;
    std::int16_t Mass;
    Vector2 Position;
    PlayerSkinEnum Skin;
    Color Colour;
    std::string Name;
    std::int32_t Owner = 1;
};

// Builds the scene in the current world and ticks its views by hand. Build() comes first, since it
// fills the lists that Play() walks. The world owns the scene objects; this class shares the
// records and keeps plain pointers to the views.
class CellPictures {
public:
    explicit CellPictures(std::string_view background) : _background(background) {}

    // Needs a live engine with the battle types registered, because it goes through
    // World::Current() and loads templates.
    void Build() {
        SceneObject& eye = World::Current().Add(std::make_unique<SceneObject>("Camera"));
        // Smaller z is nearer to the eye: the water lies at 2, the border at 1, and cells take
        // depths below 0.
        eye.SetLocalPosition({0, 0, -10});
        _camera = &eye.AddComponent<Camera>();
        _camera->OrthographicSize = kHalfHeight;
        eye.AddComponent<CameraWorldRaycaster>();

        // The water, a tile of 16 units, behind everything; the tiles overlap a little to hide their seams.
        for (float y = -56; y < 56; y += 16)
            for (float x = -96; x < 96; x += 16) Sprite("Battle/Backgrounds/" + _background, {x + 8, y + 8, 2}, 16.2f);
        // The border's inner face on the right, 2 units inside the board's edge.
        const float face = kRoom / 2 - 2;
        // Centred on face + 8 = 86 and 16 wide, the picture has its left edge exactly on the inner
        // face at 78. Its height of 200 is twice what the camera shows, so no end is visible.
        SpriteRenderer& edge = Sprite("Battle/Border", {face + 8, 0, 1}, 16);
        edge.DrawMode = SpriteDrawMode::Sliced;
        edge.Size = {16, 200};
        // The collider is separate from the picture. Offset by 5 and 10 wide, it spans x from 78
        // to 88, so its contact side coincides with the drawn face.
        SceneObject& wall = World::Current().Add(std::make_unique<SceneObject>("Border"));
        wall.SetLocalPosition({face, 0, 0});
        BoxCollider& box = wall.AddComponent<BoxCollider>();
        box.Size = {10, 1400};
        box.Offset = {5, 0};

        // The test counts pixels near this green, so changing it means changing the thresholds
        // there too.
        const Color green = Hex("#5BE37D");
        const Color blue = Hex("#38C6F4");
        const Color coral = Hex("#FF6B6B");
        const std::string nucleus = PlayerNameUtils::GetBattleName("", "Nucleus");
        const std::string spora = PlayerNameUtils::GetBattleName("MIT", "Спора");
        // The order of the rows is the order of Players(), and the test picks cells by index: 0 is
        // the small one, 1 the larger of the pressed pair, 3 the one at the border. Add new rows
        // at the end.
        for (const CellSpec& cell : std::vector<CellSpec>{
                 {1, 40, {-70, 30}, PlayerSkinEnum::Default, blue, PlayerNameUtils::GetBattleName("", "ion")},
                 // Two cells pressed together.
                 {2, 380, {-20, 5}, PlayerSkinEnum::Default, green, nucleus},
                 {3, 260, {-2.4f, 8}, PlayerSkinEnum::Amanita, coral, spora, 2},
                 // One against the border.
                 {4,
                  300,
                  {face - 7.3f, -8},
                  PlayerSkinEnum::Corpuscle,
                  coral,
                  PlayerNameUtils::GetBattleName("", "Zygote"),
                  3},
                 // A split: pieces of one player side by side.
                 {5, 160, {-60, -28}, PlayerSkinEnum::Plasticine, Hex("#FFC83D"), "Mika", 4},
                 {6, 110, {-48.5f, -31}, PlayerSkinEnum::Plasticine, Hex("#FFC83D"), "Mika", 4},
                 {7, 80, {-38.5f, -33}, PlayerSkinEnum::Plasticine, Hex("#FFC83D"), "Mika", 4},
                 {8,
                  240,
                  {30, -28},
                  PlayerSkinEnum::Amoeba,
                  Hex("#9B7BFF"),
                  PlayerNameUtils::GetBattleName("", "volvo_x"),
                  5},
                 {9, 150, {22, 32}, PlayerSkinEnum::Crystal, blue, PlayerNameUtils::GetBattleName("", "Proteus"), 6},
             }) {
            Player(cell);
        }
        // Ids stay distinct across kinds: cells use 1 to 9, the virus 10 and the ejected mass 20
        // to 23.
        Virus(10, 200, {52, 24});
        // The pellets trail right and slightly down, from (-6, -14) to (1.2, -14.9); the last one,
        // i == 3, carries the heart.
        for (int i = 0; i < 4; ++i) Mass(20 + i, {-6.0f + 2.4f * i, -14.0f - 0.3f * i}, green, i == 3);
    }

    /// Runs the game for a moment, ticking the views as the board does, so that contacts dent the outlines.
    void Play(Engine& engine, int frames) {
        // The engine steps before the views tick, so each tick works from that frame's physics.
        // FixedTick and Tick share one step length here, which keeps both clocks equal.
        for (int frame = 0; frame < frames; ++frame) {
            engine.Step(kFrame);
            for (PlayerController* view : _players) {
                view->FixedTick(kFrame);
                view->Tick(kFrame);
                view->UpdateSortingOrder();
            }
            for (VirusController* view : _viruses) {
                view->FixedTick(kFrame);
                view->Tick(kFrame);
            }
            for (MassController* view : _masses) {
                view->FixedTick(kFrame);
                view->Tick(kFrame);
            }
        }
    }

    const std::vector<PlayerController*>& Players() const { return _players; }

private:
    // Returns the renderer so that a caller can override the square size, as the border does with
    // its sliced one.
    SpriteRenderer& Sprite(const std::string& name, Vector3 at, float size) {
        SceneObject& object = World::Current().Add(std::make_unique<SceneObject>(name));
        object.SetLocalPosition(at);
        SpriteRenderer& sprite = object.AddComponent<SpriteRenderer>();
        sprite.SetSprite(name);
        sprite.Size = {size, size};
        return sprite;
    }

    // Loads a template, hands its root over to the world and returns the view found on that root.
    // The root itself must carry the View component, not one of its children. The reference is
    // good for as long as the world keeps the object.
    template <class View>
    View& Make(std::string_view path) {
        TemplateResult made = TemplateLoader::Current().Load(path);
        EXPECT_TRUE(made.Root) << (made.Error ? made.Error->ToString() : std::string(path));
        SceneObject& object = World::Current().Add(std::move(made.Root));
        return *object.GetComponent<View>();
    }

    // Fills the fields every kind needs; the rest keep their defaults, and Mass() adds its push
    // afterwards.
    static Net::SpawnObjectsPacket::SpawnData Spawn(std::int32_t id, Net::BattleObjectTypeEnum type, std::int16_t mass,
                                                    Vector2 at, std::int32_t owner) {
        Net::SpawnObjectsPacket::SpawnData spawn;
        spawn.ObjectId = id;
        spawn.Type = type;
        spawn.Mass = mass;
        spawn.Position = at;
        spawn.OwnerId = owner;
        return spawn;
    }

    void Player(const CellSpec& cell) {
        // The picture's path comes from the enum's name, so Amanita is looked up as
        // "Battle/Skins/Amanita".
        const std::string sprite = "Battle/Skins/" + EnumName(cell.Skin);
        auto skin = std::make_shared<Model::PlayerSkinData>(cell.Skin, 0, cell.Colour, sprite);
        auto record = std::make_shared<Model::CellRecord>(
            Spawn(cell.Id, Net::BattleObjectTypeEnum::Blob, cell.Mass, cell.Position, cell.Owner), cell.Name, skin);
        PlayerController& view = Make<PlayerController>("Templates/Battle/PlayerCell");
        // The last flag marks an own cell. It comes out true for cells 1 and 2, and the test
        // relies on it to find cell 2's mass text shown. Init has to run before the record is
        // moved into the list, or it would receive an empty pointer.
        view.Init(record, {kRoom, true, false, cell.Owner == 1 || cell.Id == 2});
        _records.push_back(std::move(record));
        _players.push_back(&view);
    }

    // A virus belongs to nobody, hence owner -1, an empty name and no skin.
    void Virus(std::int32_t id, std::int16_t mass, Vector2 at) {
        auto record =
            std::make_shared<Model::CellRecord>(Spawn(id, Net::BattleObjectTypeEnum::Virus, mass, at, -1), "", nullptr);
        VirusController& view = Make<VirusController>("Templates/Battle/Virus");
        view.Init(record, {kRoom, true, true, false});
        _records.push_back(std::move(record));
        _viruses.push_back(&view);
    }

    // The heart flag picks the enum value and the sprite path together, so the two cannot
    // disagree.
    void Mass(std::int32_t id, Vector2 at, Color colour, bool heart) {
        const auto emoticon = heart ? Net::MassSkinEnum::Heart : Net::MassSkinEnum::Default;
        auto skin =
            std::make_shared<Model::MassSkinData>(emoticon, colour, heart ? "Battle/Emoticons/Heart" : "Battle/Mass");
        auto spawn = Spawn(id, Net::BattleObjectTypeEnum::Mass, 14, at, 2);
        // The push has to be in the spawn data before the record is built from it.
        spawn.Inertia = {6, 0};
        auto record = std::make_shared<Model::CellRecord>(spawn, "", skin);
        MassController& view = Make<MassController>("Templates/Battle/Mass");
        view.Init(record, {kRoom, false, true, false});
        _records.push_back(std::move(record));
        _masses.push_back(&view);
    }

    std::string _background;
    Camera* _camera = nullptr;
    std::vector<std::shared_ptr<Model::CellRecord>> _records;
    // These point at components owned by the world's objects, so they are not deleted here and
    // must not be used after those objects go.
    std::vector<PlayerController*> _players;
    std::vector<VirusController*> _viruses;
    std::vector<MassController*> _masses;
};

// The parameter is a background's name. It ends up both in a sprite path and in the file name of
// the saved picture.
class CellPicturesTest : public testing::TestWithParam<const char*> {};

TEST_P(CellPicturesTest, CellsNamesAndDentsOnTheBackground) {
    // Declared first, so it is destroyed last, after the picture and the scene helper that depend
    // on it. With the virtual clock, time advances by what Step() is given.
    Engine engine(EngineOptions{.VirtualClock = true});
    std::string error;
    ::Mitosa::Testing::OffscreenPicture offscreen;
    ASSERT_TRUE(offscreen.Open("Cells", kSize, error)) << error;
    // A fixed seed, set before anything is built, makes whatever draws on the shared generator
    // repeat from run to run.
    Services::Get<Random>().Seed(3);
    RegisterBattleTypes(SceneTypes::Current());

    CellPictures pictures(GetParam());
    pictures.Build();
    // 45 frames of 1/60 s make 0.75 s, time for the contacts to bend the outlines.
    pictures.Play(engine, 45);

    // The larger of the two pressed together gives way to the smaller, and the one at the border flattens; the smaller
    // lies too deep inside the larger to dent.
    const auto dented = [](const PlayerController& view) {
        // One rim vertex moved by more than 0.02 units, about a seventh of a pixel, is enough to
        // count as a dent.
        return std::ranges::any_of(view.Rim(),
                                   [](const VertMoveInfo& vertex) { return vertex.OffsetAmount() > 0.02f; });
    };
    EXPECT_TRUE(dented(*pictures.Players()[1]));
    EXPECT_TRUE(dented(*pictures.Players()[3]));
    EXPECT_FALSE(dented(*pictures.Players()[0])) << "the small cell touches nothing";
    EXPECT_TRUE(pictures.Players()[1]->GetMassText()->Owner().ActiveSelf()) << "an own cell shows its mass";

    const Image frame = offscreen.Draw();
    // The background's name keeps the four runs from overwriting one another, for example
    // mitosa-cells-Black.png.
    const auto path = std::filesystem::path(testing::TempDir()) / fmt::format("mitosa-cells-{}.png", GetParam());
    std::string saveError;
    EXPECT_TRUE(SavePng(frame, path, saveError)) << saveError;

    // The plain green cell shows in its owner's colour.
    int green = 0;
    // Pixels are four bytes each, with red, green and blue first.
    for (int y = 0; y < kSize.y; ++y) {
        for (int x = 0; x < kSize.x; ++x) {
            const std::uint8_t* pixel = frame.Row(y) + x * 4;
            // The green #5BE37D is (91, 227, 125) and passes all three limits. The blue cells fail
            // on blue (244), and the coral, yellow and violet ones on red (255, 255 and 155).
            if (pixel[1] > 170 && pixel[0] < 140 && pixel[2] < 160) ++green;
        }
    }
    // At 7.2 pixels a unit, 5000 pixels are about 96 square units, a disc of radius 5.5. A few
    // stray pixels cannot reach that.
    EXPECT_GT(green, 5000);
}

// Each value must name a picture under Battle/Backgrounds.
INSTANTIATE_TEST_SUITE_P(Backgrounds, CellPicturesTest, testing::Values("Mitosal", "Black", "White", "NewYear"));

}  // namespace
}  // namespace Mitosa::Battle
