// The three kinds of view: the texts and skins of player cells, viruses growing in, ejected mass gliding to a stop,
// the cell renderer and the camera's size thresholds.
#include <gtest/gtest.h>

#include <vector>

#include "battle/cells/cell_fixture.h"
#include "engine/render/sprite_renderer.h"

namespace Mitosa::Battle::Testing {
namespace {

class CellKindsTest : public CellTest {
protected:
    // A missing label counts as hidden, just like one whose object is switched off.
    static bool Shown(const TextRenderer* label) { return label && label->Owner().ActiveSelf(); }
};

TEST_F(CellKindsTest, AnOwnCellShowsItsNameAndMassAndLosesBothWhenItsOwnerLeaves) {
    PlayerController& view = Player({.Mass = 100, .Nick = "Nucleus"});
    // The labels are decided here, by comparing the radius with the camera's thresholds, so tests
    // call it before looking at them.
    view.UpdateSortingOrder();
    ASSERT_TRUE(Shown(view.GetNickText()));
    EXPECT_EQ(view.GetNickText()->Text, "Nucleus");
    ASSERT_TRUE(Shown(view.GetMassText()));
    EXPECT_EQ(view.GetMassText()->Text, "100");
    // Neither a tick nor UpdateSortingOrder follows, so the new text has to come from the record's
    // own change. The same holds for the owner leaving below.
    view.Record()->SetMass({1, 552});
    EXPECT_EQ(view.GetMassText()->Text, "552");

    view.Record()->OwnerDisconnected();
    EXPECT_FALSE(Shown(view.GetNickText()));
    EXPECT_FALSE(Shown(view.GetMassText()));
    EXPECT_EQ(view.GetNickText()->Text, "");
}

TEST_F(CellKindsTest, AnotherPlayersMassStaysHiddenWithoutTheBoostHoweverLarge) {
    // 30000 is close to the top of the 16-bit mass, 32767, so a cell too small to label cannot be
    // the reason. The visible name confirms that.
    PlayerController& view = Player({.Mass = 30000, .Owner = 8}, {kRoom, true, false, false});
    view.UpdateSortingOrder();
    EXPECT_TRUE(Shown(view.GetNickText()));
    EXPECT_FALSE(Shown(view.GetMassText()));
}

TEST_F(CellKindsTest, TheTextsNeedARadiusAboveTheirThresholds) {
    PlayerController& view = Player({});
    // A writable reference to the shared readings. No frame runs in this test, so nothing replaces
    // the thresholds set here by hand.
    CameraWorldRaycaster::View& readings = CameraWorldRaycaster::Current();
    readings.MinNickVisibleRadius = view.Radius();
    readings.MinMassVisibleRadius = view.Radius() * 0.5f;
    view.UpdateSortingOrder();
    EXPECT_FALSE(Shown(view.GetNickText())) << "a radius equal to the threshold shows no name";
    EXPECT_TRUE(Shown(view.GetMassText()));
    // One per cent under the radius is enough, which together with the equal case above pins the
    // comparison as strictly greater.
    readings.MinNickVisibleRadius = view.Radius() * 0.99f;
    readings.MinMassVisibleRadius = view.Radius() * 2;
    view.UpdateSortingOrder();
    EXPECT_TRUE(Shown(view.GetNickText()));
    EXPECT_FALSE(Shown(view.GetMassText()));
}

TEST_F(CellKindsTest, ASkinOfTwoLayersTintsItsBodyAndDrawsItsPatternOver) {
    struct Case {
        Net::PlayerSkinEnum Skin;
        Color Body;
        bool Pattern;
    };
    // Default and Saw are single pictures, one tinted with the owner's colour and one left white.
    // Plasticine splits the two: the body takes the tint and the overlay above it stays white.
    for (const Case& test : {Case{Net::PlayerSkinEnum::Default, kOwnerColour, false},
                             Case{Net::PlayerSkinEnum::Saw, Color::White(), false},
                             Case{Net::PlayerSkinEnum::Plasticine, kOwnerColour, true}}) {
        PlayerController& view = Player({.Skin = test.Skin});
        const CellRenderer& body = *view.GetCellRenderer();
        EXPECT_EQ(body.Texture(), "Battle/Skins/" + EnumName(test.Skin));
        EXPECT_EQ(body.GetRenderer()->DrawTint(), test.Body) << EnumName(test.Skin);
        const CellRenderer& overlay = *view.GetOverlay();
        EXPECT_EQ(overlay.Owner().ActiveSelf(), test.Pattern) << EnumName(test.Skin);
        if (test.Pattern) {
            EXPECT_EQ(overlay.Texture(), "Battle/Skins/Plasticine_Overlay");
            EXPECT_EQ(overlay.GetRenderer()->DrawTint(), Color::White());
        }
    }
}

TEST_F(CellKindsTest, TheCellRendererLeavesTheRendererAloneForTheSameLook) {
    PlayerController& view = Player({});
    CellRenderer& cell = *view.GetCellRenderer();
    Renderer& renderer = *cell.GetRenderer();
    // This block is written to the renderer behind the cell's back. If the cell set its look again
    // it would replace the block, so finding the marker intact shows that the renderer was not
    // touched.
    MaterialPropertyBlock marker;
    marker.SetFloat("_Amount", 3);
    renderer.SetPropertyBlock(marker);
    const auto unchanged = [&renderer, &marker] {
        MaterialPropertyBlock now;
        renderer.GetPropertyBlock(now);
        return now == marker;
    };

    cell.SetTexture(cell.Texture());
    Color nearly = cell.GetColor();
    // A difference of 5e-6 counts as the same colour and writes nothing, while the 0.1 added next
    // is a real change. An exact comparison in SetColor would fail the first check.
    nearly.R += 5e-6f;
    cell.SetColor(nearly);
    EXPECT_TRUE(unchanged());
    nearly.R += 0.1f;
    cell.SetColor(nearly);
    EXPECT_FALSE(unchanged());
    EXPECT_EQ(renderer.MaterialColor(Material::PropertyToId("_Color")), nearly);
    cell.SetTexture("Battle/Virus");
    EXPECT_EQ(renderer.MainPicture(), RenderWorld::Current().GetAtlas().Find("Battle/Virus")->Uv);
}

TEST_F(CellKindsTest, AVirusGrowsInFromNothing) {
    VirusController& virus = Make<VirusController>("Templates/Battle/Virus");
    virus.Init(Record({.Type = BattleObjectTypeEnum::Virus, .Mass = 200, .Owner = -1}), {kRoom, true, true, false});
    SceneObject& body = virus.GetRenderer()->Owner();
    // The scale is zero straight after Init, before any tick, so the virus does not flash at full
    // size.
    EXPECT_EQ(body.LocalScale(), Vector3(0.0f));
    EXPECT_EQ(virus.GetCellRenderer()->Texture(), "Battle/Virus");
    virus.Tick(0.1f);
    const float early = body.LocalScale().x;
    EXPECT_GT(early, 0.0f);
    // Another 3 s of ticks let the growth finish. The body then measures the diameter plus 3 per
    // cent: a radius of 10 would give 20.6.
    for (int frame = 0; frame < 60; ++frame) virus.Tick(0.05f);
    EXPECT_NEAR(body.LocalScale().x, 2 * virus.Radius() * 1.03f, 1e-3f);
    int returned = 0;
    virus.OnDestroyed = [&returned](VirusController&) { ++returned; };
    virus.DestroyImmediate();
    EXPECT_EQ(returned, 1);
}

TEST_F(CellKindsTest, EjectedMassGlidesToAStopAndKeepsToTheBoard) {
    MassController& mass = Make<MassController>("Templates/Battle/Mass");
    const float room = 100;
    // Starts near the right edge with inertia mostly toward it. The centre may go no farther than
    // 50 minus the radius, so the mass meets that limit within the 0.4 s of the first loop.
    mass.Init(Record({.Type = BattleObjectTypeEnum::Mass, .Mass = 10, .Position = {46, 0}, .Inertia = {20, 5}}),
              {room, false, true, false});
    EXPECT_EQ(mass.GetSpriteRenderer()->Tint, kOwnerColour);
    EXPECT_EQ(mass.GetSpriteRenderer()->GetSprite()->Name, "Battle/Mass");
    EXPECT_LT(mass.ViewPosition().z, 0.01f) << "heavier mass lies nearer";
    const float high = room / 2 - mass.Radius();
    for (int step = 0; step < 20; ++step) {
        mass.FixedTick(0.02f);
        mass.Tick(0.02f);
    }
    EXPECT_FLOAT_EQ(mass.ViewPosition().x, high);
    // Both the current and the initial inertia lose their x part at the edge, and each keeps the
    // other axis out of it: y goes on gliding until the mass stops by itself.
    EXPECT_EQ(mass.Inertia().x, 0.0f);
    EXPECT_EQ(mass.InitialInertia().x, 0.0f);
    EXPECT_GT(mass.Inertia().y, 0.0f) << "the motion along the edge goes on";
    const float y = mass.ViewPosition().y;
    for (int step = 0; step < 50; ++step) {
        mass.FixedTick(0.02f);
        mass.Tick(0.02f);
    }
    EXPECT_TRUE(mass.Stopped());
    EXPECT_GT(mass.ViewPosition().y, y);

    std::vector<MassController*> returned;
    mass.OnDestroyed = [&returned](MassController& view) { returned.push_back(&view); };
    // The camera shows 20 * 1280 / 720 = 35.6 units to each side, and the mass lies near x = 50 at
    // the board's edge, so it is out of view and skips the animation.
    mass.DestroyAnimated();
    EXPECT_EQ(returned.size(), 1u) << "off screen it ends at once";
    // The handler is emptied once it has run, so whoever reuses a view must register again.
    EXPECT_FALSE(mass.OnDestroyed) << "each registration runs once";
}

TEST_F(CellKindsTest, TheCameraSetsTheSizeThresholdsFromTheWidthItShows) {
    SceneObject& eye = _camera->Owner();
    eye.AddComponent<CameraWorldRaycaster>();
    Frame();
    const CameraWorldRaycaster::View& readings = CameraWorldRaycaster::Current();
    // Twice the orthographic size times the aspect ratio: 71.11 units. The thresholds follow as
    // 0.837 for names, 1.255 for masses and 0.920 for deformation.
    const float width = 2 * 20.0f * 1280 / 720;
    EXPECT_NEAR(readings.TopRight.x - readings.BottomLeft.x, width, 1e-3f);
    EXPECT_NEAR(readings.MinNickVisibleRadius, width / 85, 1e-5f);
    EXPECT_NEAR(readings.MinMassVisibleRadius, 1.5f * width / 85, 1e-5f);
    EXPECT_NEAR(readings.MinDeformationRadius, 1.1f * width / 85, 1e-5f);
    // The half width is 35.56. A circle of radius 1 at 36.06 reaches in to 35.06 and overlaps,
    // while one at 36.56 only touches the edge.
    EXPECT_TRUE(CameraWorldRaycaster::IsVisible(width / 2 + 0.5f, 0, 1));
    EXPECT_FALSE(CameraWorldRaycaster::IsVisible(width / 2 + 1, 0, 1)) << "touching the edge is not overlapping";
    EXPECT_TRUE(CameraWorldRaycaster::IsFoodVisible({0, 0}));

    // Five times the first size, so half the new width is 2.5 times the old full width. The
    // reference taken above shows the new readings after the next frame.
    _camera->OrthographicSize = 100;
    eye.SetLocalPosition({500, 0, -10});
    Frame();
    EXPECT_NEAR(readings.BottomLeft.x, 500 - width * 2.5f, 1e-2f);
    // The point is the very middle of the view, so only the zoom can make the answer false.
    EXPECT_FALSE(CameraWorldRaycaster::IsFoodVisible({500, 0})) << "zoomed out this far pellets are not animated";
}

// Uses a bare engine instead of CellTest, whose constructor already refreshes the readings. With
// both corners at the origin the view has no area, so not even a pellet at (0, 0) counts as
// visible.
TEST(CameraWorldRaycasterReadings, BeforeTheFirstFrameTheViewIsEmptyAndEveryThresholdIsOne) {
    Engine engine{EngineOptions{.VirtualClock = true}};
    const CameraWorldRaycaster::View& readings = CameraWorldRaycaster::Current();
    EXPECT_EQ(readings.BottomLeft, Vector3(0.0f));
    EXPECT_EQ(readings.TopRight, Vector3(0.0f));
    EXPECT_EQ(readings.MinNickVisibleRadius, 1.0f);
    EXPECT_EQ(readings.MinMassVisibleRadius, 1.0f);
    EXPECT_EQ(readings.MinDeformationRadius, 1.0f);
    EXPECT_FALSE(CameraWorldRaycaster::IsFoodVisible({0, 0}));
}

}  // namespace
}  // namespace Mitosa::Battle::Testing
