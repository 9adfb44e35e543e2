// The board as a player sees it, drawn offscreen from boards that a scripted server sets up: a small cell, a split,
// cells pressed together, a cell against the border, the board zoomed right out, and a cell of every skin. Each
// picture is saved beside the other test output for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "devserver/server_packets.h"
#include "engine/canvas/text_label_layout.h"
#include "engine/desktop/gl_renderer.h"
#include "engine/desktop/png_file.h"
#include "engine/desktop/window.h"
#include "engine/render/render_world.h"
#include "engine/render/text/glyph_atlas.h"
#include "play_fixture.h"
#include "scripted_game.h"

namespace Mitosa::App::Testing {
namespace {

using DevServer::Frame;
using DevServer::ObjectKind;
using DevServer::SpawnEntry;
namespace Packets = DevServer::ServerPackets;

// The window and the picture read back share this size, which the pixel count at the end relies on
// too.
constexpr Vector2Int kSize{1280, 720};
constexpr std::int32_t kMe = 7;
// The other players are numbered from `kOthers` + 1 to `kOthers` + `kOtherPlayers`, here 101 to
// 112. Cells on the boards have to use these owners, since only they are announced to the client.
constexpr std::int32_t kOthers = 100;
constexpr int kOtherPlayers = 12;
constexpr int kRoomSize = 600;
constexpr int kSmallRoomSize = 300;
constexpr int kSkins = 18;
/// The camera's smoothing settles well within this.
constexpr double kSettle = 2.0;

/// The objects of one picture.
struct Board {
    std::string Name;
    std::vector<SpawnEntry> Objects;
    /// The side of the board for this picture.
    int Size = kRoomSize;
};

// Appends spawn entries to one board and numbers them. It keeps a reference, so the board has to
// outlive the builder and must not move meanwhile.
class Builder {
public:
    explicit Builder(Board& board) : _board(board) {}

    std::int32_t Cell(std::int32_t owner, int mass, Vector2 at, int skin = 0, int material = 0) {
        // The own cells share one fixed colour; others take theirs from the owner's number, so 101
        // gets entry 5 of the six.
        const Color32 colour = owner == kMe ? Color32{91, 227, 125, 255} : Colours[owner % Colours.size()];
        return Add({.Kind = ObjectKind::Blob,
                    .OwnerId = owner,
                    .Color = colour,
                    .SkinId = static_cast<std::uint8_t>(skin),
                    .MaterialId = static_cast<std::uint8_t>(material),
                    .Mass = mass,
                    .Position = at});
    }
    void Virus(Vector2 at) { Add({.Kind = ObjectKind::Virus, .Mass = 100, .Position = at}); }
    // For an ejected piece the skin field carries the emoticon.
    void Ejected(std::int32_t owner, Vector2 at, int emoticon = 0) {
        Add({.Kind = ObjectKind::Mass,
             .OwnerId = owner,
             .Color = Colours[owner % Colours.size()],
             .SkinId = static_cast<std::uint8_t>(emoticon),
             .Mass = 12,
             .Position = at});
    }
    /// Pellets scattered over a square around `centre`.
    void Food(Vector2 centre, float spread, int count) {
        // Up to `spread` away along each axis, so the pellets fill a square of twice that side.
        std::uniform_real_distribution<float> offset(-spread, spread);
        for (int i = 0; i < count; ++i) {
            Add({.Kind = ObjectKind::Food,
                 .Color = Colours[static_cast<std::size_t>(i) % Colours.size()],
                 .Mass = 1,
                 .Position = centre + Vector2(offset(_random), offset(_random))});
        }
    }

    static inline const std::vector<Color32> Colours{{91, 227, 125, 255},  {56, 198, 244, 255},  {255, 200, 61, 255},
                                                     {255, 107, 107, 255}, {186, 120, 255, 255}, {255, 150, 60, 255}};

private:
    std::int32_t Add(SpawnEntry entry) {
        entry.ObjectId = _nextId++;
        _board.Objects.push_back(entry);
        return entry.ObjectId;
    }

