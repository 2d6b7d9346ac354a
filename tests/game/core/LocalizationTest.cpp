/*
 * Checks how the game picks a language from the device's locale and how it answers lookups, using
 * a small pool built in memory. The pool and the locale are static state, so they must be set
 * before a Localization component is added, because the component chooses its language at that
 * moment. The fixture puts both back after each test. The final test swaps in a scene loader of
 * its own to follow the single instance through several scene loads.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/BuildInfo.h"
#include "engine/core/DeviceInfo.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/core/Localization.h"
#include "support/EngineFixture.h"

namespace {

using game::LanguageDictionary;
using game::Localization;
using game::LocalizationPool;

// The pool is filled while still mutable and then handed out as pointer to const, so those who
// share it cannot change it.
std::shared_ptr<const LocalizationPool> MakePool(std::vector<LanguageDictionary> languages) {
    auto pool = std::make_shared<LocalizationPool>();
    pool->languages = std::move(languages);
    return pool;
}

// German is being translated and not offered yet.
std::shared_ptr<const LocalizationPool> FourLanguages() {
    // The order matters: languageIndex is a position in this list, so EN is 1, FR is 2 and ZH-TW
    // is 3 in the checks below. Moving or inserting a dictionary changes those numbers.
    return MakePool({
        {"DE", false, {{"Hello", "Hallo"}}},
        {"EN", true, {{"Hello", "Hello"}, {"OnlyEnglish", "Only in English"}}},
        {"FR", true, {{"Hello", "Bonjour"}}},
        {"ZH-TW", true, {{"Hello", "Ni hao"}}},
    });
}

class LocalizationTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Localization::InstallPool(FourLanguages());
    }
    // The pool and the locale outlive the scene, so without this a later test would start with the
    // languages and device of this one.
    void TearDown() override {
        EngineFixture::TearDown();
        Localization::InstallPool(nullptr);
        engine::DeviceInfo::SetLocale("");
    }

    // The locale comes first because adding the component already chooses the language; set
    // afterwards, it would have no effect until ChooseLanguage runs again.
    Localization& CreateOnDevice(const std::string& locale) {
        engine::DeviceInfo::SetLocale(locale);
        return GetScene().CreateObject("Localization").AddComponent<Localization>();
    }
};

TEST_F(LocalizationTest, ChoosesTheDevicesLanguageWhenTheFirstMatchingDictionaryIsIncludedElseEnglish) {
    struct Case {
        const char* locale;
        const char* language;
        int index;
    };
    const Case cases[] = {
        {"fr_FR.UTF-8", "FR", 2},
        {"zh-Hant-TW", "ZH-TW", 3},
        {"en-GB", "EN", 1},
        {"de_DE", "EN", 1},  // in the pool but not included
        {"zh_CN", "EN", 1},  // no dictionary
        {"nl_NL", "EN", 1},  // a language the game does not map
        {"", "EN", 1},
    };
    for (const Case& c : cases) {
        const Localization& localization = CreateOnDevice(c.locale);
        EXPECT_EQ(localization.language, c.language) << c.locale;
        EXPECT_EQ(localization.languageIndex, c.index) << c.locale;
        // Clears the scene and with it the single instance. Otherwise the next case would create a
        // second Localization, which removes itself as a copy.
        engine::SceneManager::Reset();
    }
}

// Tests the mapping alone, without a pool or a component, so codes such as AR are expected
// although no dictionary here has them. Chinese without a script or region counts as simplified.
// Swedish and the "C" locale show the fallback to EN.
TEST_F(LocalizationTest, MapsEveryDeviceLanguageTheGameKnowsToItsCode) {
    struct Case {
        const char* locale;
        const char* code;
    };
    const Case cases[] = {
        {"ar", "AR"}, {"zh", "ZH-CN"}, {"zh-Hans", "ZH-CN"}, {"zh-TW", "ZH-TW"}, {"fr", "FR"}, {"de", "DE"},
        {"he", "HE"}, {"id", "ID"},    {"it", "IT"},         {"ja", "JA"},       {"ko", "KO"}, {"pt", "PT"},
        {"ru", "RU"}, {"es", "ES"},    {"th", "TH"},         {"en", "EN"},       {"sv", "EN"}, {"C", "EN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Localization::CodeOfLanguage(engine::DeviceInfo::LanguageOfLocale(c.locale)), c.code) << c.locale;
    }
}

TEST_F(LocalizationTest, AKeyMissingFromTheLanguageInUseReadsEmptyWithALineAndNeverFallsBackToEnglish) {
    Localization& localization = CreateOnDevice("fr");
    // Capture starts after creation, so the log holds lookup lines only. The found key adds none,
    // which the exact comparison below also proves.
    engine::LogCapture log;

    EXPECT_EQ(localization.GetTranslation("Hello"), "Bonjour");
    EXPECT_EQ(localization.GetTranslation("OnlyEnglish"), "");
    EXPECT_EQ(localization.GetTranslation("hello"), "") << "keys are case-sensitive";
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Key OnlyEnglish NOT founded", "Key hello NOT founded"}));
}

TEST_F(LocalizationTest, TheForcedLanguageWinsOnlyInDebugBuilds) {
    Localization& localization = CreateOnDevice("");
    // An empty locale has already given EN, so FR can come only from the forced value. The choice
    // was made at creation, so ChooseLanguage has to run again for the field to count.
    localization.forcedLanguage = "FR";
    localization.ChooseLanguage();
    EXPECT_EQ(localization.language, engine::BuildInfo::c_IsDebugBuild ? "FR" : "EN");
    EXPECT_EQ(localization.GetTranslation("Hello"), engine::BuildInfo::c_IsDebugBuild ? "Bonjour" : "Hello");
}

TEST_F(LocalizationTest, WithoutAPoolOrEnglishItSaysWhyAndAnswersEmpty) {
    Localization::InstallPool(nullptr);
    // Capture starts before creation this time, because the first of the two expected lines is
    // written while the component is being added.
    engine::LogCapture noPool;
    Localization& withoutPool = CreateOnDevice("fr");
    EXPECT_EQ(withoutPool.languageIndex, -1);
    EXPECT_EQ(withoutPool.GetTranslation("Hello"), "");
    // The lookup chose again, and failed again.
    EXPECT_EQ(noPool.CountContaining("NO LOCALIZATION POOL FOUND"), 2);
    engine::SceneManager::Reset();

    // English is in this pool but not included, which must count the same as absent. German has no
    // dictionary, so the choice falls to English and fails there: language still reads "EN", while
    // the index stays -1.
    Localization::InstallPool(MakePool({{"FR", true, {{"Hello", "Bonjour"}}}, {"EN", false, {{"Hello", "Hello"}}}}));
    engine::LogCapture noEnglish;
    Localization& withoutEnglish = CreateOnDevice("de");
    EXPECT_EQ(withoutEnglish.language, "EN");
    EXPECT_EQ(withoutEnglish.languageIndex, -1);
    EXPECT_EQ(withoutEnglish.GetTranslation("Hello"), "");
    EXPECT_EQ(noEnglish.CountContaining("ENGLISH NOT FOUND IN THE LOCALIZATION POOL"), 2);
    EXPECT_EQ(noEnglish.CountContaining("NOT founded"), 0) << "the key is not what is missing";
}

TEST_F(LocalizationTest, ALookupChoosesAgainWhileNoLanguageWasFound) {
    Localization::InstallPool(nullptr);
    Localization& localization = CreateOnDevice("fr");
    // The pool is given to the instance after its first choice failed and left the index at -1.
    // That index makes the next lookup choose again, so a pool that arrives late works without an
    // explicit call.
    localization.actualPool = FourLanguages();
    EXPECT_EQ(localization.GetTranslation("Hello"), "Bonjour");
    EXPECT_EQ(localization.languageIndex, 2);
}

// The launch scene holds the one Localization and marks it to survive; loading the launch scene
// again brings a copy, which must remove itself and leave the first one answering.
TEST_F(LocalizationTest, OneInstanceSurvivesSceneLoadsAndALaterCopyRemovesItsObject) {
    engine::DeviceInfo::SetLocale("fr");
    engine::SceneManager::SetLoader([](int index, engine::Scene& scene) {
        auto root = engine::SceneObject::CreatePrototype(index == 0 ? "Localization" : "Game");
        if (index == 0) root->AddComponent<Localization>();
        const engine::SceneObject* roots[] = {root.get()};
        // The scene makes its own object from the prototype, so the placed object is the one to
        // mark as surviving, not root.
        engine::SceneObject* placed = scene.InstantiateAll(roots)[0];
        if (index == 0) scene.MarkSurvivesLoad(*placed);
    });
    engine::SceneManager::LoadScene(0);
    Localization* first = Localization::instance();
    ASSERT_NE(first, nullptr);

    // Scene 1 shows that the first instance survives, scene 0 then brings the copy, and scene 1
    // again shows that the copy's removal did no harm. A frame runs before the count, so the
    // removal may wait until then.
    for (int index : {1, 0, 1}) {
        engine::SceneManager::LoadScene(index);
        RunFrames(1);
        EXPECT_EQ(Localization::instance(), first) << "after loading scene " << index;
        EXPECT_EQ(GetScene().Count<Localization>(), 1) << "after loading scene " << index;
    }
    EXPECT_EQ(first->GetTranslation("Hello"), "Bonjour");

    // Reset also destroys objects marked to survive a load, and the static pointer must be cleared
    // with them, or a later test would read a dead object.
    engine::SceneManager::Reset();
    EXPECT_EQ(Localization::instance(), nullptr);
}

}  // namespace
