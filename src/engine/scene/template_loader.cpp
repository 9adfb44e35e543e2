/*
 * Builds a tree of scene objects from an XML template and everything it includes. TemplateLoader's
 * entry points hand the work to a TemplateBuild: FromText parses one file, Object builds an
 * element, and Include goes back to FromText for a nested template. Fields that refer to other
 * objects are only recorded on the way, and Finish resolves them once the tree is complete. The
 * first error stops the build; it sits in the shared Error, and Finish then returns no root. One
 * TemplateBuild serves one load, since the include chain, the references and the error belong to
 * it.
 */
#include "engine/scene/template_loader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_types.h"
#include "engine/scene/world.h"
#include "engine/scene/xml_position.h"

namespace Mitosa {
namespace {

constexpr std::string_view kObject = "Object";
constexpr std::string_view kOverride = "Override";
/// Starts a field value that names an object by its path from the component's own object: "@Body/Sprite", "@.".
constexpr std::string_view kReference = "@";

struct SourceFile {
    std::string Name;
    std::string Text;

    int LineOf(std::ptrdiff_t offset) const { return XmlPosition::LineOf(Text, offset); }
    std::ptrdiff_t At(const pugi::xml_node& node, std::string_view attribute) const {
        return XmlPosition::AttributeOffset(Text, node, attribute);
    }
};

/// One build: the files open along the include chain and the first error met.
class TemplateBuild {
public:
    std::optional<AssetError> Error;
    // Set only when the template asked for is itself not found; a missing include is an error of
    // the file that names it.
    bool TopMissing = false;

    std::unique_ptr<SceneObject> FromText(std::string text, std::string file, std::string path) {
        auto source = std::make_unique<SourceFile>(SourceFile{std::move(file), std::move(text)});
        // The document and the source live only until this returns, so what outlasts the file,
        // such as a recorded reference, must copy its strings.
        pugi::xml_document document;
        // Naming UTF-8 keeps pugixml from guessing the encoding and converting the text, so its
        // offsets count bytes of Text.
        const pugi::xml_parse_result parsed =
            document.load_buffer(source->Text.data(), source->Text.size(), pugi::parse_default, pugi::encoding_utf8);
        if (!parsed) {
            Fail(*source, parsed.offset, fmt::format("bad XML: {}", parsed.description()));
            return nullptr;
        }
        const pugi::xml_node root = document.document_element();
        if (root.name() != kObject) {
            Fail(*source, root.offset_debug(), fmt::format("a template holds one <Object>, not <{}>", root.name()));
            return nullptr;
        }
        // The path is on the chain only while its element is built, so a template may be included
        // twice side by side but not inside itself.
        _chain.push_back(std::move(path));
        // Depth starts again at 0 for each file, so kMaxDepth limits nesting within one file, and
        // the chain check stops endless includes.
        auto built = Object(root, *source, 0);
        _chain.pop_back();
        return built;
    }

    std::unique_ptr<SceneObject> Include(std::string_view path, const SourceFile* site, std::ptrdiff_t offset) {
        // With "A" and "B" on the chain, including "A" gives "circular include: A -> B -> A".
        // `site` is null only for the first template, when the chain is empty and this test cannot
        // match.
        if (std::ranges::find(_chain, path) != _chain.end()) {
            std::string cycle;
            for (const std::string& entry : _chain) cycle += entry + " -> ";
            Fail(*site, offset, fmt::format("circular include: {}{}", cycle, path));
            return nullptr;
        }
        const Resources& resources = Resources::Current();
        LoadedText loaded = resources.ReadText(path, ".xml");
        if (loaded.Status == ResourceStatus::NotFound) {
            if (site) {
                Fail(*site, offset, fmt::format("template not found: {}", path));
            } else {
                TopMissing = true;
                Error =
                    AssetError{loaded.File.empty() ? std::string(path) : loaded.File.string(), 0, "template not found"};
            }
            return nullptr;
        }
        return FromText(std::move(loaded.Text), loaded.File.string(), std::string(path));
    }

private:
    void Fail(const SourceFile& source, std::ptrdiff_t offset, std::string message) {
        if (!Error) Error = AssetError{source.Name, source.LineOf(offset), std::move(message)};
    }

