/*
 * Turns the JSON of one scene or template file into prototype objects in two passes. BuildRoot
 * walks the tree depth first: it creates plain objects or copies templates, applies headers,
 * records ids, and queues component fields and overrides as pointers into the JSON. Finish then
 * works through both queues, resolving references through IdBinder, and checks the components
 * last. The caller must keep the JSON and the returned roots alive until Finish is done, and call
 * TakeIds after it, because the binders look ids up in m_Ids.
 */
#include "engine/data/PrototypeBuilder.h"

#include "engine/data/DataError.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/data/JsonFile.h"
#include "engine/data/PrototypeCopier.h"
#include "engine/data/RecordLibrary.h"

namespace engine {

namespace {

// ArrayAt returns a reference, so a missing key needs an empty array that outlives the call.
const nlohmann::json kNoEntries = nlohmann::json::array();

// What a file says about an object itself. A template instance starts from its template's values, so
// that only what the instance writes replaces them.
struct ObjectHeader {
    std::string id;
    std::string name;
    std::string tag;
    int32_t layer;
    bool active;
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
    bool surviveLoad = false;

    // The id and surviveLoad are not taken from the object, so an instance has no id unless it
    // writes one. The rest carries over: if the template has layer 3 and the instance writes just
    // a position, ApplyTo sets layer 3 again.
    explicit ObjectHeader(const SceneObject& object)
        : name(object.GetName()),
          tag(object.GetTag()),
          layer(object.GetLayer()),
          active(object.IsActiveSelf()),
          position(object.GetLocalPosition()),
          rotation(object.GetLocalRotation()),
          scale(object.GetLocalScale()) {}

    void Reflect(Reflector& r) {
        r.Field("id", id);
        r.Field("name", name);
        r.Field("tag", tag);
        r.Field("layer", layer);
        r.Field("active", active);
        r.Field("position", position);
        r.Field("rotation", rotation);
        r.Field("scale", scale);
        r.Field("surviveLoad", surviveLoad);
    }

    void ApplyTo(SceneObject& object) const {
        object.SetName(name);
        object.SetTag(tag);
        object.SetLayer(layer);
        object.SetActive(active);
        object.SetLocalPosition(position);
        object.SetLocalRotation(rotation);
        object.SetLocalScale(scale);
    }
};

// Says which component an override changes. An empty path means the instance's root, and index
// counts from zero among the components of that type on the object.
struct OverrideHeader {
    std::string path;
    std::string component;
    int32_t index = 0;

    void Reflect(Reflector& r) {
        r.Field("path", path);
        r.Field("component", component);
        r.Field("index", index);
    }
};

// Binds references by the file's ids, innermost scope first: a template instance's own ids come before
// those of the file that places it. An id may be followed by a child path ("door/Handle").
class IdBinder final : public ReferenceBinder {
public:
    // Keeps a view of the file name and pointers to the id maps, so both must outlive the binder.
    // The scope name is used for error messages.
    IdBinder(std::string_view file, std::vector<const ObjectIds*> scopes, std::string scopeName,
             TemplateLibrary& templates)
        : m_File(file), m_Scopes(std::move(scopes)), m_ScopeName(std::move(scopeName)), m_Templates(templates) {}

    // A string is looked up as an id, null clears the field, and anything else must name a
    // template. Null matters in an override, where it removes a reference that the copied template
    // had set.
    void Bind(RefBase& ref, const RefTarget& target, const nlohmann::json& value, const JsonPath& path) override {
        if (value.is_null()) {
            ref.SetHandle({});
            return;
        }
        SceneObject& object = value.is_string() ? FindById(value.get<std::string>(), path) : FindTemplate(value, path);
        Object* bound = AcceptedPart(object, target);
        if (!bound) {
            const std::string what = value.is_string()
                                         ? "object '" + Excerpt(value.get<std::string>()) + "'"
                                         : "template '" + Excerpt(value["template"].get<std::string>()) + "'";
            Fail(path, what + " has no " + ReadableTypeName(*target.type));
        }
        ref.SetHandle(bound->GetHandle());
    }

private:
    SceneObject* Lookup(const std::string& id) const {
        for (const ObjectIds* scope : m_Scopes) {
            if (const auto found = scope->find(id); found != scope->end()) return found->second;
        }
        return nullptr;
    }

    // The whole text is tried as an id first, then it is split at the first '/':
    // "door/Frame/Handle" looks up "door" and asks that object for the child "Frame/Handle". If an
    // inner scope has "door" without such a child, this fails and does not go on to a "door" in an
    // outer scope.
    SceneObject& FindById(const std::string& id, const JsonPath& path) const {
        if (SceneObject* object = Lookup(id)) return *object;
        const size_t slash = id.find('/');
        SceneObject* base = slash == std::string::npos ? nullptr : Lookup(id.substr(0, slash));
        if (!base) Fail(path, "no object with id '" + Excerpt(id) + "' in " + m_ScopeName);
        SceneObject* child = base->FindChild(id.substr(slash + 1));
        if (!child) {
            Fail(path,
                 "no child '" + Excerpt(id.substr(slash + 1)) + "' under id '" + Excerpt(id.substr(0, slash)) + "'");
        }
        return *child;
    }

