#include "engine/data/JsonFile.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/data/DataError.h"

namespace engine {

namespace {

// nlohmann reports a byte offset; designers look for a line and a column.
std::string Position(const std::string& text, size_t byte) {
    const size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(end - lineStart + 1);
}

// Drops nlohmann's "[json.exception.parse_error.101] parse error at line 1, column 2: " prefix; the
// position is reported separately.
std::string ParseReason(const nlohmann::json::parse_error& error) {
    const std::string what = error.what();
    // The first match is the end of the prefix; the reason after it may contain further colons.
    const size_t colon = what.find(": ");
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

// The keys one object has given so far, each with the offset of its opening quote.
struct ObjectKeys {
    std::unordered_map<std::string_view, size_t> offsets;
};

// A key as the parser will read it: its text between the quotes, escapes decoded (only a key that
// has one is decoded, into `decoded`, which keeps it alive).
std::string_view KeyText(std::string_view quoted, std::deque<std::string>& decoded) {
    const std::string_view inner = quoted.substr(1, quoted.size() - 2);
    if (inner.find('\\') == std::string_view::npos) return inner;
    try {
        return decoded.emplace_back(nlohmann::json::parse(quoted).get<std::string>());
    } catch (const nlohmann::json::exception&) {
        return inner;  // the parse that follows names the bad escape
    }
}

// Refuses, before the text is parsed: a document nested deeper than c_MaxJsonDepth, since every
// reader of the tree (the parser's own, the loaders, a dump) recurses once per level and the JSON
// paths the loaders keep grow with the depth; and an object that gives a key twice, which the
// parser would settle silently by keeping the last, while the author may be reading the first.
void CheckStructure(const std::string& text, const std::string& displayName) {
    // One entry per open object or array; an array's has no keys.
    std::vector<std::optional<ObjectKeys>> open;
    std::deque<std::string> decoded;
    bool isKeyNext = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            const size_t start = i;
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\') ++i;
            }
            if (i >= text.size()) return;  // not closed: the parser says where
            if (!isKeyNext) continue;
            isKeyNext = false;
            const std::string_view key = KeyText(std::string_view(text).substr(start, i + 1 - start), decoded);
            const auto [first, isNew] = open.back()->offsets.emplace(key, start);
            if (!isNew) {
                throw DataError(displayName, Position(text, start + 1),
                                "the key '" + Excerpt(key) + "' is given twice in one object (first at " +
                                    Position(text, first->second + 1) + ")");
            }
        } else if (c == '{' || c == '[') {
            if (open.size() + 1 > c_MaxJsonDepth) {
                throw DataError(
                    displayName, Position(text, i + 1),
                    "nested deeper than " + std::to_string(c_MaxJsonDepth) + " levels of objects and arrays");
            }
            open.emplace_back(c == '{' ? std::optional<ObjectKeys>(ObjectKeys{}) : std::nullopt);
            isKeyNext = c == '{';
        } else if ((c == '}' || c == ']') && !open.empty()) {
            open.pop_back();
            isKeyNext = false;
        } else if (c == ',') {
            isKeyNext = !open.empty() && open.back().has_value();
        }
    }
}

// Where the parser stopped, for its errors that carry no position (a number too large for a double).
class ErrorLocator final : public nlohmann::json_sax<nlohmann::json> {
public:
    // Returning true keeps the parser going; the values themselves are dropped.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    // Also called for a number out of range, with the offset the parser had reached; false ends
    // the parse there.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception&) override {
        m_Position = position;
        return false;
    }
    std::size_t GetPosition() const { return m_Position; }

private:
    std::size_t m_Position = 0;
};

// nlohmann's "[json.exception.out_of_range.406] " prefix dropped.
std::string ExceptionReason(const nlohmann::json::exception& error) {
    const std::string what = error.what();
    const size_t bracket = what.find("] ");
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

}  // namespace

nlohmann::json ParseJsonText(const std::string& text, const std::string& displayName) {
    CheckStructure(text, displayName);
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        throw DataError(displayName, Position(text, error.byte), "malformed JSON: " + Excerpt(ParseReason(error), 200));
    } catch (const nlohmann::json::exception& error) {
        ErrorLocator locator;
        nlohmann::json::sax_parse(text, &locator);
        throw DataError(displayName, Position(text, locator.GetPosition()),
                        "unusable JSON: " + Excerpt(ExceptionReason(error), 200));
    }
}

nlohmann::json ReadJsonFile(const std::filesystem::path& file, const std::string& displayName) {
    // Binary mode keeps line endings as stored, so byte offsets match the file on disk.
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw DataError(displayName, "", "cannot open the file");
    std::ostringstream text;
    text << stream.rdbuf();
    return ParseJsonText(text.str(), displayName);
}

// Integers and other numbers are worded differently, so 2.5 in an int32 field reads "expected an
// integer, got a number".
std::string DescribeJsonType(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "an integer";
        case nlohmann::json::value_t::number_float:
            return "a number";
        case nlohmann::json::value_t::null:
            return "null";
        default:
            return "an unexpected value";
    }
}

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence free as the deleter. If it fails, the
    // mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const size_t colon = name.rfind("::");
    // Template names stay whole, because the last "::" may lie inside an argument: cutting
    // a::List<b::Car> there would leave "Car>".
    if (name.find('<') == std::string::npos && colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

// The result refers into `json`, which must outlive it. A missing key is reported at the root of
// the document, an extra key at its own path.
const nlohmann::json& SoleKey(const nlohmann::json& json, const std::string& key, const std::string& shape,
                              const std::string& displayName) {
    if (!json.is_object() || !json.contains(key)) throw DataError(displayName, JsonPath(), shape);
    for (const auto& [other, value] : json.items()) {
        if (other != key) {
            throw DataError(displayName, JsonPath() / other, "unknown key '" + Excerpt(other) + "'; " + shape);
        }
    }
    // On a const object, operator[] requires the key to exist, which the first check has
    // established.
    return json[key];
}

}  // namespace engine