    // The steps go in a fixed order: the included template, then attributes, children, and last
    // the layers' attributes. Overrides written as attributes therefore see only what the included
    // template brought, not the components written inside this element.
    std::unique_ptr<SceneObject> Object(const pugi::xml_node& node, const SourceFile& source, int depth) {
        if (depth >= TemplateLoader::kMaxDepth) {
            Fail(source, node.offset_debug(), "objects are nested too deep");
            return nullptr;
        }
        std::unique_ptr<SceneObject> object;
        const pugi::xml_attribute include = node.attribute("template");
        if (include) {
            object = Include(include.value(), &source, source.At(node, "template"));
            if (!object) return nullptr;
        } else {
            object = std::make_unique<SceneObject>();
        }
        std::vector<Extended> extended;
        for (const pugi::xml_attribute& attribute : node.attributes()) {
            const std::string_view name = attribute.name();
            if (name == "template") continue;
            // A registered attribute is taken first, so it wins over a built-in one or a component
            // field of the same name.
            if (Defer(name, attribute.value(), extended)) continue;
            if (ObjectAttribute(*object, name, attribute.value(), source, node)) continue;
            // ObjectAttribute returns false both for a bad value and for a name it does not know;
            // Error tells them apart. Without this check, a bad "layer" would be tried as a
            // component field.
            if (Error) return nullptr;
            // Without an include the object has no components yet, so a leftover name cannot be an
            // override.
            if (!include) {
                Fail(source, source.At(node, name), fmt::format("unknown attribute {} of <Object>", name));
                return nullptr;
            }
            if (!Override(*object, name, attribute.value(), source, node)) return nullptr;
        }
        if (!Children(*object, node, source, depth)) return nullptr;
        if (!ApplyExtended(*object, extended, source, node)) return nullptr;
        return object;
    }

    /// The child objects, overrides and components of an element, added to `object`.
    bool Children(SceneObject& object, const pugi::xml_node& node, const SourceFile& source, int depth) {
        // Document order matters: an Override element finds only descendants that the include or
        // earlier elements have added.
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            const std::string_view kind = child.name();
            if (kind == kObject) {
                auto built = Object(child, source, depth + 1);
                if (!built) return false;
                object.AddChild(std::move(built));
            } else if (kind == kOverride) {
                if (!OverrideElement(object, child, source, depth)) return false;
            } else if (!AddComponent(object, child, source)) {
                return false;
            }
        }
        return true;
    }

    /// An attribute that a layer above gave objects; it waits until the object's components are there.
    struct Extended {
        int Rank;
        ObjectAttributeSetter Setter;
        std::string_view Name;
        std::string_view Value;
    };

    static bool Defer(std::string_view name, std::string_view value, std::vector<Extended>& extended) {
        int rank = 0;
        const ObjectAttributeSetter* setter = SceneTypes::Current().FindObjectAttribute(name, rank);
        if (!setter) return false;
        // The views point into the parsed document, which stays alive until ApplyExtended has run;
        // the setter is copied.
        extended.push_back({rank, *setter, name, value});
        return true;
    }

    bool ApplyExtended(SceneObject& object, std::vector<Extended>& extended, const SourceFile& source,
                       const pugi::xml_node& node) {
        // Each name has a rank of its own and appears once on an element, so the order is total.
        std::ranges::sort(extended, {}, &Extended::Rank);
        for (const Extended& attribute : extended) {
            if (const std::optional<std::string> wrong = attribute.Setter(object, attribute.Value)) {
                Fail(source, source.At(node, attribute.Name),
                     fmt::format("bad value \"{}\" for {}: {}", attribute.Value, attribute.Name, *wrong));
                return false;
            }
        }
        return true;
    }

    /// False when the attribute is not one of the object's own (or is broken, which sets the error).
    bool ObjectAttribute(SceneObject& object, std::string_view name, std::string_view value, const SourceFile& source,
                         const pugi::xml_node& node) {
        const auto bad = [&] {
            Fail(source, source.At(node, name), fmt::format("bad value \"{}\" for {} of <Object>", value, name));
            return false;
        };
        if (name == "name") {
            object.SetName(std::string(value));
        } else if (name == "tag") {
            object.SetTag(std::string(value));
        } else if (name == "layer") {
            const int layer = Layers::Current().NameToLayer(value);
            if (layer < 0) return bad();
            object.SetLayer(layer);
        } else if (name == "active") {
            if (value != "true" && value != "false") return bad();
            object.SetActive(value == "true");
        } else if (name == "position" || name == "scale" || name == "rotation") {
            // Parsed into a local first, so a bad value such as "1 2" leaves the object's
            // transform as it was.
            Vector3 vector;
            if (!ParseFloats(value, &vector.x, 3)) return bad();
            if (name == "position") object.SetLocalPosition(vector);
            if (name == "scale") object.SetLocalScale(vector);
            if (name == "rotation") object.SetLocalRotation(FromEuler(vector));
        } else {
            return false;
        }
        return true;
    }

