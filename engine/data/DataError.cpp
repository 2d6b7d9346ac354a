/*
 * Builds the error for bad data files: each part is cut to a limit, then the parts are joined into
 * one message and also kept separately.
 */
#include "engine/data/DataError.h"

#include <utility>

namespace engine {

namespace {

std::string Compose(const std::string& file, const std::string& where, const std::string& reason) {
    return where.empty() ? file + ": " + reason : file + ": " + where + ": " + reason;
}

std::string Capped(std::string part) {
    if (part.size() > DataError::c_MaxPartLength) part = Excerpt(part, DataError::c_MaxPartLength);
    return part;
}

}  // namespace

std::string Excerpt(std::string_view text, size_t maxLength) {
    if (text.size() <= maxLength) return std::string(text);
    // text[end] is the first byte dropped. With a limit of 60 and a three-byte character at bytes
    // 59 to 61, end steps back to 59 and the whole character goes.
    size_t end = maxLength;
    // Back off continuation bytes (10xxxxxx) so the cut lands before a whole character.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end)) + "... (" + std::to_string(text.size()) + " bytes)";
}

DataError::DataError(std::string file, std::string where, std::string reason)
    : DataError(Capped(std::move(file)), Capped(std::move(where)), Capped(std::move(reason)), 0) {}

// The unused int only tells this overload from the public one. The base class is initialized
// first, so Compose reads the parts before they are moved into the members.
DataError::DataError(std::string file, std::string where, std::string reason, int)
    : std::runtime_error(Compose(file, where, reason)),
      m_File(std::move(file)),
      m_Where(std::move(where)),
      m_Reason(std::move(reason)) {}

DataError::DataError(std::string file, const JsonPath& path, std::string reason)
    : DataError(std::move(file), path.String(), std::move(reason)) {}

}  // namespace engine
