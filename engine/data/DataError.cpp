#include "engine/data/DataError.h"

#include <utility>

namespace engine {

namespace {

std::string Compose(const std::string& file, const std::string& where, const std::string& reason) {
    return where.empty() ? file + ": " + reason : file + ": " + where + ": " + reason;
}

}  // namespace

DataError::DataError(std::string file, std::string where, std::string reason)
    : std::runtime_error(Compose(file, where, reason)),
      m_File(std::move(file)),
      m_Where(std::move(where)),
      m_Reason(std::move(reason)) {}

DataError::DataError(std::string file, const JsonPath& path, std::string reason)
    : DataError(std::move(file), path.String(), std::move(reason)) {}

}  // namespace engine
