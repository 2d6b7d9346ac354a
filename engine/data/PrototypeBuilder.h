// Builds the prototype trees of one scene or template file. The scene loader and the TemplateLibrary
// use it. Objects and components are made first; fields, overrides and references are read in Finish,
// once every object of the file exists, so that a field can name an object that comes later.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/data/JsonPath.h"
#include "engine/data/TemplateLibrary.h"

namespace engine {

class PrototypeBuilder {
public:
    enum class FileKind { Scene, Template };

    PrototypeBuilder(std::string file, FileKind kind, TemplateLibrary& templates);

    // The first pass over one root object (a plain object or a template instance) at `path`.
    std::unique_ptr<SceneObject> BuildRoot(const nlohmann::json& object, const JsonPath& path);
    // The second pass: fields, overrides and references of everything built so far.
    void Finish();

    ObjectIds TakeIds() { return std::move(m_Ids); }

private:
    struct PendingFields {
        Component* component;
        const nlohmann::json* json;
        JsonPath path;
    };
    struct PendingOverrides {
        SceneObject* root;
        ObjectIds ids;  // the instance's own, mapped onto its copy
        std::string templateName;
        const nlohmann::json* json;
        JsonPath path;
    };

    // Makes the object under `parent`, or as `root` when there is no parent.
    SceneObject& Build(const nlohmann::json& object, const JsonPath& path, SceneObject* parent,
                       std::unique_ptr<SceneObject>* root);
    SceneObject& BuildPlain(const nlohmann::json& object, const JsonPath& path, SceneObject* parent,
                            std::unique_ptr<SceneObject>* root);
    SceneObject& BuildInstance(const nlohmann::json& object, const JsonPath& path, SceneObject* parent,
                               std::unique_ptr<SceneObject>* root);
    void ReadHeader(SceneObject& target, const nlohmann::json& object, const JsonPath& path, bool isRoot,
                    std::initializer_list<std::string_view> reserved);
    void AddComponents(SceneObject& target, const nlohmann::json& list, const JsonPath& path);
    void ApplyOverride(const PendingOverrides& instance, const nlohmann::json& override, const JsonPath& path);
    const nlohmann::json& ArrayAt(const nlohmann::json& object, std::string_view key, const JsonPath& path) const;
    [[noreturn]] void Fail(const JsonPath& path, const std::string& reason) const;

    std::string m_File;
    FileKind m_Kind;
    TemplateLibrary& m_Templates;
    ObjectIds m_Ids;
    std::vector<PendingFields> m_Fields;
    std::vector<PendingOverrides> m_Overrides;
};

}  // namespace engine