    bool SetField(Component& component, const ComponentType& type, SceneObject& owner, std::string_view field,
                  std::string_view value, const SourceFile& source, const pugi::xml_node& node) {
        // The "@" decides before the field's type is looked at: a text value that starts with it
        // is still taken as a reference, and fails if the field is no registered handle.
        if (value.starts_with(kReference)) return SetReference(component, type, owner, field, value, source, node);
        switch (SetFieldFromText(*type.Reflection, type.Self(component), field, value)) {
            case FieldStatus::Set:
                return true;
            case FieldStatus::UnknownField:
                Fail(source, source.At(node, field), fmt::format("{} has no field {}", type.Name, field));
                return false;
            case FieldStatus::BadValue:
                Fail(source, source.At(node, field),
                     fmt::format("bad value \"{}\" for {}.{}", value, type.Name, field));
                return false;
        }
        return false;
    }

    /// A reference is resolved once the whole tree is built, so that it may point anywhere below its owner.
    bool SetReference(Component& component, const ComponentType& type, SceneObject& owner, std::string_view field,
                      std::string_view value, const SourceFile& source, const pugi::xml_node& node) {
        const FieldInfo* info = FindTemplateField(*type.Reflection, field);
        const AssignReference assign = info ? SceneTypes::Current().FindReference(info->Type) : nullptr;
        if (!assign) {
            Fail(source, source.At(node, field),
                 info ? fmt::format("{}.{} does not refer to objects", type.Name, field)
                      : fmt::format("{} has no field {}", type.Name, field));
            return false;
        }
        // Field and Owner are raw addresses into the tree; moving the unique_ptr that holds a
        // component or an object does not change them. The line is worked out now, because the
        // source text is gone by the time the references are resolved.
        _references.push_back({info->Address(type.Self(component)), assign, &owner,
                               std::string(value.substr(kReference.size())), type.Name + "." + std::string(field),
                               AssetError{source.Name, source.LineOf(source.At(node, field)), {}}});
        return true;
    }

public:
    /// Points the references at their targets; false, with the error set, when one finds none.
    bool ResolveReferences() {
        // Entries run in the order they were recorded. An included template records its own first,
        // so an override of the same field comes later and wins.
        for (auto& reference : _references) {
            // "@." was stored as ".", which is the owner itself; "@Body/Sprite" was stored as
            // "Body/Sprite" and is searched for from the owner.
            SceneObject* target = reference.Path == "." ? reference.Owner : reference.Owner->Find(reference.Path);
            // Assign also fails when the object is there but has no component of the handle's
            // class.
            if (!target || !reference.Assign(reference.Field, *target)) {
                if (!Error) {
                    Error = std::move(reference.Place);
                    Error->Message = fmt::format("{} finds nothing at \"{}\"", reference.Name, reference.Path);
                }
                return false;
            }
        }
        _references.clear();
        return true;
    }

private:
    bool AddComponent(SceneObject& object, const pugi::xml_node& node, const SourceFile& source) {
        const ComponentType* type = SceneTypes::Current().FindComponent(node.name());
        // A registered type with no Create is reported like an unknown name, because a template
        // cannot make one.
        if (!type || !type->Create) {
            Fail(source, node.offset_debug(), fmt::format("unknown component {}", node.name()));
            return false;
        }
        // Fields are set while the component is still outside the object, so it already has its
        // values when AddComponent takes it; a failure before that discards it.
        std::unique_ptr<Component> made = type->Create();
        Component& component = *made;
        for (const pugi::xml_attribute& attribute : node.attributes()) {
            const std::string_view name = attribute.name();
            if (name == "enabled") {
                const std::string_view value = attribute.value();
                if (value != "true" && value != "false") {
                    Fail(source, source.At(node, "enabled"), fmt::format("bad value \"{}\" for enabled", value));
                    return false;
                }
                component.SetEnabled(value == "true");
            } else if (!SetField(component, *type, object, name, attribute.value(), source, node)) {
                return false;
            }
        }
        object.AddComponent(std::move(made), *type);
        return true;
    }

