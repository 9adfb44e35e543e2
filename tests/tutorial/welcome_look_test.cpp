// Draws the tutorial's welcome panel offscreen at the reference size, in English, for a person to look at.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/base/frame_scheduler.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text_label_layout.h"
#include "engine/desktop/png_file.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/text/glyph_atlas.h"
#include "support/offscreen_picture.h"
#include "tutorial/overlays/tutorial_finger.h"
#include "tutorial/tutorial_fixture.h"
#include "ui/localization/localization_service.h"

namespace Mitosa::Tutorial::Testing {
namespace {

using Rgb = std::array<int, 3>;
// The offscreen picture has this size, and `At` uses its coordinates directly as pixel indices.
// Every position in the tests below therefore belongs to a 1280 by 720 picture and has to be
// measured again if this changes.
constexpr Vector2Int kSize{1280, 720};

class WelcomeLookTest : public TutorialFixture {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(_offscreen.Open("Tutorial", kSize, error)) << error;
        SetEnglish();

        SceneObject& eye = World::Current().Add(std::make_unique<SceneObject>("Camera"));
        eye.SetLocalPosition({0, 0, -10});
        Camera& camera = eye.AddComponent<Camera>();
        camera.OrthographicSize = 6.0f;
        camera.Background = *Color::FromHex("#0B1E2A");
        Load(false, true);
        // `Find` needs the overlay to exist, so this comes after `Load`. The canvas keeps a
        // pointer to the camera made above, which the world owns.
        Find("Overlay").GetComponent<Canvas>()->WorldCamera = &camera;
    }

    void TearDown() override { _offscreen.Close(); }

    /// The string tables are read on the thread pool; their work comes back through the frame's posted work.
    static void SetEnglish() {
        Task<std::string> set = Core::Localization::LocalizationService::SetLocaleAsync("en");
        // The deadline is in real time, so a table that never arrives fails the test after ten
        // seconds instead of hanging it.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!set.IsCompleted() && std::chrono::steady_clock::now() < end) {
            FrameScheduler::Current().Run(FrameStep::Update);
            std::this_thread::yield();
        }
        // A failed `ASSERT_TRUE` returns from this helper alone, not from `SetUp`. Its use here is
        // to keep `Result` from being called on an unfinished task.
        ASSERT_TRUE(set.IsCompleted());
        set.Result();
    }

    // Steps three frames of 0.02 s, draws, and keeps the picture in `_frame`, where `At` reads it;
    // a test has to call this before it checks a pixel. A failed save is recorded with
    // `EXPECT_TRUE`, so the pixel checks still run.
    void DrawFrame(const char* name) {
        _engine.Step(0.02, 3);
        _frame = _offscreen.Draw();
        const auto file = std::filesystem::path(testing::TempDir()) / fmt::format("mitosa-{}.png", name);
        std::string error;
        EXPECT_TRUE(SavePng(_frame, file, error)) << error;
    }

    /// Reference pixels from the top left.
    Rgb At(Vector2 at) const {
        // A pixel takes four bytes and the fourth is ignored: `At({300, 200})` reads bytes 1200 to
        // 1202 of row 200. Fractions are cut off, and the position must lie inside the picture.
        const std::uint8_t* pixel = _frame.Row(int(at.y)) + int(at.x) * 4;
        return {pixel[0], pixel[1], pixel[2]};
    }

    // Each channel may be off by up to 6. For #102737 the red channel is 16, so 10 to 22 passes.
    static void ExpectNear(const Rgb& seen, const char* hex, const char* what) {
        const Color32 wanted = Color32::From(*Color::FromHex(hex));
        const Rgb expected{wanted.R, wanted.G, wanted.B};
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(seen[i], expected[i], 6) << what << ": channel " << i;
    }

    ::Mitosa::Testing::OffscreenPicture _offscreen;
    Image _frame;
};

TEST_F(WelcomeLookTest, TheWelcomePanelGreetsThePlayerOverTheDarkenedBoard) {
    DrawFrame("tutorial-welcome");
    EXPECT_TRUE(Shown("Welcome"));
    ExpectNear(At({300, 200}), "#102737", "the welcome panel");
    ExpectNear(At({530, 470}), "#5BE37D", "the face of the Next button");
    ExpectNear(At({100, 620}), "#0B1E2A", "the shade over the board");
    ExpectNear(At({1180, 50}), "#0B1E2A", "no skip button on a first run");
    // Counts bright pixels along row 377. The panel's own red is 16, so a value above 200 comes
    // from something drawn on it.
    int lit = 0;
    for (int x = 300; x < 980; ++x) lit += At({float(x), 377.0f})[0] > 200 ? 1 : 0;
    EXPECT_GT(lit, 40) << "the greeting is written across the panel";
}

TEST_F(WelcomeLookTest, TheFingerPointsAtAButtonFromBeside) {
    DrawFrame("tutorial-welcome-before");
    TutorialFadePanel::ShowMassPanel();
    SceneObject& ok = Find("Overlay/FadePanel/Mass/Ok");
    TutorialFinger& finger = *TutorialFinger::Instance();
    finger.SetSortingOrder(GameBoardTutorial::TopSortingOrder);
    finger.Friction(*RectTransform::Of(ok), TutorialFinger::Side::Left);
    DrawFrame("tutorial-finger");
    // The button's left edge is at 496 of 1280; the finger stands off it by one to one and a half of its sizes.
    int lit = 0;
    // The scan stops short of the button's edge, so the button's own pixels cannot be counted as
    // the finger. The gap check at x = 480 reads the same row and lies inside the scanned range.
    for (int x = 250; x < 490; ++x) lit += At({float(x), 590.0f})[0] > 200 ? 1 : 0;
    EXPECT_GT(lit, 30) << "the finger, left of the button";
    ExpectNear(At({480, 590}), "#102737", "the panel in the gap before the button");
    ExpectNear(At({100, 620}), "#0B1E2A", "the shade over the board");
}

}  // namespace
}  // namespace Mitosa::Tutorial::Testing
