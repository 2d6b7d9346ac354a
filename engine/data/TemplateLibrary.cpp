/*
 * Loads templates on demand and keeps each one as long as the library lives. Load answers from the
 * cache, or else checks for a cycle, finds the file and has Read build it with a PrototypeBuilder
 * that is given this same library. m_Loading lists the names under way, and an entry reaches
 * m_Templates only after Read has succeeded, so a failed template is tried again on the next
 * request.
 */
#include "engine/data/TemplateLibrary.h"

#include <algorithm>
#include <utility>

#include "engine/data/DataError.h"
#include "engine/data/JsonFile.h"
#include "engine/data/PrototypeBuilder.h"
#include "engine/data/RecordLibrary.h"

namespace engine {

namespace {

// Pops the name on a throw as well as on a return; a name left behind by a failed load would look
// like a cycle next time.
class LoadingScope {
public:
    LoadingScope(std::vector<std::string>& loading, std::string_view name) : m_Loading(loading) {
        m_Loading.emplace_back(name);
    }
    ~LoadingScope() { m_Loading.pop_back(); }
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;

private:
    std::vector<std::string>& m_Loading;
};

}  // namespace

TemplateLibrary::TemplateLibrary(std::filesystem::path dataRoot, const ComponentRegistry& components,
                                 RecordLibrary& records)
    : m_DataRoot(std::move(dataRoot)), m_Components(components), m_Records(records) {
    m_Records.SetTemplates(this);
}

TemplateLibrary::~TemplateLibrary() {
    // Another library may have registered itself with the same records since, and its registration
    // must stay.
    if (m_Records.GetTemplates() == this) m_Records.SetTemplates(nullptr);
}

const SceneObject& TemplateLibrary::Get(std::string_view name) {
    return *Load(name, {}).root;
}

const TemplateLibrary::Entry& TemplateLibrary::Load(std::string_view name, const DataSite& site) {
    if (const auto cached = m_Templates.find(name); cached != m_Templates.end()) return cached->second;
    const std::string displayName = (m_DataRoot / (std::string(name) + ".json")).generic_string();
    // Get passes an empty site because no file asked for the template; errors then name the
    // template's own file.
    const DataSite from = site.file.empty() ? DataSite{displayName, ""} : site;
    // The cache cannot catch a cycle, as unfinished templates are not in it. If a places b and b
    // places a, m_Loading holds a and b, and the message reads "a -> b -> a".
    if (std::find(m_Loading.begin(), m_Loading.end(), name) != m_Loading.end()) {
        std::string chain;
        for (const std::string& loading : m_Loading) chain += loading + " -> ";
        throw DataError(std::string(from.file), from.where, "template cycle: " + chain + std::string(name));
    }
    const auto file = FindInsideRoot(m_DataRoot, name, ".json", from);
    if (!file) {
        throw DataError(std::string(from.file), from.where,
                        "no template '" + Excerpt(name) + "' (" + Excerpt(displayName, 2 * c_ExcerptLength) + ")");
    }
    LoadingScope loading(m_Loading, name);
    Entry entry = Read(*file, displayName);
    // Map nodes do not move, so references handed out earlier survive later insertions.
    return m_Templates.emplace(std::string(name), std::move(entry)).first->second;
}

TemplateLibrary::Entry TemplateLibrary::Read(const std::filesystem::path& file, const std::string& displayName) {
    const nlohmann::json json = ReadJsonFile(file, displayName);
    const nlohmann::json& object =
        SoleKey(json, "object", "a template file holds one root object: {\"object\": {...}}", displayName);
    PrototypeBuilder builder(displayName, PrototypeBuilder::FileKind::Template, *this);
    Entry entry;
    entry.root = builder.BuildRoot(object, JsonPath() / "object");
    builder.Finish();
    entry.ids = builder.TakeIds();
    return entry;
}

}  // namespace engine
