// Bad authored data: a scene, template or record file that cannot be used as written. The message is
// one line, "<file>: <where>: <reason>", where `where` is a JSON path or a line and column. Loaders
// throw it and the application catches it in one place.
#pragma once

#include <stdexcept>
#include <string>

#include "engine/data/JsonPath.h"

namespace engine {

class DataError : public std::runtime_error {
public:
    // An empty `where` leaves that part out (errors about a file as a whole).
    DataError(std::string file, std::string where, std::string reason);
    DataError(std::string file, const JsonPath& path, std::string reason);

    const std::string& GetFile() const { return m_File; }
    const std::string& GetWhere() const { return m_Where; }
    const std::string& GetReason() const { return m_Reason; }

private:
    std::string m_File;
    std::string m_Where;
    std::string m_Reason;
};

// "a, b, c": the names a message offers when a name was not one of them.
template <class Names>
std::string JoinNames(const Names& names) {
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

}  // namespace engine
