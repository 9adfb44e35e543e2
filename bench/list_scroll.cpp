/*
 * Builds a list from an XML template in a windowless engine, fills it with rows of random height
 * and times engine steps while it scrolls up and down. The list binds to the model's rows by path,
 * and within a row a small binding turns the height property into the size of the row's rectangle.
 * The list is moved before the clock starts, so a sample holds the engine step alone. The same
 * code runs for both row counts, which shows how the cost grows with the length of the list.
 */
#include "list_scroll.h"

#include <chrono>
#include <memory>
#include <random>
#include <string>

#include "binding/binding_types.h"
#include "binding/list_property.h"
#include "binding/lists/infinity_list_binding.h"
#include "engine/base/log.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_types.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/atlas.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/render_world.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_types.h"
#include "engine/scene/template_loader.h"
#include "engine/scene/world.h"

// In a named namespace: the type registry names classes by their source names.
namespace Mitosa::Bench::ListScrollTypes {

using namespace Mitosa::Binding;
using namespace Mitosa::Core::Bindings::Components;

// The data behind one row. The default height equals the template row's 40 units; each row made
// here gets a random one instead.
struct BenchRow : BaseListElementData {
    IntProperty Height{40};
    REFLECT_TARGET(BenchRow, (BaseListElementData), (Height), (), ())
};

struct BenchModel : Base::BaseBindingBehaviourTarget {
    ListProperty<BenchRow> Rows;
    REFLECT_CLASS(BenchModel, (Base::BaseBindingBehaviourTarget), (Rows), (), ())
};

/// Gives its row the height it is shown.
struct BenchRowHeight : BaseBinding<IntProperty> {
    REFLECT_CLASS(BenchRowHeight, (BaseBinding<IntProperty>), (), (), ())

protected:
    // Axis 1 is the vertical one, so the row's width stays as its anchors set it. An owner without
    // a RectTransform is left alone.
    void OnValueUpdated() override {
        if (RectTransform* rect = RectTransform::Of(Owner())) {
            rect->SetSizeWithCurrentAnchors(1, static_cast<float>(TypedProperty()->Value()));
        }
    }
};

}  // namespace Mitosa::Bench::ListScrollTypes