    Board& _board;
    // Shared by all builders, so no number occurs twice across the boards. They follow each other
    // in one running client, where a reused number could be confused with an object of the board
    // before.
    static inline std::int32_t _nextId = 1000;
    // A fixed seed gives the same scatter in each run, so that pictures from two runs can be
    // compared.
    std::mt19937 _random{5};
};

// Sets up six boards, each in a block of its own. The vector gets its full size at once, so the
// references into it stay valid.
std::vector<Board> Boards() {
    std::vector<Board> boards(6);
    {
        Board& board = boards[0];
        board.Name = "small-cell";
        Builder build(board);
        build.Cell(kMe, 25, {40.0f, -30.0f});
        build.Cell(kOthers + 1, 60, {58.0f, -24.0f}, 4);
        build.Virus({26.0f, -40.0f});
        build.Food({40.0f, -30.0f}, 30.0f, 60);
    }
    {
        Board& board = boards[1];
        board.Name = "split";
        Builder build(board);
        // With a radius of sqrt(mass / pi), as on the border board, two cells of 120 measure about
        // 6.2 each; 13 apart, they leave a narrow gap.
        build.Cell(kMe, 120, {0.0f, 0.0f}, 1);
        build.Cell(kMe, 120, {13.0f, 0.0f}, 1);
        build.Cell(kMe, 40, {23.0f, 6.5f}, 1);
        build.Cell(kMe, 40, {23.0f, -6.5f}, 1);
        build.Ejected(kMe, {31.0f, 0.0f}, 2);
        build.Ejected(kMe, {-9.0f, 7.0f}, 9);
        build.Food({10.0f, 0.0f}, 40.0f, 80);
    }
    {
        Board& board = boards[2];
        board.Name = "pressed-together";
        Builder build(board);
        // By the same rule the radii are about 9.8 and 8.4, together 18.1, but the centres are
        // only 17 apart, so the two cells overlap. The virus, at 15, just reaches into the own
        // cell as well.
        build.Cell(kMe, 300, {-100.0f, 50.0f}, 6);
        build.Cell(kOthers + 2, 220, {-83.0f, 50.0f}, 13);
        build.Virus({-100.0f, 35.0f});
        build.Food({-95.0f, 50.0f}, 40.0f, 60);
    }
    {
        Board& board = boards[3];
        board.Name = "against-the-border";
        Builder build(board);
        const float radius = std::sqrt(200.0f / 3.14159265f);
        // Mass 200 gives a radius of about 7.98, so the centre lies near x = 292 and the cell's
        // edge exactly on the border at 300.
        build.Cell(kMe, 200, {kRoomSize * 0.5f - radius, 120.0f}, 16);
        build.Food({270.0f, 120.0f}, 28.0f, 50);
    }
    {
        Board& board = boards[4];
        board.Name = "zoomed-out";
        // A smaller board, so that it all shows: the own cells spread over it zoom the camera out to its edges.
        board.Size = kSmallRoomSize;
        Builder build(board);
        // Ten own cells on a ring, 36 degrees apart. At 135 from the centre, with a radius near
        // 6.9, they stay inside the half side of 150.
        for (int i = 0; i < 10; ++i) {
            const float angle = 6.2831853f * static_cast<float>(i) / 10.0f;
            build.Cell(kMe, 150, Vector2(std::cos(angle), std::sin(angle)) * 135.0f, 2);
        }
        // One seeded generator feeds all the draws below, so adding or moving one changes
        // everything placed after it.
        std::mt19937 random(9);
        std::uniform_real_distribution<float> anywhere(-140.0f, 140.0f);
        std::uniform_int_distribution<int> mass(20, 600);
        std::uniform_int_distribution<int> skin(0, kSkins - 1);
        for (int i = 0; i < 30; ++i) {
            // The remainder spreads 30 cells over the twelve announced players, 101 to 112.
            build.Cell(kOthers + 1 + i % kOtherPlayers, mass(random), {anywhere(random), anywhere(random)},
                       skin(random));
        }
        for (int i = 0; i < 12; ++i) build.Virus({anywhere(random), anywhere(random)});
        for (int i = 0; i < 20; ++i)
            build.Ejected(kOthers + 1 + i % kOtherPlayers, {anywhere(random), anywhere(random)});
        build.Food({0.0f, 0.0f}, 148.0f, 600);
    }
    {
        Board& board = boards[5];
        board.Name = "skins";
        Builder build(board);
        constexpr int kColumns = 6;
        constexpr float kSpacing = 26.0f;
        // Fills three rows of six around the origin: skin 0 lands at (-65, 26) and skin 17 at (65,
        // -26). A cell of 400 is about 22.6 wide, so a spacing of 26 keeps neighbours apart.
        for (int skin = 0; skin < kSkins; ++skin) {
            const int column = skin % kColumns;
            const int row = skin / kColumns;
            build.Cell(kMe, 400,
                       {(static_cast<float>(column) - 2.5f) * kSpacing, (1.0f - static_cast<float>(row)) * kSpacing},
                       skin);
        }
    }
    return boards;
}

// Couples a real client with a renderer that needs no visible window. The scripted game decides
// what is on the board, and `DrawFrame` turns the current world into an image.
class BattlePicturesTest : public PlayFixture {
protected:
    // The renderer goes before the window and the video that it draws with, and the client before
    // the scripted game that it is connected to.
    ~BattlePicturesTest() override {
        _renderer.reset();
        _window.reset();
        _video.reset();
        _engine.reset();
        _game.reset();
    }

