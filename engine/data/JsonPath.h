// Where a value sits inside a JSON document, written like a JSON pointer ("/objects/3/m_Capacity"),
// so that every data error can tell the designer exactly which value to fix.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class JsonPath {
public:
    JsonPath() = default;  // the document itself

    JsonPath operator/(std::string_view key) const;
    JsonPath operator/(size_t index) const;

    // "/" for the document itself.
    std::string String() const { return m_Text.empty() ? "/" : m_Text; }

private:
    std::string m_Text;
};

}  // namespace engine
