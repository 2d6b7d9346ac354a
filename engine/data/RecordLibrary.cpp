/*
 * Turns a record name into one shared, read-only record. A name is joined to a root, resolved to a
 * file and looked up in two maps: one by display name as a shortcut, one by file path that owns
 * the records. On a miss the file is parsed, its fields are read, and the result is cached only
 * once it is complete. The field reader is handed this library, so loading can re-enter itself for
 * nested record references, and the stack of files being loaded stops cycles. The kind a caller
 * expects is checked after loading, so it never affects what is cached.
 */
#include "engine/data/RecordLibrary.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/data/DataError.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/data/JsonFile.h"
#include "engine/data/TemplateLibrary.h"

namespace engine {

namespace {

// The result is used in messages and also as the key of m_RecordsByName, so both uses must build
// it here. "curves/a" under root "data" gives "data/curves/a.json"; the root in the key keeps
// equal names under two roots apart.
std::string DisplayName(const std::filesystem::path& root, std::string_view name) {
    return (root / (std::string(name) + ".json")).generic_string();
}

// Pops the cycle guard however the read ends.
class LoadingScope {
public:
    LoadingScope(std::vector<std::string>& files, std::vector<std::string>& names, std::string file,
                 std::string_view name)
        : m_Files(files), m_Names(names) {
        m_Files.push_back(std::move(file));
        m_Names.emplace_back(name);
    }
    ~LoadingScope() {
        // Nested loads finish in reverse order, so the last entry of both lists is the one this
        // scope pushed.
        m_Files.pop_back();
        m_Names.pop_back();
    }
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;

private:
    std::vector<std::string>& m_Files;
    std::vector<std::string>& m_Names;
};

// Binds a record's object references, which may only name templates: a record is shared by every
// scene and outlives them, so it can never point into one.
class TemplateBinder final : public ReferenceBinder {
public:
    TemplateBinder(std::string_view file, TemplateLibrary& templates) : m_File(file), m_Templates(templates) {}

