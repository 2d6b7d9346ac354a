/*
 * Checks a name twice before it becomes a file path: first as text, part by part, then as a real
 * location once symbolic links have been followed. The text check has to come first, because
 * joining an absolute path onto the root would discard the root.
 */
#include "engine/data/DataPath.h"

#include <algorithm>
#include <system_error>

#include "engine/data/DataError.h"

namespace engine {

// Empty, "." and ".." segments are refused outright rather than normalised.
bool IsPlainRelative(std::string_view name) {
    // An embedded NUL is refused because system calls would end the path there.
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos) return false;
    if (std::filesystem::path(name).has_root_name()) return false;
    size_t start = 0;
    // The <= gives a trailing slash its own empty segment: for "a/" the second pass starts at 2,
    // the size, and refuses it.
    while (start <= name.size()) {
        const size_t slash = std::min(name.find('/', start), name.size());
        const std::string_view segment = name.substr(start, slash - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = slash + 1;
    }
    return true;
}

namespace {

bool IsInside(const std::filesystem::path& path, const std::filesystem::path& root) {
    // Compares whole path parts, not characters, so /data2 does not count as inside /data.
    const auto [rootEnd, pathEnd] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return rootEnd == root.end();
}

}  // namespace

std::optional<std::filesystem::path> FindInsideRoot(const std::filesystem::path& root, std::string_view name,
                                                    std::string_view extension, const DataSite& site) {
    const std::string quoted = "'" + Excerpt(name) + "'";
    if (!IsPlainRelative(name)) {
        throw DataError(std::string(site.file), site.where,
                        "refused path " + quoted + ": it must be relative, without '.', '..' or empty parts");
    }
    const std::filesystem::path candidate = root / (std::string(name) + std::string(extension));
    std::error_code error;
    // canonical needs an existing path, so a missing file ends as nullopt below.
    const std::filesystem::path resolved = std::filesystem::canonical(candidate, error);
    if (error) return std::nullopt;
    const std::filesystem::path canonicalRoot = std::filesystem::canonical(root, error);
    if (error || !IsInside(resolved, canonicalRoot)) {
        throw DataError(std::string(site.file), site.where,
                        "refused path " + quoted + ": it leads outside " + root.generic_string());
    }
    return resolved;
}

}  // namespace engine
