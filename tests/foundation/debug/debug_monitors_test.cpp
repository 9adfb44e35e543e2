/*
 * Tests the debug overlay: a panel of named messages and counters, a frame time readout and a
 * frame rate graph. The panel test logs straight into DebugPanel::Current(). The other two put a
 * component on a canvas object, let one frame run so that its parts are connected, then drive time
 * with _engine.Step or feed rates in directly.
 */
#include <gtest/gtest.h>

#include "engine/canvas/canvas_fixture.h"
#include "engine/canvas/label.h"
#include "engine/scene/application.h"
#include "foundation/debug/debug_panel.h"
#include "foundation/debug/fps_display.h"
#include "foundation/debug/fps_graph.h"
#include "foundation/debug/ui_line_graph.h"

namespace Mitosa::Tools {
namespace {

using namespace DebugMonitors;

class DebugMonitorsTest : public Testing::CanvasTest {};

TEST_F(DebugMonitorsTest, MessagesAreKeyedByNameAndCategoryAndCountersHighlightRealChanges) {
    DebugPanel& panel = DebugPanel::Current();
    DebugMessage& first = panel.Log("Ping", "Net", 10);
    EXPECT_EQ(&panel.Log("Ping", "Net", "12 ms"), &first);
    EXPECT_EQ(first.Text, "12 ms");
    EXPECT_NE(&panel.Log("Ping", "Other", 1), &first);
    EXPECT_EQ(panel.Messages("Net").size(), 1u);

    DebugCounterMessage& packets = panel.LogCounter("Packets", "Net", 5);
    EXPECT_EQ(packets.HighlightTimer(), 0.0f);
    panel.LogCounter("Packets", "Net", 8);
    EXPECT_EQ(packets.Difference(), 3);
    EXPECT_EQ(packets.HighlightTimer(), 1.0f);
    panel.LogCounter("Packets", "Net", 8);
    // Logging the same 8 again is no change, so Difference keeps the 3 from 5 to 8 instead of
    // dropping to 0.
    EXPECT_EQ(packets.Difference(), 3);
    EXPECT_EQ(packets.Snapshots.at("Now"), 8);

    // A counter under a text's key replaces it, and the text stays listed.
    panel.LogCounter("Ping", "Net", 1);
    panel.LogCounter("Bytes", "Net", 900);
    panel.LogCounter("Acks", "Net", 8);
    panel.ResortByNow("Net");
    // The text comes first, then the counters by falling Now: 900, 8, 8, 1. The tie at 8 goes to
    // Acks although Packets was logged earlier.
    std::vector<IDebugMessage*> listed = panel.Messages("Net");
    ASSERT_EQ(listed.size(), 5u);
    EXPECT_EQ(listed[0], &first);
    // Fits counters only, here entries 1 to 4: for another kind of message the cast yields null.
    const auto name = [&](int i) { return dynamic_cast<DebugCounterMessage*>(listed[i])->Name; };
    EXPECT_EQ(name(1), "Bytes");
    EXPECT_EQ(name(2), "Acks");
    EXPECT_EQ(name(3), "Packets");
    EXPECT_EQ(name(4), "Ping");

    panel.AddOrGetCategory("Net").GlobalEvents.insert("Login");
    panel.Clear();
    EXPECT_TRUE(panel.Messages("Net").empty());
    EXPECT_EQ(panel.AddOrGetCategory("Net").GlobalEvents, std::set<std::string>{"Now"});
}

TEST_F(DebugMonitorsTest, TheFrameTimeLineTurnsYellowAtTwentyFramesASecond) {
    Canvas& canvas = MakeCanvas();
    SceneObject& holder = Box(canvas.Owner(), {0, 0}, {1280, 720}, "Monitor");
    FPSDisplay& display = holder.AddComponent<FPSDisplay>();
    Frame();
    ASSERT_TRUE(display.Text);
    // Smoothing towards a steady 50 ms.
    _engine.Step(0.05, 200);
    EXPECT_NEAR(display.SmoothedFrameTime(), 0.05, 1e-6);
    EXPECT_EQ(display.Text->Text(), "50.0 ms (20 fps)");
    EXPECT_EQ(display.Text->Tint.G, 0.92156863f);
    // The division is done in integers: 1440 / 75 is 19, not 19.2.
    EXPECT_EQ(display.Text->Style().FontSize, float(2 * 720 / 75));

    _engine.Step(0.25, 200);
    EXPECT_EQ(display.Text->Text(), "250.0 ms (4 fps) :'(");
    EXPECT_EQ(display.Text->Tint.G, 0.0f);
}

TEST_F(DebugMonitorsTest, TheGraphPutsTheTargetRateAtThreeQuartersOfItsHeight) {
    Application::Current().TargetFrameRate = 60;
    Canvas& canvas = MakeCanvas();
    SceneObject& holder = Box(canvas.Owner(), {0, 0}, {500, 100}, "Graph");
    FpsGraph& graph = holder.AddComponent<FpsGraph>();
    // The label and the line are added after the graph and not passed to it; it has found them
    // below its own object by the time rates are logged.
    Label& label = Box(holder, {0, 0}, {100, 20}, "Label").AddComponent<Label>();
    UILineGraph& line = Box(holder, {0, 0}, {500, 100}, "Line").AddComponent<UILineGraph>();
    Frame();
    for (int i = 0; i < FpsGraph::kLogSize; ++i) graph.LogRate(60);
    EXPECT_EQ(label.Text(), "FPS: 60");
    ASSERT_EQ(line.Points.size(), 50u);
    // A rate of 60 at 0.75 means the top stands for 80. In a box 100 high that is 75, or 25 above
    // the centre.
    for (const Vector2& point : line.Points) EXPECT_FLOAT_EQ(point.y, 0.75f);
    EXPECT_FLOAT_EQ(line.Points.back().x, 1.0f);
    EXPECT_FLOAT_EQ(line.PointAt(49).y, 25.0f);

    // A faster second raises the top.
    graph.LogRate(120);
    // The top is now 120 / 0.75 = 160, so the older 60 falls to 60 / 160 = 0.375.
    EXPECT_FLOAT_EQ(line.Points.back().y, 0.75f);
    EXPECT_FLOAT_EQ(line.Points[0].y, 0.375f);
    // The first frame and four more fill the second; what is left of it is dropped.
    _engine.Step(0.3, 4);
    EXPECT_EQ(graph.Log().back(), 5);
    EXPECT_EQ(label.Text(), "FPS: 5");
    _engine.Step(0.3, 3);
    // Three steps reach 0.9 s, so no new entry appears. Had the surplus of at least 0.2 s been
    // carried over, this second would be full already.
    EXPECT_EQ(graph.Log().back(), 5);
    _engine.Step(0.3);
    EXPECT_EQ(graph.Log().back(), 4);

    // The 49 segments are drawn as quads.
    Frame();
    EXPECT_GE(Drawn().Vertices.size(), 49u * 4u);
}

}  // namespace
}  // namespace Mitosa::Tools
