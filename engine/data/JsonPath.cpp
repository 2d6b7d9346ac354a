#include "engine/data/JsonPath.h"

namespace engine {

JsonPath JsonPath::operator/(std::string_view key) const {
    JsonPath child = *this;
    child.m_Text += '/';
    child.m_Text += key;
    return child;
}

JsonPath JsonPath::operator/(size_t index) const {
    return *this / std::to_string(index);
}

}  // namespace engine
