#include "binding/widgets/widget_binding_types.h"

#include "binding/widgets/animated_bindings.h"
#include "binding/widgets/color_bindings.h"
#include "binding/widgets/command_bindings.h"
#include "binding/widgets/image_bindings.h"
#include "binding/widgets/input_bindings.h"
#include "binding/widgets/state_bindings.h"
#include "binding/widgets/text_bindings.h"
#include "binding/widgets/transform_bindings.h"
#include "engine/scene/scene_types.h"

namespace Mitosa::Binding {

namespace {

template <class... Components>
void RegisterAll(SceneTypes& types) {
    (types.RegisterComponent<Components>(), ...);
}

}  // namespace

void RegisterWidgetBindingTypes() {
    using namespace Core::Bindings::Components;
    SceneTypes& types = SceneTypes::Current();
    RegisterAll<TextBinding, TextColorBinding, TextFullColorBinding, TextCSSBinding, TextMaterialsIntBinding,
                TextMaterialBoolsBinding>(types);
    RegisterAll<ImageSpriteBinding, ImageSpriteBoolBinding, ImageSpriteBoolsBinding, ImageSpriteRangeBinding,
                ImageFillBinding, ImageShaderParameterBinding, ImageShaderParameterBoolBinding, AtlasSpriteBinding,
                SpriteIntBinding, SpriteRendererBinding, RawImageTextureBinding, RawImageMaterialBinding,
                GraphicMaterialBoolBinding>(types);
    RegisterAll<ColorBinding, ColorChannelBinding, GraphicColorBoolBinding, GraphicColorIntBinding,
                SpriteRendererColorIntBinding, SpriteRendererColorBoolBinding, SpriteRendererColorBitmaskBinding>(
        types);
    RegisterAll<ButtonCommandBinding, ButtonCommandIntBinding, CommandBinding, ActionCommandBinding,
                InputFieldSubmitBinding, ClickBinding, ButtonIsPressedBinding, InputFieldBinding, ToggleBoolBinding,
                ScrollBarBinding, ScrollRectNormalizedPositionBinding>(types);
    RegisterAll<FluidIntBinding, FluidFloatBinding, ProgressBarBinding, SliderBinding, AlphaFadeBinding,
                ColorLerpBinding>(types);
    RegisterAll<AnchoredAxisPositionBinding, PositionBinding, PositionCellStepBinding, PositionPhasedBinding,
                RectBinding, RectSizeBinding, RotationAxisBinding, RotationBinding, ScaleBinding, ScaleIntBinding,
                TransformBinding>(types);
    RegisterAll<LayoutBinding, VisibilityBinding, VisibilityAtlasBinding, InteractableBinding,
                SetActiveScrollRectBinding, CanvasGroupAlphaBinding, CanvasSortingOrderBinding,
                CanvasSortingOrderBoolBinding, SortingGroupBinding, AnimatorParameterBinding, ParticleEmissionBinding,
                SliderMaxBinding>(types);
}

}  // namespace Mitosa::Binding
