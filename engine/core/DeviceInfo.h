// Facts about the device the game runs on: the language its owner prefers and its memory sizes. The
// platform layer reports them at start (engine/platform/SystemLocale.h, DeviceMemory.h); headless runs
// leave the language unknown and the memory at the reference device's unless told (`--lang`,
// `--ram`), so that they read the same on every machine. Main thread only.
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

    // --- Memory, in MB ---
    // What a device reports until told otherwise: a high-end phone, so a headless run draws and
    // plays the same on every machine.
    static constexpr int c_ReferenceSystemMemoryMB = 8192;
    static int GetSystemMemoryMB();
    // 0 when the platform cannot tell.
    static int GetGraphicsMemoryMB();
    static void SetMemory(int systemMB, int graphicsMB);
};

}  // namespace engine
