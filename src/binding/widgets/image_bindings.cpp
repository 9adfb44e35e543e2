/*
 * These bindings turn a property's value into a sprite, a material or a shader setting on a
 * widget. Where names, ranges, rows or atlases are written as text, Awake splits, parses and
 * checks them before it calls the base Awake, so that the lookups work on ready lists. After that
 * a value arrives in Show, ShowItem or OnValueUpdated, which picks a name and resolves it with
 * FindSprite. Several of them finish in ShowSprite, which ties the image's enabled state to having
 * a sprite; ImageSpriteBoolsBinding and SpriteIntBinding set the image's sprite directly and leave
 * that state alone.
 */
#include "binding/widgets/image_bindings.h"

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/canvas/rect_transform.h"

namespace Mitosa::Core::Bindings::Components {

using namespace Binding;

namespace {

// Compares by name, because the image is given a copy of the sprite and the addresses would not
// match. Two nulls are the same, and a null differs from any sprite.
bool SameSprite(const Sprite* a, const Sprite* b) {
    if (!a || !b) return a == b;
    return a->Name == b->Name;
}

/// Puts the sprite on the image and switches the image on exactly when it has one; true when the sprite changed.
bool ShowSprite(UIImage& image, const Sprite* sprite) {
    // Has to be worked out before SetSprite replaces the sprite it compares with.
    const bool changed = !SameSprite(image.GetSprite(), sprite);
    if (changed) image.SetSprite(sprite ? std::optional<Sprite>(*sprite) : std::nullopt);
    // Done even when the sprite is unchanged, so an image switched off elsewhere comes back on.
    image.SetEnabled(sprite != nullptr);
    return changed;
}

}  // namespace

void ImageSpriteBinding::Awake() {
    CheckSpriteName(DefaultSprite, GetFullPath());
    WidgetBinding::Awake();
}

// Records the state that Show measures against. Without a RectTransform the origin stays zero,
// which does no harm as Show then returns before using it. A horizontal scale of zero counts as
// not positive.
void ImageSpriteBinding::Capture(UIImage& image) {
    if (const RectTransform* rect = RectTransform::Of(image.Owner())) {
        _origin = Vector3(rect->AnchoredPosition(), 0.0f);
    }
    _initialFlipPositive = image.Owner().LocalScale().x > 0;
}

void ImageSpriteBinding::Show(UIImage& image, SpriteProperty& property) {
    const Sprite* sprite = property.Value() ? property.Value() : FindSprite(DefaultSprite);
    // ShowSprite must stay first in the condition: it does the work, and behind SetNativeSize it
    // would be skipped whenever that is off.
    if (ShowSprite(image, sprite) && SetNativeSize && sprite) image.SetNativeSize();

    SceneObject& object = image.Owner();
    // The inequality acts as an exclusive or: an image that woke positive and has FlipX set wants
    // a negative scale.
    const bool wantPositive = _initialFlipPositive != property.FlipX();
    Vector3 scale = object.LocalScale();
    // The sign is compared with the wanted one instead of being flipped each time, so showing the
    // same value twice does not mirror back: 1.5 becomes -1.5 and then stays. Zero has no sign to
    // turn.
    if ((scale.x > 0) != wantPositive && scale.x != 0) {
        scale.x = -scale.x;
        object.SetLocalScale(scale);
    }

    RectTransform* rect = RectTransform::Of(object);
    if (!OffsetBySpritePivot || !rect || !image.GetSprite()) return;
    const Sprite& shown = *image.GetSprite();
    // Turns the sprite's pivot from a fraction into pixels, as the rect may differ in size from
    // the sprite. A 64 pixel wide sprite with pivot 0.25 gives 16; on a rect 64 wide at 2 pixels
    // per unit the span is 128, so the rect's pivot becomes 0.125.
    const Vector2 pivotPixels = shown.Pivot * shown.Size;
    const Vector2 size = rect->Size();
    Vector2 pivot = rect->Pivot();
    // An axis of no size has no pivot to speak of: it keeps the one it has.
    for (int axis = 0; axis < 2; ++axis) {
        const float span = size[axis] * image.PixelsPerUnit();
        if (span != 0) pivot[axis] = pivotPixels[axis] / span;
    }
    rect->SetPivot(pivot);
    // Returns to the captured position on every show that gets this far, undoing moves made since.
    rect->SetAnchoredPosition(Vector2(_origin));
}

void ImageSpriteBoolBinding::Awake() {
    const std::string where = GetFullPath();
    CheckSpriteName(TrueSprite, where);
    CheckSpriteName(FalseSprite, where);
    WidgetBoolBinding::Awake();
}

void ImageSpriteBoolBinding::Show(UIImage& image, bool value) {
    ShowSprite(image, FindSprite(value ? TrueSprite : FalseSprite));
    // Runs on every show, not just when the sprite changes as in ImageSpriteBinding.
    if (UseNativeSize && image.GetSprite()) image.SetNativeSize();
}

void ImageSpriteBoolsBinding::Awake() {
    _image = Owner().GetComponent<UIImage>();
    _sprites = SplitNames(TrueSprites);
    const std::string where = GetFullPath();
    for (const std::string& name : _sprites) CheckSpriteName(name, where);
    CheckSpriteName(AllFalseSprite, where);
    FlagLookupBinding::Awake();
}

// A negative index stands for AllFalseSprite. An index past the list, such as 3 with three names,
// or an empty name returns false and leaves the image untouched. The result speaks of the name
// alone: a name that FindSprite does not know clears the sprite and still returns true.
bool ImageSpriteBoolsBinding::ShowItem(int index) {
    const std::string* name = index < 0 ? &AllFalseSprite
                              : static_cast<std::size_t>(index) < _sprites.size()
                                  ? &_sprites[static_cast<std::size_t>(index)]
                                  : nullptr;
    if (!name || name->empty()) return false;
    if (UIImage* image = _image.Get()) {
        const Sprite* sprite = FindSprite(*name);
        image->SetSprite(sprite ? std::optional<Sprite>(*sprite) : std::nullopt);
    }
    return true;
}

void ImageSpriteBoolsBinding::SetElementEnabled(bool enabled) {
    if (UIImage* image = _image.Get()) image->SetEnabled(enabled);
}

// Parses Ranges row by row: "1 5:gold" becomes the range 1 to 5 with the sprite "gold". A row that
// cannot be read is logged and skipped, and the others still load. Row order is kept, since Show
// takes the first match.
void ImageSpriteRangeBinding::Awake() {
    const std::string where = GetFullPath();
    _ranges.clear();
    for (const std::string& piece : Split(Ranges, ";")) {
        const std::string_view row = Trim(piece);
        // Lets a trailing or doubled semicolon pass without an error.
        if (row.empty()) continue;
        const auto colon = row.find(':');
        const std::vector<std::string> bounds =
            SplitNames(colon == std::string_view::npos ? std::string_view() : row.substr(0, colon));
        const std::optional<long long> from = bounds.size() == 2 ? ParseInteger(bounds[0]) : std::nullopt;
        const std::optional<long long> to = bounds.size() == 2 ? ParseInteger(bounds[1]) : std::nullopt;
        if (!from || !to) {
            Log::Error("{}: cannot read the range \"{}\"", where, row);
            continue;
        }
        // A row without a colon never gets here, as its empty bounds fail the check above; so
        // colon is a real position.
        RangeNode node{std::string(Trim(row.substr(colon + 1))), TruncateToInt(static_cast<double>(*from)),
                       TruncateToInt(static_cast<double>(*to))};
        CheckSpriteName(node.Sprite, where);
        _ranges.push_back(std::move(node));
    }
    CheckSpriteName(DefaultSprite, where);
    // The index refers to the list just rebuilt, so an old choice must not survive.
    _chosen = -1;
    WidgetBinding::Awake();
}

void ImageSpriteRangeBinding::Show(UIImage& image, IProperty& property) {
    // A property of none of the kinds below is looked up as 0.
    int number = 0;
    if (auto* value = dynamic_cast<IntProperty*>(&property)) {
        number = value->Value();
    } else if (auto* value = dynamic_cast<LongProperty*>(&property)) {
        // Keeps the low 32 bits: 4294967301 becomes 5.
        number = static_cast<int>(static_cast<std::uint32_t>(value->Value()));
    } else if (auto* value = dynamic_cast<FloatProperty*>(&property)) {
        number = TruncateToInt(value->Value());
    }
    const auto holds = [number](const RangeNode& range) {
        // Both ends belong to the range, so neighbours may share a number.
        return range.FromValue <= number && number <= range.ToValue;
    };
    // With "0 10:low; 10 20:high" the number 10 stays low when coming from 5 and stays high when
    // coming from 15. The image is not touched here.
    if (_chosen >= 0 && holds(_ranges[static_cast<std::size_t>(_chosen)])) return;
    for (std::size_t i = 0; i < _ranges.size(); ++i) {
        if (!holds(_ranges[i])) continue;
        _chosen = static_cast<int>(i);
        ShowSprite(image, FindSprite(_ranges[i].Sprite));
        return;
    }
    _chosen = -1;
    ShowSprite(image, FindSprite(DefaultSprite));
}

void ImageShaderParameterBinding::Awake() {
    _parameterId = Material::PropertyToId(Parameter);
    WidgetBinding::Awake();
    // Comes after the base Awake because it asks for Widget(); the bool variant below looks the
    // image up on its owner and can do this first.
    if (UIImage* image = Widget()) OwnMaterial(*image, _own);
}

void ImageShaderParameterBinding::Show(UIImage& image, IProperty& property) {
    if (auto* value = dynamic_cast<FloatProperty*>(&property))
        OwnMaterial(image, _own).SetFloat(_parameterId, value->Value());
}

void ImageShaderParameterBoolBinding::Awake() {
    _parameterId = Material::PropertyToId(Parameter);
    if (auto* image = Owner().GetComponent<UIImage>()) OwnMaterial(*image, _own);
    WidgetBoolBinding::Awake();
}

void ImageShaderParameterBoolBinding::Show(UIImage& image, bool value) {
    // Depends on the sprite and not on the condition: an image without one stays off for both
    // values.
    image.SetEnabled(image.GetSprite() != nullptr);
    const std::string& text = value ? TrueValue : FalseValue;
    Material& material = OwnMaterial(image, _own);
    if (Type == ParameterTypeEnum::Float) {
        material.SetFloat(_parameterId, static_cast<float>(ParseNumber(text).value_or(0.0)));
    } else {
        const std::optional<long long> number = ParseInteger(Trim(text));
        material.SetInt(_parameterId, number ? TruncateToInt(static_cast<double>(*number)) : 0);
    }
}

// Tries the atlases in their given order: with "Flags" and "Icons" the name "ru" is looked up as
// "Flags/ru", then as "Icons/ru". An empty name gives null at once, without looking up a bare
// "Flags/". VisibilityAtlasBinding uses it too.
const Sprite* AtlasSpriteBinding::FindInAtlases(const std::vector<std::string>& atlases, std::string_view name) {
    if (name.empty()) return nullptr;
    std::string path;
    for (const std::string& atlas : atlases) {
        path.assign(atlas).append("/").append(name);
        if (const Sprite* sprite = FindSprite(path)) return sprite;
    }
    return nullptr;
}

void AtlasSpriteBinding::Awake() {
    _atlases = SplitNames(Atlases);
    CheckSpriteName(Default, GetFullPath());
    WidgetBinding::Awake();
}

void AtlasSpriteBinding::Show(UIImage& image, IProperty& property) {
    // A property without text becomes an empty name and so ends at Default.
    const Sprite* sprite = FindInAtlases(_atlases, property.ToString().value_or(std::string()));
    ShowSprite(image, sprite ? sprite : FindSprite(Default));
}

void SpriteIntBinding::Awake() {
    const std::string where = GetFullPath();
    _rows = ParseValueRows<std::string>(_elements, where);
    for (const auto& row : _rows) CheckSpriteName(row.Shown, where);
    CheckSpriteName(_default, where);
    _image = Owner().GetComponent<UIImage>();
    _renderer = Owner().GetComponent<SpriteRenderer>();
    BaseBinding::Awake();
}

void SpriteIntBinding::OnValueUpdated() {
    const IntProperty* property = TypedProperty();
    if (!property) return;
    const std::string* name = LookupRow(_rows, property->Value(), _useBoundaryValues, &_default);
    // No row and no default to show: both widgets keep what they have.
    if (!name) return;
    const Sprite* sprite = FindSprite(*name);
    // A name that resolves to no sprite clears both widgets, but neither is switched on or off.
    if (UIImage* image = _image.Get()) image->SetSprite(sprite ? std::optional<Sprite>(*sprite) : std::nullopt);
    if (SpriteRenderer* renderer = _renderer.Get()) {
        if (sprite) {
            renderer->SetSprite(*sprite);
        } else {
            renderer->ClearSprite();
        }
    }
}

void SpriteRendererBinding::Awake() {
    CheckSpriteName(DefaultSprite, GetFullPath());
    WidgetBinding::Awake();
}

void SpriteRendererBinding::Show(SpriteRenderer& renderer, SpriteProperty& property) {
    const Sprite* sprite = property.Value() ? property.Value() : FindSprite(DefaultSprite);
    if (sprite) {
        renderer.SetSprite(*sprite);
    } else {
        renderer.ClearSprite();
    }
    renderer.SetEnabled(sprite != nullptr);
}

void RawImageTextureBinding::Show(RawImage& image, TextureProperty& property) {
    // A raw image without a texture would draw plain white; an absent texture shows nothing instead.
    image.Texture = property.Value().value_or(PixelTexture{Color::Clear()});
}

void GraphicMaterialBoolBinding::Awake() {
    const std::string where = GetFullPath();
    CheckMaterialName(MaterialOnTrue, where);
    CheckMaterialName(MaterialOnFalse, where);
    WidgetBoolBinding::Awake();
}

}  // namespace Mitosa::Core::Bindings::Components
