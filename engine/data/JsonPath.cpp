#include "engine/data/JsonPath.h"

#include "engine/data/DataError.h"

namespace engine {

JsonPath JsonPath::operator/(std::string_view key) const {
    JsonPath child = *this;
    child.m_Text += '/';
    // A path names where a value sits; a key of megabytes would only bury that.
    child.m_Text += key.size() <= c_ExcerptLength ? std::string(key) : Excerpt(key);
    return child;
}

JsonPath JsonPath::operator/(size_t index) const {
    return *this / std::to_string(index);
}

}  // namespace engine