    // Binds to the root the library holds, not to a copy as in BuildInstance.
    SceneObject& FindTemplate(const nlohmann::json& value, const JsonPath& path) const {
        const std::string* name = TemplateNameOf(value);
        if (!name) {
            Fail(path,
                 "expected an object id, {\"template\": \"templates/...\"} or null, got " + DescribeJsonType(value));
        }
        return *m_Templates.Load(*name, {m_File, (path / "template").String()}).root;
    }

    [[noreturn]] void Fail(const JsonPath& path, const std::string& reason) const {
        throw DataError(std::string(m_File), path, reason);
    }

    std::string_view m_File;
    std::vector<const ObjectIds*> m_Scopes;
    std::string m_ScopeName;
    TemplateLibrary& m_Templates;
};

// Counts down on matching types alone, since && skips the decrement for the others. With
// components Box, Light, Box and index 1, the first Box lowers it to 0, Light leaves it, and the
// second Box is returned. Null means there are too few of that type.
Component* NthOfType(const SceneObject& object, std::string_view typeName, int32_t index) {
    for (size_t i = 0; i < object.GetComponentCount(); ++i) {
        Component& component = object.GetComponentAt(i);
        if (component.TypeName() == typeName && index-- == 0) return &component;
    }
    return nullptr;
}

}  // namespace

PrototypeBuilder::PrototypeBuilder(std::string file, FileKind kind, TemplateLibrary& templates)
    : m_File(std::move(file)), m_Kind(kind), m_Templates(templates) {}

// With no parent, ownership comes back through the out parameter. If Build throws, the partial
// tree is destroyed while the queues may still point into it, so Finish must not be called on this
// builder afterwards.
std::unique_ptr<SceneObject> PrototypeBuilder::BuildRoot(const nlohmann::json& object, const JsonPath& path) {
    std::unique_ptr<SceneObject> root;
    Build(object, path, nullptr, &root);
    return root;
}

void PrototypeBuilder::Finish() {
    IdBinder binder(m_File, {&m_Ids}, "this file", m_Templates);
    const JsonFieldReader::Context context{m_File, &binder, &m_Templates.GetRecords()};
    for (const PendingFields& pending : m_Fields) {
        // AddComponents has already used "type" and "enabled", so they are passed as reserved
        // names.
        JsonFieldReader::Read(*pending.component, *pending.json, pending.path, context, {"type", "enabled"});
    }
    // Entries apply in array order, so if two set the same field of one component, the later value
    // stands.
    for (const PendingOverrides& instance : m_Overrides) {
        for (size_t i = 0; i < instance.json->size(); ++i) {
            ApplyOverride(instance, (*instance.json)[i], instance.path / i);
        }
    }
    // Comes after both loops, so a check that looks through a reference finds the other
    // component's fields and overrides already set.
    for (const PendingFields& pending : m_Fields) {
        if (std::string reason = pending.component->CheckAuthored(); !reason.empty()) {
            Fail(pending.path, pending.component->GetSceneObject().GetName() + ": " + reason);
        }
    }
}

SceneObject& PrototypeBuilder::Build(const nlohmann::json& object, const JsonPath& path, SceneObject* parent,
                                     std::unique_ptr<SceneObject>* root) {
    if (!object.is_object()) Fail(path, "expected an object, got " + DescribeJsonType(object));
    // The key's presence decides, not its value: "template": null still goes to BuildInstance,
    // which refuses it.
    return object.contains("template") ? BuildInstance(object, path, parent, root)
                                       : BuildPlain(object, path, parent, root);
}

SceneObject& PrototypeBuilder::BuildPlain(const nlohmann::json& object, const JsonPath& path, SceneObject* parent,
                                          std::unique_ptr<SceneObject>* root) {
    // Exactly one of parent and root is set: a child is owned by its parent, a root by the
    // caller's pointer. The empty name remains if the file gives none.
    SceneObject& target = parent ? parent->CreateChild("") : *(*root = SceneObject::CreatePrototype(""));
    ReadHeader(target, object, path, !parent, {"components", "children"});
    AddComponents(target, ArrayAt(object, "components", path), path / "components");
    const nlohmann::json& children = ArrayAt(object, "children", path);
    for (size_t i = 0; i < children.size(); ++i) Build(children[i], path / "children" / i, &target, nullptr);
    return target;
}

SceneObject& PrototypeBuilder::BuildInstance(const nlohmann::json& object, const JsonPath& path, SceneObject* parent,
                                             std::unique_ptr<SceneObject>* root) {
    const nlohmann::json& name = object["template"];
    if (!name.is_string()) {
        Fail(path / "template", "expected a template name such as \"templates/car\", got " + DescribeJsonType(name));
    }
    const TemplateLibrary::Entry& source =
        m_Templates.Load(name.get<std::string>(), {m_File, (path / "template").String()});
    PrototypeCopier copier;
    SceneObject& target = parent ? copier.CopyUnder(*source.root, *parent) : *(*root = copier.CopyAsRoot(*source.root));
    // Must follow the copy, because ReadHeader takes its defaults from the target as it stands.
    ReadHeader(target, object, path, !parent, {"template", "overrides"});

    const nlohmann::json& overrides = ArrayAt(object, "overrides", path);
    if (overrides.empty()) return target;
    PendingOverrides pending{&target, {}, name.get<std::string>(), &overrides, path / "overrides"};
    // Maps the template's ids onto this copy while the copier still exists, so "door" now names
    // the copied door. These ids stay out of m_Ids, so two instances of one template do not clash,
    // and the file's other fields cannot name them.
    for (const auto& [id, original] : source.ids) pending.ids.emplace(id, copier.CopyOf(*original));
    m_Overrides.push_back(std::move(pending));
    return target;
}

void PrototypeBuilder::ReadHeader(SceneObject& target, const nlohmann::json& object, const JsonPath& path, bool isRoot,
                                  std::initializer_list<std::string_view> reserved) {
    ObjectHeader header(target);
    JsonFieldReader::Read(header, object, path, {m_File}, reserved);
    header.ApplyTo(target);
    if (header.surviveLoad && (m_Kind != FileKind::Scene || !isRoot)) {
        Fail(path / "surviveLoad", "only root objects of a scene file can survive a load");
    }
    if (header.id.empty()) return;
    // FindById splits at '/', so an id holding one could be mistaken for an id and a child path.
    if (header.id.find('/') != std::string::npos) Fail(path / "id", "an id cannot contain '/'");
    if (!m_Ids.emplace(header.id, &target).second) {
        Fail(path / "id", "the id '" + Excerpt(header.id) + "' is used twice in this file");
    }
}

void PrototypeBuilder::AddComponents(SceneObject& target, const nlohmann::json& list, const JsonPath& path) {
    for (size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& entry = list[i];
        const JsonPath at = path / i;
        if (!entry.is_object()) Fail(at, "expected a component object, got " + DescribeJsonType(entry));
        const auto type = entry.find("type");
        if (type == entry.end() || !type->is_string()) {
            Fail(at / "type", "a component needs a \"type\" string naming its kind");
        }
        std::unique_ptr<Component> component = m_Templates.GetComponents().Create(type->get<std::string>());
        if (!component) {
            Fail(at / "type", "unknown component type '" + Excerpt(type->get<std::string>()) +
                                  "' (known: " + JoinNames(m_Templates.GetComponents().GetTypeNames()) + ")");
        }
        // When the key is left out, the component keeps the state it was created with.
        if (const auto enabled = entry.find("enabled"); enabled != entry.end()) {
            if (!enabled->is_boolean()) {
                Fail(at / "enabled", "expected true or false, got " + DescribeJsonType(*enabled));
            }
            component->SetEnabled(enabled->get<bool>());
        }
        m_Fields.push_back({&target.AddComponent(std::move(component)), &entry, at});
    }
}

// Finds the component by child path, type name and index, then reads "fields" into it. For
// example, path "Door", component "Light" and index 1 mean the second Light on the child Door.
void PrototypeBuilder::ApplyOverride(const PendingOverrides& instance, const nlohmann::json& override,
                                     const JsonPath& path) {
    OverrideHeader header;
    JsonFieldReader::Read(header, override, path, {m_File}, {"fields"});
    if (header.component.empty()) Fail(path / "component", "an override names the component type it changes");
    if (header.index < 0) Fail(path / "index", "the index cannot be negative");
    SceneObject* object = header.path.empty() ? instance.root : instance.root->FindChild(header.path);
    if (!object) Fail(path / "path", "no child '" + Excerpt(header.path) + "' in " + instance.templateName);
    Component* component = NthOfType(*object, header.component, header.index);
    if (!component) {
        Fail(path / "component", "no " + Excerpt(header.component) + " #" + std::to_string(header.index) + " on '" +
                                     object->GetName() + "' of " + instance.templateName);
    }
    const auto fields = override.find("fields");
    // Without "fields" the entry changes nothing, though its target has been checked.
    if (fields == override.end()) return;
    // The instance's ids come first: if both the template and this file have a "door", an override
    // means the instance's own.
    IdBinder binder(m_File, {&instance.ids, &m_Ids}, instance.templateName + " or this file", m_Templates);
    JsonFieldReader::Read(*component, *fields, path / "fields", {m_File, &binder, &m_Templates.GetRecords()});
}

// A missing key counts as an empty list, but a null value is refused like any other non-array. The
// result refers into the JSON or to kNoEntries, which is why BuildInstance can keep its address
// for Finish.
const nlohmann::json& PrototypeBuilder::ArrayAt(const nlohmann::json& object, std::string_view key,
                                                const JsonPath& path) const {
    const auto found = object.find(std::string(key));
    if (found == object.end()) return kNoEntries;
    if (!found->is_array()) Fail(path / key, "expected an array, got " + DescribeJsonType(*found));
    return *found;
}

void PrototypeBuilder::Fail(const JsonPath& path, const std::string& reason) const {
    throw DataError(m_File, path, reason);
}

}  // namespace engine
