// Facts about the device the game runs on: for now the language its owner prefers. The platform
// layer reports it at start (engine/platform/SystemLocale.h); headless runs leave it unknown unless
// told (`--lang`), so that they read the same on every machine. Main thread only.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The languages the engine tells apart. Chinese without a script or region is `Chinese`.
enum class SystemLanguage {
    Unknown,
    Arabic,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Czech,
    Danish,
    Dutch,
    English,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
};

class DeviceInfo {
public:
    // The preferred language as a locale tag, as the platform gave it ("fr_FR.UTF-8", "zh-Hant-TW",
    // "pt-BR"); empty when unknown.
    static const std::string& GetLocale();
    static void SetLocale(std::string localeTag);
    // The language of GetLocale().
    static SystemLanguage GetSystemLanguage();

    // "fr_FR.UTF-8" → French, "zh-TW" and "zh-Hant" → ChineseTraditional, "zh-CN" → ChineseSimplified;
    // "C", "" and languages not listed → Unknown. Letters may be in either case.
    static SystemLanguage LanguageOfLocale(std::string_view localeTag);
    // Whether the text is shaped like a locale tag: a language of 2 or 3 letters, then subtags of 2
    // to 8 letters or digits, each after '-' or '_', then an optional POSIX ".charset" and "@modifier".
    static bool IsLocaleTag(std::string_view text);
};

}  // namespace engine
