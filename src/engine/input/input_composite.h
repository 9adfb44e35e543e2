// Bindings that build one value from several controls: four keys into a direction, or a pointer's parts into one
// record. Composites are registered by name and named by action sets.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/input/input_control.h"
#include "engine/input/input_value.h"

namespace Mitosa {

/// The controls bound to each part of one composite binding, numbered as the composite names its parts. A part
/// with several controls reads as the one furthest from rest; a part with none reads as at rest.
class CompositeParts {
public:
    using Controls = std::vector<std::vector<const InputControl*>>;

    explicit CompositeParts(const Controls& controls) : _controls(&controls) {}

    float ReadFloat(std::size_t part) const;
    Vector2 ReadVector2(std::size_t part) const;
    bool IsPressed(std::size_t part) const;
    float Magnitude(std::size_t part) const;

private:
    const InputControl* Strongest(std::size_t part) const;

    const Controls* _controls;
};

/// One composite binding's logic; sets make one per binding. `Evaluate` runs on every input step while the
/// action's map is enabled, so it should allocate nothing.
class IInputComposite {
public:
    virtual ~IInputComposite() = default;
    /// The names of the parts, in the order in which `CompositeParts` numbers them.
    virtual std::span<const std::string_view> PartNames() const = 0;
    virtual InputValue Evaluate(const CompositeParts& parts) const = 0;
    /// How far the value is from rest: the action starts when it rises above 0 and is cancelled when it returns.
    virtual float Magnitude(const CompositeParts& /*parts*/, const InputValue& value) const;
};

using CompositeFactory = std::function<std::unique_ptr<IInputComposite>()>;

/// A number's absolute value, a vector's length; for other records 0 at their default and 1 otherwise.
float MagnitudeOf(const InputValue& value);

/// "2DVector": a direction from four buttons, parts "up", "down", "left" and "right". Opposite buttons cancel out,
/// and a diagonal is as long as a straight push.
class Vector2Composite final : public IInputComposite {
public:
    static constexpr std::string_view kName = "2DVector";

    std::span<const std::string_view> PartNames() const override;
    InputValue Evaluate(const CompositeParts& parts) const override;
};

}  // namespace Mitosa
