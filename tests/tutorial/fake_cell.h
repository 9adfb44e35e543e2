// A view that the tutorial board can register, which counts how it was destroyed.
#pragma once

#include "engine/scene/component.h"
#include "model/battle/cell.h"

namespace Mitosa::Tutorial::Testing {

class FakeCell : public Component, public Model::ICell {
public:
    std::int32_t Id = 0;
    int DestroyedAtOnce = 0;
    int DestroyedAnimated = 0;

    std::int32_t ObjectId() const override { return Id; }
    Vector3 ViewPosition() const override { return Vector3(0.0f); }
    float Radius() const override { return 1.0f; }
    bool IsVisible() const override { return true; }
    void DestroyAnimated() override { ++DestroyedAnimated; }
    void DestroyImmediate() override { ++DestroyedAtOnce; }

    REFLECT_CLASS(FakeCell, (Component), (), (), ())
};

}  // namespace Mitosa::Tutorial::Testing