namespace Mitosa::Bench {
namespace {

using namespace ListScrollTypes;

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kWarmUpFrames = 30;
constexpr int kMeasuredFrames = 600;
/// Units the list moves each frame: several rows a second, with the window changing every few frames.
constexpr float kScrollPerFrame = 9.0f;

// The paths tie this to the code: "Rows" and "Height" are the reflected properties above, and
// "List" is looked up by name after the build. The row is inactive because it serves as the
// pattern for elements, not as an element itself. Content is anchored and pivoted at the top of
// the viewport.
constexpr std::string_view kScreen = R"(<Object name="Screen">
  <RectTransform _anchorMin="0 0" _anchorMax="1 1" _sizeDelta="0 0"/>
  <BenchModel/>
  <Object name="List">
    <RectTransform _sizeDelta="420 600"/>
    <UIImage Tint="#102737"/>
    <InfinityListBinding Path="Rows" Content="@Viewport/Content" Viewport="@Viewport"
                         ElementTemplate="@Viewport/Content/Row"/>
    <Object name="Viewport">
      <RectTransform _anchorMin="0 0" _anchorMax="1 1" _sizeDelta="0 0"/>
      <Object name="Content">
        <RectTransform _anchorMin="0 1" _anchorMax="1 1" _pivot="0 1" _sizeDelta="0 0"/>
        <Object name="Row" active="false">
          <RectTransform _anchorMin="0 1" _anchorMax="1 1" _sizeDelta="0 40"/>
          <CommonListElement SizeAffectors="."/>
          <BenchRowHeight Path="Height"/>
          <UIImage Tint="#2C5468"/>
          <Object name="Badge">
            <RectTransform _anchorMin="0 0.5" _anchorMax="0 0.5" _sizeDelta="24 24" _anchoredPosition="24 0"/>
            <UIImage Tint="#5BE37D"/>
          </Object>
        </Object>
      </Object>
    </Object>
  </Object>
</Object>)";

// A 16 by 16 picture with every byte 255, opaque white, so that an image's tint alone decides its
// colour.
AtlasPicture Solid(std::string name) {
    AtlasPicture picture;
    picture.Description.Name = std::move(name);
    picture.Description.Size = {16, 16};
    picture.Pixels = Image::Blank(16, 16);
    std::fill(picture.Pixels.Pixels.begin(), picture.Pixels.Pixels.end(), std::uint8_t{255});
    return picture;
}

double MedianScrollFrameMicroseconds(int rows) {
    Engine engine(EngineOptions{.VirtualClock = true});
    Screen::Current().Report({1280, 720}, 1.0f);
    std::string error;
    std::vector<AtlasPicture> pictures;
    pictures.push_back(Solid("Panel"));
    if (auto atlas = Atlas::Build(std::move(pictures), error)) RenderWorld::Current().SetAtlas(std::move(*atlas));
    RegisterCanvasTypes();
    Binding::RegisterBindingTypes();
    SceneTypes& types = SceneTypes::Current();
    // The template names these two components, so they must be registered before it is built.
    // BenchRow is not named there; its objects are made in code.
    types.RegisterComponent<BenchModel>();
    types.RegisterComponent<BenchRowHeight>();

    World& world = World::Current();
    SceneObject& cameraObject = world.Add(std::make_unique<SceneObject>("Camera"));
    // Centred on the 1280x720 screen: a half-height of 360 shows 720 units from top to bottom, and
    // 1280 across at that aspect.
    cameraObject.SetLocalPosition({640, 360, -10});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.OrthographicSize = 360;
    SceneObject& canvasObject = world.Add(std::make_unique<SceneObject>("Canvas"));
    canvasObject.AddComponent<RectTransform>();
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    canvas.WorldCamera = &camera;
    canvas.Rescale();

    TemplateResult built = TemplateLoader::Current().Build(kScreen, "Bench/ListScroll.xml");
    if (!built.Root) {
        Log::Error("{}", built.Error ? built.Error->ToString() : "the list does not build");
        return 0;
    }
    SceneObject& screen = world.Add(std::move(built.Root), &canvasObject);
    auto& model = *screen.GetComponent<BenchModel>();
    auto& list = *screen.Find("List")->GetComponent<InfinityListBinding>();
    // A fixed seed gives the same heights on every run, so figures can be compared. Heights from
    // 28 to 96 average 62, so about ten rows fill the 600-unit viewport.
    std::mt19937 random(7);
    std::uniform_int_distribution height(28, 96);
    for (int i = 0; i < rows; ++i) {
        auto row = std::make_shared<BenchRow>();
        row->Height.SetValue(height(random));
        model.Rows.Add(std::move(row));
    }
    // Lets the list lay out its first rows, so that this work is not in the samples.
    engine.Step(kFrameSeconds, kWarmUpFrames);

    std::vector<double> samples;
    samples.reserve(kMeasuredFrames);
    float direction = 1;
    for (int frame = 0; frame < kMeasuredFrames; ++frame) {
        const float end = list.TotalHeight() - list.ViewportLength();
        float next = list.ContentPosition() + direction * kScrollPerFrame;
        // Turns round at either end instead of leaving it. With an end of 5600 and the list at
        // 5595, the next position would be 5604, so the direction flips and the list goes to 5586.
        if (next > end || next < 0) {
            direction = -direction;
            next = list.ContentPosition() + direction * kScrollPerFrame;
        }
        list.SetContentPosition(next);
        const auto start = std::chrono::steady_clock::now();
        engine.Step(kFrameSeconds, 1);
        const auto stop = std::chrono::steady_clock::now();
        samples.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
    }
    return Median(std::move(samples));
}

}  // namespace

void AddListScrolling(Measurements& measurements) {
    measurements.Add("list_scroll_100_us", [] { return MedianScrollFrameMicroseconds(100); });
    measurements.Add("list_scroll_10000_us", [] { return MedianScrollFrameMicroseconds(10'000); });
}

}  // namespace Mitosa::Bench
