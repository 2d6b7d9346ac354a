// The templates (prefabs) under data/templates: each file is read once, on first use, into a prototype
// tree outside any scene that lives as long as the library. Scene and template files place copies of
// them, spawner fields point at them ({"template": "templates/car"}) and game code spawns them with
// Scene::Instantiate(library.Get("templates/car")).
//
// A template file holds exactly one root object: {"object": { ...an object as in a scene file... }}.
// Its ids are its own; a template may place other templates, but never itself, directly or not.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/DataPath.h"

namespace engine {

class RecordLibrary;

// The "id"s of one scene or template file.
using ObjectIds = std::unordered_map<std::string, SceneObject*>;

class TemplateLibrary {
public:
    // `dataRoot` holds templates/, so template names read "templates/car". The registry and the record
    // library must outlive this one; the record library's records may name templates of this one while
    // it lives.
    TemplateLibrary(std::filesystem::path dataRoot, const ComponentRegistry& components, RecordLibrary& records);
    TemplateLibrary(const TemplateLibrary&) = delete;
    TemplateLibrary& operator=(const TemplateLibrary&) = delete;
    ~TemplateLibrary();

    // The prototype of `name`. Throws DataError when it is missing or bad.
    const SceneObject& Get(std::string_view name);

    const std::filesystem::path& GetDataRoot() const { return m_DataRoot; }
    const ComponentRegistry& GetComponents() const { return m_Components; }
    RecordLibrary& GetRecords() const { return m_Records; }

    // For the loaders: a template with its ids, needed by a file at `site`, where a missing template or
    // a cycle is reported.
    struct Entry {
        std::unique_ptr<SceneObject> root;
        ObjectIds ids;
    };
    const Entry& Load(std::string_view name, const DataSite& site);

private:
    Entry Read(const std::filesystem::path& file, const std::string& displayName);

    std::filesystem::path m_DataRoot;
    const ComponentRegistry& m_Components;
    RecordLibrary& m_Records;
    std::map<std::string, Entry, std::less<>> m_Templates;
    std::vector<std::string> m_Loading;  // names being read, innermost last, for cycles
};

}  // namespace engine
