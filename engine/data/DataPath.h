// Turning a name that came from data ("curves/parking_slot_reward", "templates/car") into a file under
// a root folder. The name is untrusted: it must never reach outside the root, whether by an absolute
// path, a ".." segment or a symbolic link that points elsewhere.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Where a name was read, for the error when it is refused.
struct DataSite {
    std::string_view file;
    std::string where;  // a JSON path, or empty when the name came from code
};

// Whether a name is a plain relative path: no root, and no empty, "." or ".." part. Empty names are
// refused too. A name has one spelling, which is also its cache key.
bool IsPlainRelative(std::string_view name);

// root/<name><extension> as a canonical path, or nullopt when nothing exists there. Throws DataError at
// `site` when the name is not a plain relative path or resolves outside the root.
std::optional<std::filesystem::path> FindInsideRoot(const std::filesystem::path& root, std::string_view name,
                                                    std::string_view extension, const DataSite& site);

}  // namespace engine
