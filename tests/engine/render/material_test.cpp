/*
 * Follows material values from where they are set, in code, in an XML asset or in a renderer's
 * property block, to the batches and vertices a frame makes of them. Renderers hold materials by
 * shared pointer, so a change to one reaches its users with the next Frame, while an instantiated
 * copy goes its own way. Batches refer to materials by index into the list's table, and neighbours
 * join when the resulting draw materials are equal. The last test adds render textures, which
 * cameras and materials refer to by id.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/material.h"
#include "engine/render/material_library.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_fixture.h"
#include "engine/render/render_texture.h"
#include "engine/render/render_types.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/resources.h"
#include "engine/scene/template_loader.h"
#include "support/log_watch.h"

namespace Mitosa {
namespace {

class MaterialTest : public Testing::RenderTest {
protected:
    // The order fixes the drawing sequence, so a test can tell which sprites are neighbours.
    // Sprites left at 0 fall back on their depth.
    SpriteRenderer& MakeSprite(Vector3 at, int order = 0) {
        SpriteRenderer& sprite = Place(at, "Sprite").AddComponent<SpriteRenderer>();
        sprite.SetSprite("Cell");
        sprite.SortingOrder = order;
        return sprite;
    }

    /// The shader programs of the batches of the first view, in drawing order.
    std::vector<ShaderKind> Programs() const {
        std::vector<ShaderKind> programs;
        // A batch stores an index into the Materials table, not the program itself, so the lookup
        // has to use the same frame's list.
        for (const DrawBatch& batch : Drawn().Batches) programs.push_back(Drawn().Materials[batch.Material].Program);
        return programs;
    }
};

TEST_F(MaterialTest, NamesNumberTheSameEachTimeAndCopiesChangeApart) {
    const int color = Material::PropertyToId("_Color");
    const int glow = Material::PropertyToId("_Glow");
    // The name and the constant lead to one id, so a value set by name can be read through
    // MaterialPropertyNames, as happens with the amount below.
    EXPECT_EQ(color, MaterialPropertyNames::Color);
    EXPECT_EQ(Material::PropertyToId("_Glow"), glow);
    EXPECT_NE(glow, color);

    auto shared = std::make_shared<Material>(ShaderKind::Grayscale, "Grey");
    shared->SetFloat("_Amount", 0.5f);
    shared->SetInt(glow, 3);
    const MaterialRef copy = shared->Instantiate();
    copy->SetFloat("_Amount", 1.0f);
    EXPECT_EQ(copy->Name(), "Grey (Instance)");
    EXPECT_EQ(copy->Shader(), ShaderKind::Grayscale);
    EXPECT_FLOAT_EQ(shared->GetFloat(MaterialPropertyNames::Amount), 0.5f) << "the copy changes alone";
    EXPECT_FLOAT_EQ(copy->GetFloat(MaterialPropertyNames::Amount), 1.0f);
    EXPECT_EQ(copy->GetInt(glow), 3);
    EXPECT_FLOAT_EQ(copy->GetFloat(glow), 3.0f) << "an int reads as a float too";
    // Asking for an id gives the name a number but sets nothing in a material, so the property is
    // still absent.
    EXPECT_FALSE(copy->HasProperty(Material::PropertyToId("_Missing")));
    // A property holds one value of one kind. Setting a colour replaces the int 3, and reading it
    // as an int then falls back to 0.
    copy->SetColor(glow, Color{1, 0, 0, 1});
    EXPECT_EQ(copy->GetInt(glow), 0) << "the last set decides the kind";
}

TEST_F(MaterialTest, NeighboursWhoseMaterialsComeOutEqualShareADrawCall) {
    MakeCamera();
    auto cells = std::make_shared<Material>(ShaderKind::Sprite, "Cells");
    auto grey = std::make_shared<Material>(ShaderKind::Grayscale, "Grey");
    // Sprites with no material, with a sprite material, and with property blocks that only colour and re-picture
    // them all read the atlas through the sprite program.
    MakeSprite({-4, 0, 0}, 0);
    MakeSprite({-3, 0, 0}, 1).SharedMaterial = cells;
    MeshRenderer& mesh = Place({-2, 0, 0}).AddComponent<MeshRenderer>();
    mesh.SortingOrder = 2;
    mesh.SharedMaterial = cells;
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color{1, 0, 0, 1});
    block.SetTexture("_MainTex", MaterialTexture{RenderWorld::Current().GetAtlas().Find("Pellet")->Uv, 0});
    mesh.SetPropertyBlock(block);
    // Two greys with the same amount join; a third with its own amount, then a plain sprite, do not.
    MakeSprite({-1, 0, 0}, 3).SharedMaterial = grey;
    // The copy is a different object with the same values, so this pair shows that materials are
    // compared by content and not by pointer.
    MakeSprite({0, 0, 0}, 4).SharedMaterial = grey->Instantiate();
    SpriteRenderer& own = MakeSprite({1, 0, 0}, 5);
    own.SharedMaterial = grey;
    MaterialPropertyBlock half;
    half.SetFloat("_Amount", 0.5f);
    // The block overrides the material for this one renderer. Its amount of 0.5 differs from the
    // default of 1, so it needs a batch of its own.
    own.SetPropertyBlock(half);
    MakeSprite({2, 0, 0}, 6);
    Frame();

    EXPECT_EQ(Programs(),
              (std::vector{ShaderKind::Sprite, ShaderKind::Grayscale, ShaderKind::Grayscale, ShaderKind::Sprite}));
    // Orders 0, 1 and 2 form the first run. The mesh was given no shape and draws as a quad, two
    // triangles of three indices.
    EXPECT_EQ(Drawn().Batches[0].IndexCount, 6u + 6u + 3u * 2) << "two sprites and the quad mesh";
    EXPECT_FLOAT_EQ(Drawn().Materials[Drawn().Batches[2].Material].Parameters[0].x, 0.5f);
    EXPECT_FLOAT_EQ(Drawn().Materials[Drawn().Batches[1].Material].Parameters[0].x, 1.0f) << "the shader's default";

    // The block's colour and picture went into the mesh's vertices.
    const Rect pellet = RenderWorld::Current().GetAtlas().Find("Pellet")->Uv;
    // The two sprites before the mesh wrote vertices 0 to 7, so 8 is the mesh's first.
    const Vertex& corner = Drawn().Vertices[8];
    EXPECT_EQ(corner.Tint, (Color32{255, 0, 0, 255}));
    EXPECT_TRUE(corner.Uv.x >= pellet.X && corner.Uv.x <= pellet.Max().x && corner.Uv.y >= pellet.Y &&
                corner.Uv.y <= pellet.Max().y);

    MaterialPropertyBlock read;
    mesh.GetPropertyBlock(read);
    EXPECT_EQ(read, block);
    // An empty block counts as having none, so this is how a renderer goes back to its material's
    // own values.
    mesh.SetPropertyBlock({});
    EXPECT_FALSE(mesh.HasPropertyBlock());

    // Changing a shared material reaches every renderer that has it, in the next frame.
    grey->SetFloat("_Amount", 0.5f);
    Frame();
    // The run of greys breaks in three: the shared one at 0.5, its copy at 1, and the one whose
    // block says 0.5. The two with 0.5 are equal, but the copy stands between them and drawing
    // order comes first.
    ASSERT_EQ(Drawn().Batches.size(), 5u) << "the shared grey changed, its copy did not";
    EXPECT_FLOAT_EQ(Drawn().Materials[Drawn().Batches[1].Material].Parameters[0].x, 0.5f);
    EXPECT_FLOAT_EQ(Drawn().Materials[Drawn().Batches[2].Material].Parameters[0].x, 1.0f);
}

TEST_F(MaterialTest, AssetsAreReadWithTheirPlaceOfEveryMistake) {
    // The error is filled in when parsing fails. The message after the check below is built just
    // in that case.
    AssetError error;
    const MaterialRef tiled = MaterialLibrary::Parse(R"(<Material shader="Tiled">
  <Texture name="_MainTex" sprite="Pellet"/>
  <Vector name="_Tiling" value="0.05 0.1"/>
  <Color name="_Color" value="#2C5468"/>
  <Int name="_Mode" value="2"/>
</Material>)",
                                                     "Dots.xml", "Dots", error);
    ASSERT_TRUE(tiled) << error.ToString();
    EXPECT_EQ(tiled->Shader(), ShaderKind::Tiled);
    EXPECT_EQ(tiled->GetColor(MaterialPropertyNames::Color), Color::FromHex("#2C5468"));
    EXPECT_EQ(tiled->GetInt(Material::PropertyToId("_Mode")), 2);
    // Null means no property block, so the result shows the material's own values.
    const DrawMaterial drawn = tiled->ToDraw(nullptr);
    const Rect pellet = RenderWorld::Current().GetAtlas().Find("Pellet")->Uv;
    EXPECT_EQ(drawn.Program, ShaderKind::Tiled);
    // The tiled program needs the picture's rectangle in the atlas to repeat within it, so that
    // goes into the first parameter and the tiling into the second, with the unused half zero.
    EXPECT_EQ(drawn.Parameters[0], Vector4(pellet.X, pellet.Y, pellet.Width, pellet.Height));
    EXPECT_EQ(drawn.Parameters[1], Vector4(0.05f, 0.1f, 0, 0));

    struct Broken {
        const char* Text;
        int Line;
        const char* Says;
    };
    for (const Broken& broken : {
             Broken{"<Material shader=\"Shiny\"/>", 1, "unknown shader Shiny"},
             Broken{"<Material>\n  <Float name=\"_Amount\" value=\"lots\"/>\n</Material>", 2, "bad value"},
             Broken{"<Material>\n\n  <Texture name=\"_MainTex\" sprite=\"Nope\"/>\n</Material>", 3, "no sprite"},
             Broken{"<Material>\n  <Float value=\"1\"/>\n</Material>", 2, "needs a name"},
             Broken{"<Material>\n  <Matrix name=\"_M\"/>\n</Material>", 2, "unknown parameter kind"},
             Broken{"<Shader/>", 1, "root must be"},
             Broken{"<Material", 1, "bad XML"},
         }) {
        // A new error for each case keeps an earlier line or message from passing for this one's.
        AssetError failure;
        EXPECT_FALSE(MaterialLibrary::Parse(broken.Text, "Bad.xml", "Bad", failure)) << broken.Text;
        EXPECT_EQ(failure.Line, broken.Line) << broken.Text;
        // Matching a fragment leaves the rest of the message free to change.
        EXPECT_NE(failure.Message.find(broken.Says), std::string::npos) << failure.Message;
    }
}

TEST_F(MaterialTest, TemplatesNameMaterialAssetsThatRenderersShare) {
    const std::filesystem::path root = std::filesystem::path(testing::TempDir()) / "material_assets";
    std::filesystem::create_directories(root / "Materials");
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the loader opens it.
    std::ofstream(root / "Materials" / "Glow.xml") << R"(<Material shader="Additive">
  <Color name="_Color" value="#38C6F4"/>
</Material>)";
    // Asset names in templates are resolved below this root and without the extension, so it has
    // to be set before the template is built.
    Resources::Current().SetRoot(root);
    RegisterRenderTypes();

    TemplateResult result = TemplateLoader::Current().Build(R"(<Object name="Sparks">
  <SpriteRenderer SharedMaterial="Materials/Glow"/>
  <Object name="More"><MeshRenderer SharedMaterial="Materials/Glow"/></Object>
</Object>)",
                                                            "Sparks.xml");
    ASSERT_TRUE(result.Root) << result.Error->ToString();
    // This is a reference into a component, which lives as long as the result keeps its root. The
    // objects are never added to the world.
    const MaterialRef& glow = result.Root->GetComponent<SpriteRenderer>()->SharedMaterial;
    ASSERT_TRUE(glow);
    EXPECT_EQ(glow->Name(), "Glow");
    // Comparing the pointers proves that both renderers hold one material, where equal values
    // would also fit two separate reads.
    EXPECT_EQ(glow, result.Root->Child(0)->GetComponent<MeshRenderer>()->SharedMaterial) << "read once, shared";
    EXPECT_EQ(glow->ToDraw(nullptr).Blend, BlendMode::Additive);

    Testing::ExpectLog("No material asset at \"Materials/Nope\"");
    TemplateResult missing = TemplateLoader::Current().Build(R"(<Object name="Sparks">
  <SpriteRenderer
     SharedMaterial="Materials/Nope"/>
</Object>)",
                                                             "Sparks.xml");
    EXPECT_FALSE(missing.Root);
    ASSERT_TRUE(missing.Error);
    EXPECT_EQ(missing.Error->Line, 3);
}

TEST_F(MaterialTest, CamerasDrawIntoRenderTexturesFirstAndForgetThemWhenDestroyed) {
    Camera& screen = MakeCamera();
    // By depth alone the screen's camera, at -5, would come before the one at 3. The expected
    // order of views shows that the target is looked at first.
    screen.Depth = -5;
    auto texture = std::make_unique<RenderTexture>(256, 128);
    Camera& offscreen = MakeCamera(2.0f, {100, 0});
    offscreen.Depth = 3;
    // The camera keeps just the id, so it doesn't extend the texture's life and may outlast it.
    offscreen.TargetTexture = texture->Id();
    offscreen.Background = Color::Clear();
    MakeSprite({100, 0, 0});
    MakeSprite({0, 0, 0});
    Frame();

    ASSERT_EQ(Drawn().Views.size(), 2u);
    EXPECT_EQ(Drawn().Views[0].Target, texture->Id()) << "a texture is drawn before the screen reads it";
    EXPECT_EQ(Drawn().Views[0].Width, 256);
    EXPECT_EQ(Drawn().Views[0].Height, 128);
    // Target 0 is the screen, so a render texture must not get 0 as its id.
    EXPECT_EQ(Drawn().Views[1].Target, 0u);
    ASSERT_EQ(Drawn().Targets.size(), 1u);
    EXPECT_EQ(Drawn().Targets[0].Width, 256);
    // 256 / 128 is 2, whatever the size of the screen.
    EXPECT_FLOAT_EQ(offscreen.Aspect(), 2.0f) << "its pixels are the texture's";

    // A sprite whose material reads the texture shows all of it, in a run of its own.
    auto shows = std::make_shared<Material>();
    shows->SetTexture(MaterialPropertyNames::MainTex, texture->AsTexture());
    MakeSprite({3, 0, 0}).SharedMaterial = shows;
    Frame();
    // One batch belongs to the texture's view. The screen's view has two, because the sprite at 0
    // reads the atlas and the new one reads the render texture.
    ASSERT_EQ(Drawn().Batches.size(), 3u);
    EXPECT_EQ(Drawn().Materials[Drawn().Batches[2].Material].Texture, texture->Id());
    // The way goes through the index buffer, since a batch records where its indices start and not
    // its vertices. A corner at 0 or 1 means the picture's atlas rectangle was replaced by the
    // whole texture.
    const Vertex& corner = Drawn().Vertices[Drawn().Indices[Drawn().Batches[2].FirstIndex]];
    EXPECT_TRUE(corner.Uv.x == 0.0f || corner.Uv.x == 1.0f);
    EXPECT_TRUE(corner.Uv.y == 0.0f || corner.Uv.y == 1.0f);
    EXPECT_EQ(RenderTexture::Find(texture->Id()), texture.get());

    // The id is saved first, as the pointer is null after the reset.
    const RenderTextureId gone = texture->Id();
    texture.reset();
    Frame();
    EXPECT_EQ(RenderTexture::Find(gone), nullptr);
    EXPECT_TRUE(Drawn().Targets.empty());
    ASSERT_EQ(Drawn().Views.size(), 1u) << "a camera whose texture is gone draws nowhere";
    // The sprite stands at the centre of the old camera's view, so the missing target alone makes
    // the answer false.
    EXPECT_FALSE(Place({100, 0, 0}).AddComponent<SpriteRenderer>().IsSeenBy(offscreen));
    EXPECT_EQ(Drawn().Views[0].Target, 0u);

    // Sides are brought into range instead of refused: 0 becomes 1 and 99999 becomes kMaxSide.
    RenderTexture next(0, 99999);
    EXPECT_NE(next.Id(), gone) << "an id is never handed out twice";
    EXPECT_EQ(next.Width(), 1);
    EXPECT_EQ(next.Height(), RenderTexture::kMaxSide);
}

}  // namespace
}  // namespace Mitosa
