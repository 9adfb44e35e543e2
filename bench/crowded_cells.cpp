/*
 * Times the cell views of a full board without a server or the rest of the client. It fills a
 * fresh engine with plain pictures, a camera and views loaded from templates, each bound to a
 * record made here, then drives the engine and the views by hand. Warm-up frames run through the
 * same loop but are left out of the samples, whose median is the result.
 */
#include "crowded_cells.h"

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "battle/battle_types.h"
#include "battle/cells/camera_world_raycaster.h"
#include "battle/cells/mass_controller.h"
#include "battle/cells/player_controller.h"
#include "battle/cells/virus_controller.h"
#include "engine/render/atlas.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/render_world.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_types.h"
#include "engine/scene/template_loader.h"
#include "engine/scene/world.h"
#include "model/battle/cell_record.h"
#include "model/skins/skin_data.h"

namespace Mitosa::Bench {
namespace {

constexpr int kPlayers = 300;
constexpr int kViruses = 100;
constexpr int kMass = 700;
constexpr int kWarmUpFrames = 30;
constexpr int kFrames = 240;
constexpr float kFrame = 1.0f / 60;
constexpr float kRoom = 1400;
/// The draw order and the text sizes are refreshed four times a second.
constexpr int kSortingEveryFrames = 15;

AtlasPicture Solid(std::string name) {
    AtlasPicture picture;
    picture.Description.Name = std::move(name);
    picture.Description.Size = {64, 64};
    picture.Pixels = Image::Blank(64, 64);
    // Every byte gets the same value, so the pictures need no image files.
    for (std::uint8_t& channel : picture.Pixels.Pixels) channel = 200;
    return picture;
}

template <class View>
View& Make(std::string_view path) {
    // The template's root has to carry a View component. The world takes over the object, so the
    // returned reference lasts only as long as the world keeps it.
    TemplateResult made = TemplateLoader::Current().Load(path);
    SceneObject& object = World::Current().Add(std::move(made.Root));
    return *object.GetComponent<View>();
}

// Builds the record from a spawn packet's data. A virus matches neither branch below and gets a
// null skin. The mass is narrowed to 16 signed bits, so it must stay at or below 32767; the
// heaviest one used here is 600.
std::shared_ptr<Model::CellRecord> Record(int id, Net::BattleObjectTypeEnum type, int mass, Vector2 at, int owner) {
    Net::SpawnObjectsPacket::SpawnData spawn;
    spawn.ObjectId = id;
    spawn.Type = type;
    spawn.Mass = static_cast<std::int16_t>(mass);
    spawn.Position = at;
    spawn.OwnerId = owner;
    std::shared_ptr<const Model::ISkinData> skin;
    if (type == Net::BattleObjectTypeEnum::Blob) {
        skin = std::make_shared<Model::PlayerSkinData>(Net::PlayerSkinEnum::Default, 0, Color{0.4f, 0.9f, 0.5f, 1},
                                                       "Battle/Skins/Default");
    } else if (type == Net::BattleObjectTypeEnum::Mass) {
        skin = std::make_shared<Model::MassSkinData>(Net::MassSkinEnum::Default, Color{0.4f, 0.9f, 0.5f, 1},
                                                     "Battle/Mass");
    }
    return std::make_shared<Model::CellRecord>(spawn, "<noparse>Crowd</noparse>", std::move(skin));
}

double MeasureCrowdedCells() {
    // Declared first, so it is destroyed after the other locals of this function.
    Engine engine{EngineOptions{.VirtualClock = true}};
    Screen::Current().Report({1280, 720}, 1.0f);
    std::string error;
    std::vector<AtlasPicture> pictures;
    for (const char* name : {"Battle/Skins/Default", "Battle/Virus", "Battle/Mass"}) pictures.push_back(Solid(name));
    RenderWorld::Current().SetAtlas(*Atlas::Build(std::move(pictures), error));
    Battle::RegisterBattleTypes(SceneTypes::Current());
    SceneObject& eye = World::Current().Add(std::make_unique<SceneObject>("Camera"));
    eye.SetLocalPosition({0, 0, -10});
    Camera& camera = eye.AddComponent<Camera>();
    camera.OrthographicSize = 220;
    eye.AddComponent<Battle::CameraWorldRaycaster>();

    // The fixed seed makes the generator's sequence repeat from run to run. One draw added or
    // removed shifts the values of everything placed after it, so figures from before and after
    // such a change describe different boards.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-380, 380);
    std::uniform_real_distribution<float> y(-210, 210);
    std::uniform_real_distribution<float> jitter(-6, 6);
    std::uniform_int_distribution<int> mass(20, 600);
    // The cells lie on a loose grid, as cells on a board mostly keep apart, and some of them touch.
    const auto gridPoint = [&](int i) {
        // The 300 players fill 12 rows of 25. Before the jitter of up to 6 units, index 0 lies at
        // (-372, -198), index 26 at (-341, -162) and index 299 at (372, 198).
        constexpr int kColumns = 25;
        return Vector2(-372 + 31 * static_cast<float>(i % kColumns) + jitter(random),
                       -198 + 36 * static_cast<float>(i / kColumns) + jitter(random));
    };
    std::vector<std::shared_ptr<Model::CellRecord>> records;
    std::vector<Battle::PlayerController*> players;
    std::vector<Battle::VirusController*> viruses;
    std::vector<Battle::MassController*> masses;
    int id = 0;
    for (int i = 0; i < kPlayers; ++i) {
        auto record = Record(++id, Net::BattleObjectTypeEnum::Blob, mass(random), gridPoint(i), i % 40);
        auto& view = Make<Battle::PlayerController>("Templates/Battle/PlayerCell");
        // The players are dealt out to 40 owners in turn. The last flag is true for owner 0 alone,
        // which has the eight cells 0, 40, 80 and so on up to 280.
        view.Init(record, {kRoom, true, false, i % 40 == 0});
        // The position ranges are reused at a twentieth of their size, which gives at most 19
        // along x and 10.5 along y.
        record->SetMovement({record->ObjectId(), record->Position(), {x(random) / 20, y(random) / 20}});
        // Moved only after its last use above. The vector keeps the record alive until the
        // measurement ends.
        records.push_back(std::move(record));
        players.push_back(&view);
    }
    for (int i = 0; i < kViruses; ++i) {
        auto record = Record(++id, Net::BattleObjectTypeEnum::Virus, 150, {x(random), y(random)}, -1);
        auto& view = Make<Battle::VirusController>("Templates/Battle/Virus");
        view.Init(record, {kRoom, true, true, false});
        records.push_back(std::move(record));
        viruses.push_back(&view);
    }
    for (int i = 0; i < kMass; ++i) {
        auto record = Record(++id, Net::BattleObjectTypeEnum::Mass, 14, {x(random), y(random)}, 1);
        auto& view = Make<Battle::MassController>("Templates/Battle/Mass");
        view.Init(record, {kRoom, false, true, false});
        records.push_back(std::move(record));
        masses.push_back(&view);
    }

    std::vector<double> samples;
    // 270 frames run in all; the first 30 are not sampled, which leaves 240.
    for (int frame = 0; frame < kWarmUpFrames + kFrames; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        engine.Step(kFrame);
        // The order is part of what is measured: the engine's step, one fixed tick for each view,
        // then one ordinary tick for each, all with the same time step.
        for (auto* view : players) view->FixedTick(kFrame);
        for (auto* view : viruses) view->FixedTick(kFrame);
        for (auto* view : masses) view->FixedTick(kFrame);
        for (auto* view : players) view->Tick(kFrame);
        for (auto* view : viruses) view->Tick(kFrame);
        for (auto* view : masses) view->Tick(kFrame);
        // Of the sampled frames, 16 do this work (30, 45 and so on up to 255). That is one in
        // fifteen, so the median mostly reflects the frames without it.
        if (frame % kSortingEveryFrames == 0) {
            for (auto* view : players) view->UpdateSortingOrder();
        }
        const auto spent = std::chrono::steady_clock::now() - start;
        if (frame >= kWarmUpFrames) samples.push_back(std::chrono::duration<double, std::micro>(spent).count());
    }
    return Median(std::move(samples));
}

}  // namespace

void AddCrowdedCells(Measurements& measurements) {
    measurements.Add("crowded_cells_us", MeasureCrowdedCells);
}

}  // namespace Mitosa::Bench