    /// An offscreen window at the reference size, with the pictures at the density that the game uses.
    void OpenOffscreen() {
        std::string error;
        // Each step needs the one before: video, window, renderer, then the atlas and glyphs. A
        // fatal failure leaves the function early, so the caller checks for it.
        _video = DesktopVideo::Start(true, error);
        ASSERT_TRUE(_video) << error;
        _window = Window::Open("Board", kSize, error);
        ASSERT_TRUE(_window) << error;
        _renderer = GlRenderer::Create(error);
        ASSERT_TRUE(_renderer) << error;
        Screen::Current().Report(_window->DrawableSize(), 1.0f);
        std::optional<Atlas> atlas = LoadAtlas("Sprites", 2.0f, error);
        ASSERT_TRUE(atlas) << error;
        RenderWorld::Current().SetAtlas(std::move(*atlas));
        GlyphAtlas::Current().PrebakeCommonScripts();
        TextLabelLayout::Install();
    }

    // The renderer gets the current atlas and glyphs before it draws, as both may have changed
    // since the last picture.
    Image DrawFrame() {
        const RenderWorld& world = RenderWorld::Current();
        _renderer->UseAtlas(world.GetAtlas(), world.AtlasVersion());
        _renderer->UseGlyphs(GlyphAtlas::Current());
        _renderer->Draw(world.Frame());
        return _renderer->ReadPixels(kSize.x, kSize.y);
    }

    std::unique_ptr<DesktopVideo> _video;
    std::unique_ptr<Window> _window;
    std::unique_ptr<GlRenderer> _renderer;
    std::unique_ptr<ScriptedGame> _game;
};

// Joins one room and swaps its contents for each board in turn, so a single launch serves all the
// pictures.
TEST_F(BattlePicturesTest, DrawsTheBoardsAPlayerMeets) {
    ASSERT_NO_FATAL_FAILURE(OpenOffscreen());
    // The room's opening frames: the join, the own player, the twelve others, and the end marker
    // last.
    std::vector<Frame> room{Packets::RoomJoined(1, 0, kRoomSize), Packets::PlayerConnected({.Id = kMe, .Name = "Me"})};
    for (int i = 1; i <= kOtherPlayers; ++i) {
        room.push_back(Packets::PlayerConnected(
            {.Id = kOthers + i,
             .Name = "Player " + std::to_string(i),
             .Skin = i % kSkins,
             .Color = Builder::Colours[static_cast<std::size_t>(i) % Builder::Colours.size()]}));
    }
    room.push_back(Packets::RoomJoinEnd());
    // The scripted game has to exist before the server starts, because the server list names its
    // port.
    _game = std::make_unique<ScriptedGame>(kMe, std::move(room));
    StartServer({.Bots = 0, .ListedGamePort = _game->Port()});
    Launch(true, _server->ServerListUrl());
    ASSERT_TRUE(PlayUntil([&] { return States().CurrentState().Is<BattleState>() && States().CurrentState().IsReady; }))
        << "never in play";

    // Holds the numbers on the current board; empty before the first, so the first removal names
    // nothing.
    std::vector<std::int32_t> shown;
    for (const Board& board : Boards()) {
        // The board before goes, this one comes.
        std::vector<Frame> frames = Packets::RemoveObjects(shown);
        // A second join message carries the new side length, which matters for the smaller
        // zoomed-out board.
        frames.push_back(Packets::RoomJoined(1, 0, board.Size));
        frames = Join(std::move(frames), Packets::SpawnObjects(board.Objects));
        // Queued last, so once the name is announced the objects queued ahead of it have been sent
        // too.
        frames.push_back(Packets::SendMessage(board.Name));
        _game->Queue(std::move(frames));
        ASSERT_TRUE(PlayUntilAnnounced(board.Name)) << board.Name;
        // Without this pause the picture would catch the camera still moving from the board
        // before.
        PlayFor(kSettle);
        shown.clear();
        for (const SpawnEntry& entry : board.Objects) shown.push_back(entry.ObjectId);

        const Image picture = DrawFrame();
        const std::filesystem::path file =
            std::filesystem::path(testing::TempDir()) / ("mitosa-battle-" + board.Name + ".png");
        std::string error;
        EXPECT_TRUE(SavePng(picture, file, error)) << error;
        // Something besides the background: a good share of the picture is not the colour of its corner.
        const auto pixel = [&](int x, int y) {
            // Four bytes a pixel; only the first three are compared, so a difference in alpha does
            // not count.
            const std::uint8_t* at = picture.Row(y) + x * 4;
            return std::array<int, 3>{at[0], at[1], at[2]};
        };
        // The corner stands for the background, two pixels in from the edges.
        const std::array<int, 3> corner = pixel(2, 2);
        int other = 0;
        for (int y = 0; y < kSize.y; y += 4)
            for (int x = 0; x < kSize.x; x += 4) other += pixel(x, y) != corner;
        // Sampling each fourth pixel both ways gives 320 x 180 = 57600 samples. A fiftieth of them
        // is 1152, so a little over two percent has to differ from the corner.
        EXPECT_GT(other, kSize.x * kSize.y / 16 / 50) << board.Name << ": hardly anything drawn in " << file;
    }
}

}  // namespace
}  // namespace Mitosa::App::Testing
