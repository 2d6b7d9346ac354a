/*
 * Turns a scene file's JSON into prototype trees and copies those trees into a scene. Read does
 * the parsing and building through one PrototypeBuilder and never sees the scene, while PlaceIn
 * works from the finished roots alone. The two queries walk the same roots without changing them.
 * The loader made at the end maps a scene index to a path and runs both steps.
 */
#include "engine/data/SceneFile.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/data/DataError.h"
#include "engine/data/JsonFile.h"
#include "engine/data/PrototypeBuilder.h"

namespace engine {

namespace {

// The result refers into `json`, so the caller keeps that document alive while it reads the array.
const nlohmann::json& ObjectsOf(const nlohmann::json& json, const std::string& displayName) {
    const nlohmann::json& objects = SoleKey(json, "objects", "a scene file holds {\"objects\": [...]}", displayName);
    if (!objects.is_array()) {
        throw DataError(displayName, JsonPath() / "objects", "expected an array, got " + DescribeJsonType(objects));
    }
    return objects;
}

}  // namespace

SceneFile SceneFile::Read(const std::filesystem::path& file, TemplateLibrary& templates) {
    const std::string displayName = file.generic_string();
    const nlohmann::json json = ReadJsonFile(file, displayName);
    const nlohmann::json& objects = ObjectsOf(json, displayName);
    PrototypeBuilder builder(displayName, PrototypeBuilder::FileKind::Scene, templates);
    SceneFile sceneFile;
    sceneFile.m_File = displayName;
    for (size_t i = 0; i < objects.size(); ++i) {
        // Braces evaluate left to right, so BuildRoot sees the entry before value() does; on an
        // entry that is not an object, value() throws the JSON library's own exception, not a
        // DataError.
        sceneFile.m_Roots.push_back(
            {builder.BuildRoot(objects[i], JsonPath() / "objects" / i), objects[i].value("surviveLoad", false)});
    }
    // Comes after the last root, when the objects of the whole file exist.
    builder.Finish();
    return sceneFile;
}

void SceneFile::PlaceIn(Scene& scene) const {
    std::vector<const SceneObject*> prototypes;
    for (const Root& root : m_Roots) prototypes.push_back(root.prototype.get());
    const std::vector<SceneObject*> placed = scene.InstantiateAll(prototypes);
    // Relies on InstantiateAll returning one copy per prototype in the order given, so that i
    // names both a root and its copy.
    for (size_t i = 0; i < m_Roots.size(); ++i) {
        if (m_Roots[i].survivesLoad) scene.MarkSurvivesLoad(*placed[i]);
    }
}

bool SceneFile::Holds(const RefTarget& target) const {
    std::vector<const SceneObject*> open;
    for (const Root& root : m_Roots) open.push_back(root.prototype.get());
    while (!open.empty()) {
        const SceneObject& object = *open.back();
        open.pop_back();
        for (size_t i = 0; i < object.GetComponentCount(); ++i) {
            if (target.accepts(&object.GetComponentAt(i))) return true;
        }
        for (size_t i = 0; i < object.GetChildCount(); ++i) open.push_back(&object.GetChild(i));
    }
    return false;
}

// Depth first with an explicit stack, so the last one pushed is visited first: roots A and B, with
// C and D under B, come as B, D, C, A.
void SceneFile::ForEachComponent(const std::function<void(const Component&)>& visit) const {
    std::vector<const SceneObject*> open;
    for (const Root& root : m_Roots) open.push_back(root.prototype.get());
    while (!open.empty()) {
        const SceneObject& object = *open.back();
        open.pop_back();
        for (size_t i = 0; i < object.GetComponentCount(); ++i) visit(object.GetComponentAt(i));
        for (size_t i = 0; i < object.GetChildCount(); ++i) open.push_back(&object.GetChild(i));
    }
}

void LoadSceneFile(const std::filesystem::path& file, Scene& scene, TemplateLibrary& templates) {
    SceneFile::Read(file, templates).PlaceIn(scene);
}

SceneManager::Loader MakeSceneFileLoader(TemplateLibrary& templates) {
    return [&templates](int index, Scene& scene) {
        // Index 3 reads scenes/3.json, afresh on each call.
        LoadSceneFile(templates.GetDataRoot() / "scenes" / (std::to_string(index) + ".json"), scene, templates);
    };
}

}  // namespace engine
