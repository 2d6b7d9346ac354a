// The authored records (data/records): each file is read once, on first use, and shared read-only for
// the life of the library. Game code asks for a record by its path, record and component fields refer
// to records by path, and LoadFolder gives every record of a folder (the visual levels of a prestige).
// Paths come from data and never resolve outside the library's roots.
//
// A record file is a JSON object: {"type": "<registered record type>", "<m_Field>": value, ...}.
// Object reference fields of a record may name templates ({"template": "templates/x"}, or null) once
// a TemplateLibrary reads from this library; a record never points into a scene.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/DataPath.h"
#include "engine/data/Record.h"
#include "engine/data/RecordRegistry.h"

namespace engine {

class TemplateLibrary;

class RecordLibrary {
public:
    // References name records under `recordRoot`; LoadFolder lists folders under `folderRoot`, which is
    // the record root when left empty. The registry must outlive the library.
    RecordLibrary(const RecordRegistry& registry, std::filesystem::path recordRoot,
                  std::filesystem::path folderRoot = {});
    RecordLibrary(const RecordLibrary&) = delete;
    RecordLibrary& operator=(const RecordLibrary&) = delete;

    // The record at `path` ("curves/parking_slot_reward"). Throws DataError when it is missing,
    // malformed or not a T.
    template <class T>
    const T& Get(std::string_view path) {
        return static_cast<const T&>(Resolve(path, RecordTarget::Of<T>(), {}));
    }

    // Every *.json record directly in `folder` under the folder root, sorted by file name (byte order,
    // so "Level_10" comes before "Level_2"). Throws DataError when the folder does not exist.
    std::vector<const Record*> LoadFolder(std::string_view folder);
    template <class T>
    std::vector<const T*> LoadFolder(std::string_view folder) {
        std::vector<const T*> typed;
        for (const Record* record : LoadFolder(folder, RecordTarget::Of<T>())) {
            typed.push_back(static_cast<const T*>(record));
        }
        return typed;
    }

    // For loaders: the record a field at `site` names, checked against what the field accepts. Errors
    // name the site; an empty site means the path came from code.
    const Record& Resolve(std::string_view path, const RecordTarget& target, const DataSite& site);

    // Where LoadFolder looks, for messages about a folder's records.
    const std::filesystem::path& GetFolderRoot() const { return m_FolderRoot; }

    // Where record fields find the templates they name; the TemplateLibrary built over this library
    // sets itself for its lifetime. Without one, such fields are refused.
    void SetTemplates(TemplateLibrary* templates) { m_Templates = templates; }
    TemplateLibrary* GetTemplates() const { return m_Templates; }

private:
    std::vector<const Record*> LoadFolder(std::string_view folder, const RecordTarget& target);
    const Record& Load(const std::filesystem::path& root, std::string_view name, const DataSite& site);
    std::unique_ptr<Record> Read(const std::filesystem::path& file, const std::string& displayName,
                                 std::string_view name);
    static void CheckKind(const Record& record, const RecordTarget& target, const DataSite& site,
                          const std::string& displayName);

    const RecordRegistry& m_Registry;
    TemplateLibrary* m_Templates = nullptr;
    std::filesystem::path m_RecordRoot;
    std::filesystem::path m_FolderRoot;
    std::map<std::string, std::unique_ptr<Record>> m_Records;           // by canonical file path
    std::map<std::string, const Record*, std::less<>> m_RecordsByName;  // by root/name.json as asked
    std::vector<std::string> m_LoadingFiles;                            // canonical paths being read, for cycles
    std::vector<std::string> m_LoadingNames;                            // the same as authored, for the message
};

}  // namespace engine
