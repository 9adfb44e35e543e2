/*
 * Counts Update calls against unscaled time and, when the interval runs out, hands the count to
 * LogRate. That feeds the label, shifts the log and rewrites the graph's heights; the x positions
 * are laid out once, in Start.
 */
#include "foundation/debug/fps_graph.h"

#include <algorithm>

#include "engine/base/frame_time.h"
#include "engine/canvas/label.h"
#include "engine/scene/application.h"
#include "engine/scene/scene_object.h"
#include "foundation/debug/ui_line_graph.h"
#include "foundation/util/string_tools.h"

namespace Mitosa::Tools {

void FpsGraph::Start() {
    _label = Owner().GetComponentInChildren<Label>(true);
    _graph = Owner().GetComponentInChildren<UILineGraph>(true);
    const int target = Application::Current().TargetFrameRate;
    // With a target of 60 this is 60 / 0.75 = 80, so a rate of 60 is drawn at 0.75 of the height.
    _scaleCap = static_cast<float>(target > 0 ? target : kDefaultTargetFrameRate) / kMaxFpsLinePos;
    _timeLeft = kInterval;
    if (UILineGraph* graph = _graph.Get()) {
        graph->Relative = true;
        graph->Points.assign(kLogSize, Vector2(0.0f));
        for (int i = 0; i < kLogSize; ++i) graph->Points[i].x = static_cast<float>(i) / (kLogSize - 1);
    }
}

void FpsGraph::Update() {
    _timeLeft -= FrameTime::Current().UnscaledDeltaTime;
    ++_frames;
    if (_timeLeft > 0) return;
    LogRate(_frames);
    _frames = 0;
    _timeLeft = kInterval;
}

void FpsGraph::LogRate(int rate) {
    if (Label* label = _label.Get()) label->SetText("FPS: " + StringTools::IntToString(rate));
    // The oldest rate falls out at the front and the last slot is free for the new one.
    std::shift_left(_log.begin(), _log.end(), 1);
    _log.back() = rate;
    const int highest = *std::max_element(_log.begin(), _log.end());
    const float top = std::max(_scaleCap, static_cast<float>(highest) / kMaxFpsLinePos);
    UILineGraph* graph = _graph.Get();
    // Points is public and may have been resized; the rate is logged all the same.
    if (!graph || graph->Points.size() != _log.size()) return;
    for (std::size_t i = 0; i < _log.size(); ++i) {
        graph->Points[i].y = top > 0 ? static_cast<float>(_log[i]) / top : 0.0f;
    }
}

}  // namespace Mitosa::Tools
