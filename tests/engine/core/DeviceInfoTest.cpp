/*
 * Checks how a locale string is turned into a SystemLanguage and which strings count as a locale
 * tag. LanguageOfLocale and IsLocaleTag are tested on their argument alone, through tables of
 * strings. GetSystemLanguage instead answers from the locale last given to SetLocale, which is
 * static state, so the order of those calls matters.
 */
#include <gtest/gtest.h>

#include "engine/core/DeviceInfo.h"

namespace {

using engine::DeviceInfo;
using engine::SystemLanguage;

TEST(DeviceInfoTest, ReadsTheLanguageOfEveryFormSystemsReport) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    const Case cases[] = {
        {"fr", SystemLanguage::French},
        {"fr_FR.UTF-8", SystemLanguage::French},
        {"fr-CA", SystemLanguage::French},
        {"DE_de", SystemLanguage::German},
        {"pt_BR.UTF-8@latin", SystemLanguage::Portuguese},
        {"en-US", SystemLanguage::English},
        {"zh", SystemLanguage::Chinese},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh-Hans-HK", SystemLanguage::ChineseSimplified},  // the script wins over the region
        {"zh_TW", SystemLanguage::ChineseTraditional},
        {"zh-HK", SystemLanguage::ChineseTraditional},
        {"zh-Hant", SystemLanguage::ChineseTraditional},
        {"iw_IL", SystemLanguage::Hebrew},  // retired codes some systems still use
        {"in", SystemLanguage::Indonesian},
        {"nb_NO", SystemLanguage::Norwegian},
        {"ja_JP.eucJP", SystemLanguage::Japanese},
        {"tlh", SystemLanguage::Unknown},
        {"C", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"C.UTF-8", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"fr-", SystemLanguage::Unknown},
        {"42", SystemLanguage::Unknown},
    };
    // Case and the choice of hyphen or underscore make no difference, and an encoding or modifier
    // suffix is ignored. A malformed tag is Unknown even when it begins with a known language, as
    // "fr-" does.
    for (const Case& c : cases) EXPECT_EQ(DeviceInfo::LanguageOfLocale(c.locale), c.language) << c.locale;
}

TEST(DeviceInfoTest, IsLocaleTagAcceptsTagsAndRefusesTheRest) {
    for (const char* tag : {"FR", "fr", "ZH-TW", "zh_Hant_TW", "en_GB.UTF-8", "es-419", "sr_RS@latin"}) {
        EXPECT_TRUE(DeviceInfo::IsLocaleTag(tag)) << tag;
    }
    // The limits show in near misses: a later part of nine letters is too long, and digits may
    // form a later part, as in "es-419", but not begin the language.
    for (const char* text : {"", "f", "french", "fr--FR", "fr_", "-fr", "fr FR", "fr-ABCDEFGHI", "1a", ".UTF-8"}) {
        EXPECT_FALSE(DeviceInfo::IsLocaleTag(text)) << text;
    }
}

TEST(DeviceInfoTest, TheSystemLanguageFollowsTheReportedLocale) {
    DeviceInfo::SetLocale("it_IT.UTF-8");
    EXPECT_EQ(DeviceInfo::GetSystemLanguage(), SystemLanguage::Italian);
    // An empty locale replaces the Italian one rather than leaving it in force.
    DeviceInfo::SetLocale("");
    EXPECT_EQ(DeviceInfo::GetSystemLanguage(), SystemLanguage::Unknown);
}

}  // namespace