    /// "Field" goes to the first component that has such a field, "Class.Field" to the first of that class.
    bool Override(SceneObject& object, std::string_view name, std::string_view value, const SourceFile& source,
                  const pugi::xml_node& node) {
        // "Sprite.Color" has its dot at 6, giving class "Sprite" and field "Color"; "Color" alone
        // leaves the class empty, and the components are searched by field.
        const auto dot = name.find('.');
        const std::string_view className = dot == std::string_view::npos ? std::string_view() : name.substr(0, dot);
        const std::string_view field = dot == std::string_view::npos ? name : name.substr(dot + 1);
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            Component& component = object.ComponentAt(i);
            const ComponentType& type = component.Type();
            // The first match decides: if its SetField fails, later components are not tried. With
            // a class name only the type's name counts here, and a missing field is then reported
            // by SetField.
            if (!className.empty() ? type.Name == className : FindTemplateField(*type.Reflection, field) != nullptr) {
                return SetField(component, type, object, field, value, source, node);
            }
        }
        Fail(source, node.offset_debug(),
             fmt::format("{} has no component with {}", object.Name(), className.empty() ? field : name));
        return false;
    }

    /// Sets fields of a descendant, and adds the element's children to it: rows into an included list's content.
    bool OverrideElement(SceneObject& object, const pugi::xml_node& node, const SourceFile& source, int depth) {
        SceneObject* target = object.Find(node.attribute("path").value());
        if (!node.attribute("path") || !target || target == &object) {
            Fail(source, node.offset_debug(),
                 fmt::format("<Override> names no descendant: \"{}\"", node.attribute("path").value()));
            return false;
        }
        std::vector<Extended> extended;
        for (const pugi::xml_attribute& attribute : node.attributes()) {
            const std::string_view name = attribute.name();
            if (name == "path" || Defer(name, attribute.value(), extended)) continue;
            if (ObjectAttribute(*target, name, attribute.value(), source, node)) continue;
            if (Error || !Override(*target, name, attribute.value(), source, node)) return false;
        }
        // An Override element counts as a level: at depth 0 its child objects are built at depth
        // 2.
        if (!Children(*target, node, source, depth + 1)) return false;
        return ApplyExtended(*target, extended, source, node);
    }

    struct Reference {
        void* Field;
        AssignReference Assign;
        SceneObject* Owner;
        std::string Path;
        std::string Name;
        AssetError Place;
    };

    std::vector<std::string> _chain;
    std::vector<Reference> _references;
};

// A broken template still has the status Loaded; NotFound is kept for a missing top file. A failed
// reference also sets Error, so Root is filled only after that last check, and a tree with an
// error is destroyed with `root`.
TemplateResult Finish(TemplateBuild& build, std::unique_ptr<SceneObject> root) {
    TemplateResult result;
    result.Status = build.TopMissing ? ResourceStatus::NotFound : ResourceStatus::Loaded;
    if (root) build.ResolveReferences();
    result.Error = std::move(build.Error);
    if (!result.Error) result.Root = std::move(root);
    return result;
}

// `path` is taken by value so that it lives in the coroutine's own frame across the wait. Only the
// top file is awaited; included templates are read by Include with ReadText while the tree is
// built.
Task<TemplateResult> LoadThenBuild(std::string path) {
    LoadedText loaded = co_await Resources::Current().LoadTextAsync(path, ".xml");
    if (loaded.Status == ResourceStatus::NotFound) {
        TemplateResult missing;
        missing.Error = AssetError{loaded.File.empty() ? path : loaded.File.string(), 0, "template not found"};
        co_return missing;
    }
    TemplateBuild build;
    auto root = build.FromText(std::move(loaded.Text), loaded.File.string(), path);
    co_return Finish(build, std::move(root));
}

}  // namespace

TemplateLoader& TemplateLoader::Current() {
    return Services::Get<TemplateLoader>();
}

TemplateResult TemplateLoader::Load(std::string_view path) const {
    TemplateBuild build;
    auto root = build.Include(path, nullptr, 0);
    return Finish(build, std::move(root));
}

Task<TemplateResult> TemplateLoader::LoadAsync(std::string path) const {
    return LoadThenBuild(std::move(path));
}

TemplateResult TemplateLoader::Build(std::string_view text, std::string file) const {
    Mitosa::TemplateBuild build;
    // The file name also serves as the path on the include chain, so an include equal to `file` is
    // reported as circular.
    auto root = build.FromText(std::string(text), file, file);
    return Finish(build, std::move(root));
}

SceneObject* TemplateLoader::Instantiate(std::string_view path, SceneObject* parent) const {
    // Nothing reaches the world unless the whole tree was built, so a broken template leaves no
    // partial objects there.
    TemplateResult result = Load(path);
    if (!result.Root) {
        Log::Error("Could not build the template {}: {}", path, result.Error ? result.Error->ToString() : "");
        return nullptr;
    }
    return &World::Current().Add(std::move(result.Root), parent);
}

}  // namespace Mitosa
