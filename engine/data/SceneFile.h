// Scene files, data/scenes/<index>.json: {"objects": [ ...root objects... ]}. The game's scene loader
// reads them through here. The whole file is parsed and built into prototypes first; only then are
// they placed in the scene, all together, so a bad file leaves the scene untouched and every component
// exists before the first Awake.
//
// An object:
//   {"id": "unique-in-file", "name": "", "tag": "Untagged", "layer": 0, "active": true,
//    "position": [0, 0, 0], "rotation": [0, 0, 0] (Euler degrees), "scale": [1, 1, 1],
//    "surviveLoad": false (scene roots only),
//    "components": [{"type": "TypeName", "enabled": true, "m_Field": value, ...}],
//    "children": [ ...objects... ]}
// A template instance, a copy of the template with its own settings where given:
//   {"template": "templates/car", "id", "name", "tag", "layer", "active", "position", "rotation",
//    "scale", "surviveLoad",
//    "overrides": [{"path": "Child/SubChild" (root if absent), "component": "TypeName",
//                   "index": 0 (among components of that type), "fields": {"m_Field": value}}]}
// A reference field takes an id of the same file, "id/Child/Path" for an object under it,
// {"template": "templates/car"} for a template's prototype, or null. Override references look in the
// template's own ids first, then the file's.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/TemplateLibrary.h"

namespace engine {

// One scene file read into prototypes: reading checks everything, placing can then not fail, and the
// same file can be placed again (a reload) without reading it again.
class SceneFile {
public:
    // Throws DataError naming the file and the JSON path.
    static SceneFile Read(const std::filesystem::path& file, TemplateLibrary& templates);
    // Copies the file's objects into `scene`, all together, then marks the survivors.
    void PlaceIn(Scene& scene) const;

    // The file as errors name it.
    const std::string& GetFile() const { return m_File; }
    // Whether any object of the file, at any depth, carries a component `target` accepts.
    bool Holds(const RefTarget& target) const;
    // Calls `visit` with every component of the file's objects, at any depth, for checks at load.
    void ForEachComponent(const std::function<void(const Component&)>& visit) const;

private:
    struct Root {
        std::unique_ptr<SceneObject> prototype;
        bool survivesLoad;
    };
    std::string m_File;
    std::vector<Root> m_Roots;
};

// Adds the file's objects to `scene`. Throws DataError, leaving the scene as it was.
void LoadSceneFile(const std::filesystem::path& file, Scene& scene, TemplateLibrary& templates);

// A SceneManager loader that reads <data root>/scenes/<index>.json with `templates`, which must outlive it.
SceneManager::Loader MakeSceneFileLoader(TemplateLibrary& templates);

}  // namespace engine
