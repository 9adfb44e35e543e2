// Cell views built from the game's own templates, over a small atlas with the pictures they name, with a camera
// that shows the middle of the board.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/battle_types.h"
#include "battle/cells/camera_world_raycaster.h"
#include "battle/cells/mass_controller.h"
#include "battle/cells/player_controller.h"
#include "battle/cells/virus_controller.h"
#include "engine/base/random.h"
#include "engine/base/services.h"
#include "engine/render/render_fixture.h"
#include "engine/scene/scene_types.h"
#include "engine/scene/template_loader.h"
#include "model/battle/cell_record.h"
#include "model/skins/skin_data.h"

namespace Mitosa::Battle::Testing {

using Model::CellRecord;
using Net::BattleObjectTypeEnum;

/// The colour a plain cell's owner has in these tests.
inline constexpr Color kOwnerColour{0.36f, 0.89f, 0.49f, 1.0f};
// The side of a square board centred on the origin, so coordinates run from -500 to 500.
inline constexpr float kRoom = 1000.0f;

// Describes one cell for Record. Tests name only the fields they care about with designated
// initialisers, which must follow the order of declaration here, so reordering the fields breaks
// those calls.
struct Spawned {
    std::int32_t Id = 1;
    BattleObjectTypeEnum Type = BattleObjectTypeEnum::Blob;
    std::int16_t Mass = 100;
    Vector2 Position{0.0f, 0.0f};
    std::int32_t Owner = 7;
    Vector2 Inertia{0.0f, 0.0f};
    std::string Nick = "Nucleus";
    Net::PlayerSkinEnum Skin = Net::PlayerSkinEnum::Default;
};

class CellTest : public Mitosa::Testing::RenderTest {
protected:
    // Prepares what a view needs before any is made: pictures, a seeded random source, the
    // component types the templates name, and a camera.
    CellTest() {
        std::vector<AtlasPicture> pictures;
        // The atlas holds nothing but these pictures, so a test that uses another skin must add it
        // here. Plasticine is the only skin given an overlay.
        for (const char* name : {"Battle/Skins/Default", "Battle/Skins/Plasticine", "Battle/Skins/Plasticine_Overlay",
                                 "Battle/Skins/Saw", "Battle/Virus", "Battle/Mass", "Battle/Emoticons/Heart"}) {
            pictures.push_back(Mitosa::Testing::SolidPicture(name, 32, 32));
        }
        std::string error;
        RenderWorld::Current().SetAtlas(*Atlas::Build(std::move(pictures), error));
        // A fixed seed makes whatever draws on this source repeat from run to run.
        Services::Get<Random>().Seed(11);
        RegisterBattleTypes(SceneTypes::Current());
        _camera = &MakeCamera(20.0f);
        // This camera carries no CameraWorldRaycaster component, so the shared readings are filled
        // by hand. Otherwise the view would be empty and the thresholds would stay at one.
        CameraWorldRaycaster::Refresh(*_camera);
    }

    // Turns the description into the record a view reads. The skin depends on the type: a blob
    // gets a player skin whose picture name is built from the enum name, mass gets the default
    // mass skin, and a virus gets none, so its skin pointer is null.
    static std::shared_ptr<CellRecord> Record(const Spawned& cell) {
        Net::SpawnObjectsPacket::SpawnData spawn;
        spawn.ObjectId = cell.Id;
        spawn.Type = cell.Type;
        spawn.Mass = cell.Mass;
        spawn.Position = cell.Position;
        spawn.OwnerId = cell.Owner;
        spawn.Inertia = cell.Inertia;
        std::shared_ptr<const Model::ISkinData> skin;
        if (cell.Type == BattleObjectTypeEnum::Blob) {
            const std::string name = "Battle/Skins/" + std::string(EnumName(cell.Skin));
            skin = std::make_shared<Model::PlayerSkinData>(cell.Skin, 0, kOwnerColour, name);
        } else if (cell.Type == BattleObjectTypeEnum::Mass) {
            skin = std::make_shared<Model::MassSkinData>(Net::MassSkinEnum::Default, kOwnerColour, "Battle/Mass");
        }
        return std::make_shared<CellRecord>(spawn, cell.Nick, std::move(skin));
    }

    /// A view made from its template and placed in the scene, as the board's pools make them.
    template <class View>
    View& Make(std::string_view path) {
        TemplateResult made = TemplateLoader::Current().Load(path);
        EXPECT_TRUE(made.Root) << (made.Error ? made.Error->ToString() : std::string(path));
        // The world takes ownership of the object, and the returned reference points at the
        // component on the template's root.
        SceneObject& object = World::Current().Add(std::move(made.Root));
        return *object.GetComponent<View>();
    }

    // Init runs once the view is already in the scene. The settings are positional: the room size,
    // then three flags, the last of which is false in the test of another player's hidden mass.
    PlayerController& Player(const Spawned& cell, CellSettings settings = {kRoom, true, false, true}) {
        PlayerController& view = Make<PlayerController>("Templates/Battle/PlayerCell");
        view.Init(Record(cell), settings);
        return view;
    }

    Camera* _camera = nullptr;
};

}  // namespace Mitosa::Battle::Testing