    void Bind(RefBase& ref, const RefTarget& target, const nlohmann::json& value, const JsonPath& path) override {
        // An authored null clears the reference, even if the record's code gave it a default.
        if (value.is_null()) {
            ref.SetHandle({});
            return;
        }
        const std::string* name = TemplateNameOf(value);
        if (!name) throw DataError(std::string(m_File), path, "references to scene objects cannot be authored here");
        SceneObject& prototype = *m_Templates.Load(*name, {m_File, (path / "template").String()}).root;
        Object* bound = AcceptedPart(prototype, target);
        if (!bound) {
            throw DataError(std::string(m_File), path,
                            "template '" + Excerpt(*name) + "' has no " + ReadableTypeName(*target.type));
        }
        // The handle refers to the template's own prototype, not to a copy made for this record.
        ref.SetHandle(bound->GetHandle());
    }

private:
    std::string_view m_File;
    TemplateLibrary& m_Templates;
};

}  // namespace

RecordLibrary::RecordLibrary(const RecordRegistry& registry, std::filesystem::path recordRoot,
                             std::filesystem::path folderRoot)
    : m_Registry(registry), m_RecordRoot(std::move(recordRoot)), m_FolderRoot(std::move(folderRoot)) {
    if (m_FolderRoot.empty()) m_FolderRoot = m_RecordRoot;
}

const Record& RecordLibrary::Resolve(std::string_view path, const RecordTarget& target, const DataSite& site) {
    const Record& record = Load(m_RecordRoot, path, site);
    // A record of the wrong kind stays cached, since it is valid in itself and another field may
    // accept it.
    CheckKind(record, target, site, DisplayName(m_RecordRoot, path));
    return record;
}

std::vector<const Record*> RecordLibrary::LoadFolder(std::string_view folder) {
    return LoadFolder(folder, {"record", [](const Record*) { return true; }});
}

std::vector<const Record*> RecordLibrary::LoadFolder(std::string_view folder, const RecordTarget& target) {
    const std::string displayName = (m_FolderRoot / folder).generic_string();
    // The empty suffix looks up the folder itself rather than a .json file.
    const auto directory = FindInsideRoot(m_FolderRoot, folder, "", {displayName, ""});
    if (!directory || !std::filesystem::is_directory(*directory)) {
        throw DataError(displayName, "", "no such record folder");
    }
    std::vector<std::string> fileNames;
    for (const auto& entry : std::filesystem::directory_iterator(*directory)) {
        if (entry.path().extension() == ".json" && entry.is_regular_file()) {
            fileNames.push_back(entry.path().filename().string());
        }
    }
    // directory_iterator gives no fixed order, so sorting keeps the result the same on every
    // machine. The order is by characters: "level_10.json" comes before "level_2.json".
    std::sort(fileNames.begin(), fileNames.end());

    std::vector<const Record*> records;
    for (const std::string& fileName : fileNames) {
        // Only the last extension is dropped, so "a.b.json" becomes "a.b" and Load appends ".json"
        // again.
        const std::string name = std::string(folder) + "/" + std::filesystem::path(fileName).stem().string();
        // No field asked for this record, so the empty site makes errors name the record's own
        // file.
        const Record& record = Load(m_FolderRoot, name, {});
        CheckKind(record, target, {}, DisplayName(m_FolderRoot, name));
        records.push_back(&record);
    }
    return records;
}

const Record& RecordLibrary::Load(const std::filesystem::path& root, std::string_view name, const DataSite& site) {
    const std::string displayName = DisplayName(root, name);
    // A name read before needs no second look at the disk (only names that resolved are kept).
    if (const auto known = m_RecordsByName.find(displayName); known != m_RecordsByName.end()) return *known->second;
    const DataSite from = site.file.empty() ? DataSite{displayName, ""} : site;
    const auto file = FindInsideRoot(root, name, ".json", from);
    if (!file) {
        throw DataError(std::string(from.file), from.where,
                        "no record '" + Excerpt(name) + "' (" + Excerpt(displayName, 2 * c_ExcerptLength) + ")");
    }
    // Names spelled differently that resolve to the same path share one record, which keeps the
    // name it was first loaded under.
    const std::string key = file->string();
    if (const auto cached = m_Records.find(key); cached != m_Records.end()) {
        m_RecordsByName.emplace(displayName, cached->second.get());
        return *cached->second;
    }
    // This must run before LoadingScope adds the key, or every record would look like its own
    // cycle. If a refers to b and b to a, the lists hold a and b when a is requested again, and
    // the message reads "a -> b -> a".
    if (std::find(m_LoadingFiles.begin(), m_LoadingFiles.end(), key) != m_LoadingFiles.end()) {
        std::string chain;
        for (const std::string& loading : m_LoadingNames) chain += loading + " -> ";
        throw DataError(std::string(from.file), from.where, "record cycle: " + chain + std::string(name));
    }
    LoadingScope loading(m_LoadingFiles, m_LoadingNames, key, name);
    std::unique_ptr<Record> record = Read(*file, displayName, name);
    // Reached only when Read succeeds, so a failed record is not cached and the next request reads
    // the file again. The map owns the record on the heap, so references to it stay valid as the
    // map grows.
    const Record& loaded = *m_Records.emplace(key, std::move(record)).first->second;
    m_RecordsByName.emplace(displayName, &loaded);
    return loaded;
}

std::unique_ptr<Record> RecordLibrary::Read(const std::filesystem::path& file, const std::string& displayName,
                                            std::string_view name) {
    const nlohmann::json json = ReadJsonFile(file, displayName);
    const JsonPath typePath = JsonPath() / "type";
    if (!json.is_object()) {
        throw DataError(displayName, JsonPath(), "expected an object, got " + DescribeJsonType(json));
    }
    const auto type = json.find("type");
    if (type == json.end() || !type->is_string()) {
        throw DataError(displayName, typePath, "a record needs a \"type\" string naming its kind");
    }
    std::unique_ptr<Record> record = m_Registry.Create(type->get<std::string>());
    if (!record) {
        throw DataError(displayName, typePath,
                        "unknown record type '" + Excerpt(type->get<std::string>()) +
                            "' (known: " + JoinNames(m_Registry.GetTypeNames()) + ")");
    }
    record->m_Path = name;
    std::optional<TemplateBinder> templates;
    if (m_Templates) templates.emplace(displayName, *m_Templates);
    // "type" was consumed above, so it is reserved here to keep it from being reported as unknown.
    // Without a template library the binder is null, and an authored object reference is an error.
    JsonFieldReader::Read(*record, json, JsonPath(), {displayName, templates ? &*templates : nullptr, this}, {"type"});
    record->Validate(displayName);
    record->Prepare();
    return record;
}

void RecordLibrary::CheckKind(const Record& record, const RecordTarget& target, const DataSite& site,
                              const std::string& displayName) {
    // With a site, the error points at the field that made the reference; without one, at the
    // "type" value in the record's own file.
    if (target.accepts(&record)) return;
    const std::string reason = "'" + record.GetPath() + "' is a " + std::string(record.TypeName()) +
                               " record, expected " + std::string(target.typeName);
    if (site.file.empty()) throw DataError(displayName, JsonPath() / "type", reason);
    throw DataError(std::string(site.file), site.where, reason);
}

}  // namespace engine
