/*
 * Stores the device's locale tag and memory sizes, and derives a language from the tag. The
 * language is worked out again on each request, so a new locale counts from the next call. A tag
 * must first pass the shape check; it is then split into lower-case subtags, and the first one
 * selects the language from a table, except that Chinese also looks at the later subtags. The
 * stored values are shared without locking.
 */
#include "engine/core/DeviceInfo.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace engine {

namespace {

std::string& Locale() {
    static std::string locale;
    return locale;
}

struct Memory {
    int systemMB = DeviceInfo::c_ReferenceSystemMemoryMB;
    int graphicsMB = 0;
};

Memory& DeviceMemory() {
    static Memory memory;
    return memory;
}

// "fr_FR.UTF-8@euro" → "fr_FR": the charset and modifier say nothing about the language.
std::string_view WithoutPosixTail(std::string_view tag) {
    return tag.substr(0, std::min(tag.find('.'), tag.find('@')));
}

std::vector<std::string> Subtags(std::string_view tag) {
    // Starting with one empty part means subtags[0] exists even for an empty tag.
    // "zh-Hant_TW.UTF-8" becomes "zh", "hant", "tw".
    std::vector<std::string> parts(1);
    for (char c : WithoutPosixTail(tag)) {
        if (c == '-' || c == '_') {
            parts.emplace_back();
        } else {
            // The cast matters because tolower is undefined for negative char values, which bytes
            // outside ASCII can be.
            parts.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return parts;
}

bool IsAlnum(std::string_view text) {
    // True for empty text as well, so IsLocaleTag checks the length before asking.
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

bool IsAlpha(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

// Simplified or traditional script, from an explicit script subtag first, else from the region.
SystemLanguage ChineseOf(const std::vector<std::string>& subtags) {
    // All subtags are searched for a script before any region is considered, so "zh-Hant-CN" is
    // traditional despite its region. Index 0 is the language itself.
    for (size_t i = 1; i < subtags.size(); ++i) {
        if (subtags[i] == "hans") return SystemLanguage::ChineseSimplified;
        if (subtags[i] == "hant") return SystemLanguage::ChineseTraditional;
    }
    for (size_t i = 1; i < subtags.size(); ++i) {
        if (subtags[i] == "cn" || subtags[i] == "sg" || subtags[i] == "my") return SystemLanguage::ChineseSimplified;
        if (subtags[i] == "tw" || subtags[i] == "hk" || subtags[i] == "mo") return SystemLanguage::ChineseTraditional;
    }
    return SystemLanguage::Chinese;
}

struct LanguageCode {
    std::string_view code;
    SystemLanguage language;
};

// ISO 639-1 codes, with the retired ones some systems still report ("iw", "in").
constexpr LanguageCode kLanguages[] = {
    {"ar", SystemLanguage::Arabic},     {"cs", SystemLanguage::Czech},      {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},      {"en", SystemLanguage::English},    {"fi", SystemLanguage::Finnish},
    {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},     {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},     {"iw", SystemLanguage::Hebrew},     {"hi", SystemLanguage::Hindi},
    {"hu", SystemLanguage::Hungarian},  {"id", SystemLanguage::Indonesian}, {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},    {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},
    {"nb", SystemLanguage::Norwegian},  {"nn", SystemLanguage::Norwegian},  {"no", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},     {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},    {"es", SystemLanguage::Spanish},    {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},    {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},
};

}  // namespace

// The reference is to the stored string itself, so one that is kept shows the text of a later
// SetLocale.
const std::string& DeviceInfo::GetLocale() {
    return Locale();
}

void DeviceInfo::SetLocale(std::string localeTag) {
    Locale() = std::move(localeTag);
}

SystemLanguage DeviceInfo::GetSystemLanguage() {
    return LanguageOfLocale(Locale());
}

SystemLanguage DeviceInfo::LanguageOfLocale(std::string_view localeTag) {
    // Text of the wrong shape, such as "C" or "english", stops here, before it is split.
    if (!IsLocaleTag(localeTag)) return SystemLanguage::Unknown;
    const std::vector<std::string> subtags = Subtags(localeTag);
    if (subtags[0] == "zh") return ChineseOf(subtags);
    for (const LanguageCode& entry : kLanguages) {
        // The whole subtag has to match, so "fil" is not taken for "fi" and three-letter codes end
        // as Unknown.
        if (subtags[0] == entry.code) return entry.language;
    }
    return SystemLanguage::Unknown;
}

bool DeviceInfo::IsLocaleTag(std::string_view text) {
    const std::string_view tag = WithoutPosixTail(text);
    size_t start = 0;
    // The <= lets an empty last part be examined and refused. With "en-", start reaches 3, the
    // tag's size, and the empty part fails; with "en", start becomes 3, past the size of 2, and
    // the loop ends with success. An empty tag fails on its first part.
    for (size_t index = 0; start <= tag.size(); ++index) {
        const size_t end = std::min(tag.find_first_of("-_", start), tag.size());
        const std::string_view part = tag.substr(start, end - start);
        const bool isLanguage = index == 0;
        // One part that does not fit refuses the whole tag: "en-x-test" fails on its single-letter
        // "x".
        const bool fits = isLanguage ? part.size() >= 2 && part.size() <= 3 && IsAlpha(part)
                                     : part.size() >= 2 && part.size() <= 8 && IsAlnum(part);
        if (!fits) return false;
        start = end + 1;
    }
    return true;
}

int DeviceInfo::GetSystemMemoryMB() {
    return DeviceMemory().systemMB;
}

int DeviceInfo::GetGraphicsMemoryMB() {
    return DeviceMemory().graphicsMB;
}

void DeviceInfo::SetMemory(int systemMB, int graphicsMB) {
    // Both sizes are replaced together, so a caller that changes only one must pass the other's
    // current value again.
    DeviceMemory() = {systemMB, graphicsMB};
}

}  // namespace engine
