// What the layout asks of the components that take part in it.
#pragma once

namespace Mitosa {

/// Says how big its object would like to be along an axis (0 across, 1 up). A negative value says nothing; of
/// the elements on one object that say something, the highest priority wins, and the largest among equals.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    /// Runs before the sizes are read, children before their parents.
    virtual void CalculateLayoutInput(int /*axis*/) {}
    virtual float MinSize(int axis) const = 0;
    virtual float PreferredSize(int axis) const = 0;
    virtual float FlexibleSize(int axis) const = 0;
    virtual int LayoutPriority() const { return 0; }
};

/// Sets rectangles along an axis: those of its children, or its own.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayout(int axis) = 0;
};

/// A controller that places its children; a change under it lays out from the topmost group above.
class ILayoutGroup : public ILayoutController {};

/// A controller that sizes its own object; it runs before the groups on the same object.
class ILayoutSelfController : public ILayoutController {};

/// An element that asks its parent's group to leave it out.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

}  // namespace Mitosa
