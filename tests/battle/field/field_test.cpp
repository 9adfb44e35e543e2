// The field under a small tree: its borders follow the room's size, and its background the settings and the camera.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "battle/field/field_node.h"
#include "battle/field/field_view_node.h"
#include "core/nodes/node_tree.h"
#include "core/nodes/root_updater_node.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_material.h"
#include "engine/render/atlas.h"
#include "engine/render/camera.h"
#include "engine/render/material_library.h"
#include "engine/render/render_world.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_types.h"
#include "engine/scene/world.h"
#include "model/config/game_config.h"
#include "storage/local_storage.h"
#include "storage/one_record_storage.h"
#include "storage/settings_storage.h"
#include "support/files.h"

namespace Mitosa::Battle {
namespace {

using Storage::BackgroundEnum;

// The fixture gives this layer the name that the config file uses, so a border found on layer 9
// proves the name was looked up.
constexpr int kBorderLayer = 9;

using SettingsOnly = Storage::Testing::SettingsOnlyStorage;

// A root with the field as its only child. It supplies the room, whose size moves the borders, and
// the settings, which choose the background, and hands the field node the scene object to build
// under.
class FieldRoot final : public Core::RootUpdaterNode {
public:
    FieldRoot(Model::RoomModel& room, SettingsOnly& storage, Handle<SceneObject> field)
        : _room(room), _storage(storage), _field(std::move(field)) {}
    FieldNode* Field = nullptr;

protected:
    void OnConstruct() override {
        RegisterInChildren(&_room);
        RegisterInChildren<Storage::ILocalStorage>(&_storage);
        auto field = std::make_unique<FieldNode>(_field);
        // Kept before the move, after which the local pointer is empty. The tree owns the node.
        Field = field.get();
        AddNode(std::move(field));
    }

private:
    Model::RoomModel& _room;
    SettingsOnly& _storage;
    Handle<SceneObject> _field;
    REFLECT_INJECTABLE(FieldRoot, (Core::RootUpdaterNode), (), (), ())
};

// Makes a blank picture whose 6 pixel border on each side leaves a 4 pixel middle to stretch. Only
// the name and the sizes matter to these tests, not the pixels.
AtlasPicture Picture(std::string name) {
    AtlasPicture picture;
    picture.Description.Name = std::move(name);
    picture.Description.Size = {16, 16};
    picture.Description.Border = {6, 6, 6, 6};
    picture.Pixels = Image::Blank(16, 16);
    return picture;
}

// Builds a small asset folder, an atlas and a camera, but not the tree itself. A test can
// therefore set the room or the settings first and then call Launch. The changes it makes
// afterwards show how the running field follows them.
class FieldTest : public testing::Test {
protected:
    FieldTest() {
        // The types must be known before the config's XML can be read into them.
        Model::RegisterGameConfigTypes(SceneTypes::Current());
        Layers::Current().SetName(kBorderLayer, "FieldBorder");
        // No entry for NewYear: it falls back to Mitosal.
        _assets.Write(
            "GameConfigSingleton.xml",
            R"(<GameConfigSingleton FieldBorderMaterial="Physics/Edge" FieldBorderLayerName="FieldBorder"/>)");
        _assets.Write("Physics/Edge.xml", R"(<PhysicsMaterial Friction="0"/>)");
        for (const char* name : {"Mitosal", "White"}) {
            _assets.Write(
                std::string("Config/Backgrounds/") + name + ".xml",
                std::string(R"(<BackgroundEntry Background=")") + name + R"(" Material="Materials/)" + name + R"("/>)");
            // The sprite names match the atlas pictures below, and the tiling of 0.04 by 0.05 is
            // what the drift test expects to find again.
            _assets.Write(std::string("Materials/") + name + ".xml",
                          std::string(R"(<Material shader="Tiled"><Texture name="_MainTex" sprite="Back/)") + name +
                              R"("/><Vector name="_Tiling" value="0.04 0.05"/></Material>)");
        }
        Screen::Current().Report({1280, 720}, 1.0f);
        std::vector<AtlasPicture> pictures;
        for (const char* name : {"Battle/Border", "Back/Mitosal", "Back/White"}) pictures.push_back(Picture(name));
        std::string error;
        RenderWorld::Current().SetAtlas(*Atlas::Build(std::move(pictures), error));
        auto eye = std::make_unique<SceneObject>("Camera");
        eye->SetLocalPosition({0, 0, -10});
        // The component's address stays good after the move below, because only ownership of the
        // camera object changes hands and the object stays where it is.
        _camera = &eye->AddComponent<Camera>();
        World::Current().Add(std::move(eye));
        _field = &World::Current().Add(std::make_unique<SceneObject>("Battle Field"));
    }
    // The tree goes first, while the engine, the room and the settings it refers to are still
    // alive.
    ~FieldTest() override { _root.reset(); }

    void Launch() {
        _root = Core::MakeNode<FieldRoot>(_room, _storage, _field);
        Task<> start = Core::NodeTree::InitNodes(_root.get());
        ASSERT_TRUE(start.IsCompleted());
        start.Result();
    }

    FieldNode& Field() { return *_root->Field; }
    // The view is not made by the test: the field node brings it along as a child, and it is found
    // here by its type.
    FieldViewNode& View() { return *Field().GetNodeInChildren<FieldViewNode>(); }
    MeshRenderer& Background() { return *View().Field()->GetComponent<MeshRenderer>(); }
    void Frame() { _engine.Step(0.02); }

    ::Mitosa::Testing::TempFolder _assets;
    // The folder is declared first because its path is needed to start the engine. The files
    // themselves are written later, in the constructor's body, so they can be read only after
    // that.
    Engine _engine{EngineOptions{.VirtualClock = true, .AssetsRoot = _assets.Path()}};
    Model::RoomModel _room;
    SettingsOnly _storage;
    Camera* _camera = nullptr;
    Handle<SceneObject> _field;
    Core::NodeOwner<FieldRoot> _root;
};

TEST_F(FieldTest, TheBordersLieJustInsideTheEdgesOfTheBoardAsItsSizeChanges) {
    Launch();
    // The offset is half the thickness and points outward, so the inner face lies exactly at the
    // border's own position. The left box, for example, covers the 10 units to the left of it.
    const struct {
        const char* Name;
        SceneObject* Border;
        Vector2 Size;
        Vector2 Offset;
    } borders[] = {
        {"left", Field().LeftBorder(), {10, 1400}, {-5, 0}},
        {"right", Field().RightBorder(), {10, 1400}, {5, 0}},
        {"top", Field().TopBorder(), {1400, 10}, {0, 5}},
        {"bottom", Field().BottomBorder(), {1400, 10}, {0, -5}},
    };
    for (const auto& border : borders) {
        ASSERT_NE(border.Border, nullptr) << border.Name;
        EXPECT_EQ(border.Border->Parent(), _field.Get()) << border.Name;
        EXPECT_EQ(border.Border->Layer(), kBorderLayer) << border.Name;
        const auto* collider = border.Border->GetComponent<BoxCollider>();
        ASSERT_NE(collider, nullptr) << border.Name;
        // The borders are solid, since a trigger would report contacts without stopping anything.
        EXPECT_FALSE(collider->IsTrigger);
        EXPECT_EQ(collider->Size, border.Size) << border.Name;
        EXPECT_EQ(collider->Offset, border.Offset) << border.Name;
        ASSERT_NE(collider->Material.Get(), nullptr);
        EXPECT_EQ(collider->Material->Friction, 0.0f);
    }

    // The inner faces, 2 inside the edge; an odd side is halved toward zero.
    const struct {
        int Size;
        float Inner;
    } sizes[] = {{Model::RoomModel::kDefaultSize, 48}, {1001, 498}, {300, 148}};
    // A side of 300 gives 150 - 2 = 148, and 1001 gives 500 - 2 = 498. No frame runs between the
    // change and the checks, so the borders must move within SetValue itself.
    for (const auto& size : sizes) {
        _room.Size.SetValue(size.Size);
        EXPECT_EQ(Field().LeftBorder()->LocalPosition(), Vector3(-size.Inner, 0, 0)) << size.Size;
        EXPECT_EQ(Field().RightBorder()->LocalPosition(), Vector3(size.Inner, 0, 0)) << size.Size;
        EXPECT_EQ(Field().TopBorder()->LocalPosition(), Vector3(0, size.Inner, 0)) << size.Size;
        EXPECT_EQ(Field().BottomBorder()->LocalPosition(), Vector3(0, -size.Inner, 0)) << size.Size;
    }

    // A board longer than the borders is still closed at its corners, and the line runs on the inner faces (the
    // picture's line lies 6 of its 64 pixels in from its edge, drawn 8 times its size).
    _room.Size.SetValue(3000);
    // The usual 1400 would leave gaps at this size, so the length becomes the board's side plus a
    // thickness of 10 at both ends.
    EXPECT_EQ(Field().LeftBorder()->GetComponent<BoxCollider>()->Size, Vector2(10, 3020));
    EXPECT_EQ(Field().TopBorder()->GetComponent<BoxCollider>()->Size, Vector2(3020, 10));
    const SpriteRenderer& line = *Field().BorderLine();
    // The renderer's size is in local units and has to be multiplied by the scale. The inner faces
    // are 2 * 1498 = 2996 apart, and the line's inset adds 1.5, which makes 2997.5.
    EXPECT_NEAR(line.Size.x * line.Owner().LocalScale().x, 2996.0f + 2.0f * 8.0f * 6.0f / 64.0f, 0.01f);
}

TEST_F(FieldTest, TheBackgroundShowsTheStoredChoiceAndMitosalForOneWithNoEntry) {
    // Stored before Launch, so this checks that the first choice is read at the start and not only
    // when it changes.
    _storage.Settings.Background.SetValue(BackgroundEnum::White);
    Launch();
    SceneObject* quad = View().Field();
    ASSERT_NE(quad, nullptr);
    // The cast brings both sides to the same pointer type, so the comparison holds even if the
    // interface part lies at another address within the view.
    EXPECT_EQ(Field().Resolve<IFieldView>(), static_cast<IFieldView*>(&View()));
    EXPECT_TRUE(quad->ActiveInHierarchy());
    EXPECT_EQ(quad->Parent(), _field.Get());
    EXPECT_EQ(quad->LocalScale(), Vector3(5200));
    // The camera looks from z = -10, so a z of 2 puts the background behind what lies at 0.
    EXPECT_EQ(quad->LocalPosition().z, 2.0f);
    // Comparing with a second Load works because the library hands out the same shared material
    // for the same name.
    EXPECT_EQ(Background().SharedMaterial, MaterialLibrary::Current().Load("Materials/White"));
    EXPECT_TRUE(Background().Enabled());

    _storage.Settings.Background.SetValue(BackgroundEnum::NewYear);
    EXPECT_EQ(Background().SharedMaterial, MaterialLibrary::Current().Load("Materials/Mitosal"));
    // A number outside the enum, as a damaged setting might hold, takes the same fallback as a
    // known value with no entry.
    _storage.Settings.Background.SetValue(static_cast<BackgroundEnum>(77));
    EXPECT_EQ(Background().SharedMaterial, MaterialLibrary::Current().Load("Materials/Mitosal"));

    Task<> off = Core::NodeTree::SetActiveAsync(&View(), false);
    ASSERT_TRUE(off.IsCompleted());
    // The view switches off its quad along with itself, so no background stays behind without a
    // node to move it.
    EXPECT_FALSE(quad->ActiveSelf());
}

TEST_F(FieldTest, TheBackgroundAndItsPatternDriftAtATwentyFifthOfTheCamera) {
    Launch();
    _camera->Owner().SetLocalPosition({250, -500, -10});
    // The background follows the camera in the frame update, so nothing moves until one has run.
    Frame();
    // A twenty-fifth of (250, -500) is (10, -20). The depth of 2 is not touched by the camera's
    // own z.
    EXPECT_EQ(View().Field()->WorldPosition(), Vector3(10, -20, 2));
    MaterialPropertyBlock block;
    // The shift is read from the renderer's property block, which changes only this renderer and
    // leaves the shared material as it was loaded.
    Background().GetPropertyBlock(block);
    const std::optional<Vector4> tiling = block.AsVector(MaterialPropertyNames::Tiling);
    ASSERT_TRUE(tiling);
    // The first two numbers are the material's scale, the last two the quad's x and y. Writing
    // only the shift would lose the scale, since the block's vector replaces the material's as a
    // whole.
    EXPECT_EQ(*tiling, Vector4(0.04f, 0.05f, 10, -20)) << "the material's tiling, from the quad's place";
}

}  // namespace
}  // namespace Mitosa::Battle
