/*
 * Fills the table that maps a field's exact type to a function reading the property in it, and
 * looks readers up there.
 */
#include "binding/property_kinds.h"

#include "binding/properties.h"
#include "engine/base/services.h"

namespace Mitosa::Binding::Base {

PropertyKinds::PropertyKinds() {
    // The interface is abstract, so a field can only point to it; just the pointer forms are
    // registered.
    RegisterPointers<IProperty>();
    Register<BoolProperty>();
    Register<IntProperty>();
    Register<LongProperty>();
    Register<FloatProperty>();
    Register<StringProperty>();
    Register<ColorProperty>();
    Register<Vector2Property>();
    Register<QuaternionProperty>();
    Register<RectProperty>();
    Register<SpriteProperty>();
    Register<TextureProperty>();
    Register<MaterialProperty>();
    Register<TransformProperty>();
    Register<ColorStrStrProperty>();
    // Derived classes need their own entries, since a lookup does not fall back to FloatProperty
    // or ColorProperty.
    Register<AlphaFadeProperty>();
    Register<ColorLerpProperty>();
    Register<ScrollRectNormalizedPositionProperty>();
    Register<CommandProperty<>>();
    Register<CommandIntProperty>();
}

PropertyKinds& PropertyKinds::Current() {
    return Services::Get<PropertyKinds>();
}

PropertyKinds::Reader PropertyKinds::Find(std::type_index fieldType) const {
    const auto found = _readers.find(fieldType);
    return found == _readers.end() ? nullptr : found->second;
}

}  // namespace Mitosa::Binding::Base
