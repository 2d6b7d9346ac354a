/*
 * Covers the emotion records at three levels. The first test draws from records made in code and
 * checks that the type filters them. The load test writes faulty files and expects an error that
 * names the file and the field. The last test loads the game's own data and cross-checks it:
 * records against the enum, triggers against the controller, tracks against the bodies, and
 * finally a spawn from each customer template.
 */
#include "game/agents/EmotionManager.h"

#include <filesystem>
#include <functional>
#include <iterator>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "engine/core/Log.h"
#include "engine/data/DataError.h"
#include "engine/data/DataLibraries.h"
#include "engine/data/RecordLibrary.h"
#include "engine/data/TemplateLibrary.h"
#include "game/DataSceneFixture.h"
#include "game/startup/GameComponents.h"

namespace {

using game::EmotionData;
using game::EmotionType;

class EmotionManagerTest : public testsupport::CharacterFixture {};

TEST_F(EmotionManagerTest, AnEmotionIsDrawnAmongTheRecordsOfItsTypeAlone) {
    const EmotionData& yum = AddEmotion(EmotionType::SNACKS, 0.0f, {}, {"textures/emoji/yum.png"});
    const EmotionData& love = AddEmotion(EmotionType::SNACKS, 0.0f, {}, {"textures/emoji/love.png"});
    // A record of another type is there to be left out; without it a draw that ignored the type
    // would pass as well.
    AddEmotion(EmotionType::WAIT, 1.0f, {}, {});
    std::set<const EmotionData*> drawn;
    // Fifty draws among two records, so that both are expected to turn up in the set.
    for (int i = 0; i < 50; ++i) drawn.insert(Emotions().GetEmotion(EmotionType::SNACKS));
    EXPECT_EQ(drawn, (std::set<const EmotionData*>{&yum, &love}));
    // The capture starts before the failing draw so that it holds the message. No record has the
    // type LEAVE, and the result is null, which callers have to expect.
    engine::LogCapture log;
    EXPECT_EQ(Emotions().GetEmotion(EmotionType::LEAVE), nullptr);
    EXPECT_TRUE(log.Contains("Unable to find any emotion of this type"));
}

// An empty list where a play draws from it would read past its end: the file is refused at load with
// the field that is empty.
class EmotionLoadTest : public testsupport::DataSceneFixture {
protected:
    // Turns the outcome of a load into text. An engine::DataError gives its message, while other
    // exceptions pass through and fail the test. A load that succeeds gives "accepted", which
    // contains none of the places searched for, so the check fails and prints it.
    std::string ErrorOf(const std::function<void()>& load) {
        try {
            load();
        } catch (const engine::DataError& error) {
            return error.what();
        }
        return "accepted";
    }
};

TEST_F(EmotionLoadTest, EmptyListsADrawReadsAreRefusedWithTheirFileAndField) {
    game::GameLibraries libraries(Root());
    // Each row pairs a record with the place its error has to name. A list that is left out counts
    // as empty, as the second row shows, and a bad entry is named by its index: a blank trigger in
    // first position gives "/m_AnimationTriggers/0".
    const struct {
        const char* record;
        const char* where;
    } records[] = {
        {R"({"type": "EmotionData", "m_IsAnimated": true, "m_AnimationTriggers": []})", "/m_AnimationTriggers"},
        {R"({"type": "EmotionData", "m_HasEmoji": true})", "/m_Emojies"},
        {R"({"type": "EmotionData", "m_IsAnimated": true, "m_AnimationTriggers": [""]})", "/m_AnimationTriggers/0"},
        {R"({"type": "EmotionData", "m_HasEmoji": true, "m_Emojies": ["../outside.png"]})", "/m_Emojies/0"},
    };
    for (size_t i = 0; i < std::size(records); ++i) {
        // Each record gets a folder of its own, Bad0 to Bad3, because LoadFolder takes a whole
        // folder and one faulty file would hide the result of another.
        const std::string name = "Bad" + std::to_string(i);
        Write("resources/" + name + "/emotion.json", records[i].record);
        const std::string error = ErrorOf([&] { libraries.records.LoadFolder<EmotionData>(name); });
        EXPECT_NE(error.find(name + "/emotion.json: " + records[i].where), std::string::npos) << error;
    }
    // Without a draw there is nothing to read past: a stop alone needs no picture nor trigger.
    Write("resources/Fine/emotion.json", R"({"type": "EmotionData", "m_IsStopped": true, "m_StopDuration": 1})");
    // The size shows that the record was really loaded and not skipped without an error.
    EXPECT_EQ(libraries.records.LoadFolder<EmotionData>("Fine").size(), 1u);

    // For components the message leads from the file through the object and component indexes to
    // the object's name and then the field.
    const std::string body = ErrorOf([&] {
        LoadObjects(
            R"({"objects": [{"name": "Nobody", "components": [{"type": "CharacterModel", "m_Objects": []}]}]})");
    });
    EXPECT_NE(body.find(".json: /objects/0/components/0: Nobody: m_Objects"), std::string::npos) << body;
    const std::string types = ErrorOf([&] {
        LoadObjects(R"({"objects": [{"name": "Numb", "components": [{"type": "Node"},
                                                                      {"type": "EmotionTrigger_Out"}]}]})");
    });
    // The trigger comes second after the Node, hence components/1.
    EXPECT_NE(types.find(".json: /objects/0/components/1: Numb: m_Types"), std::string::npos) << types;
}

// The shipped people: the emotions the seats, lines and stands ask for exist, every clip an emotion
// names is one the bodies can play, every part a clip moves is on every body, and both customer
// templates come out as a character.
class AuthoredCharactersTest : public testsupport::GameFixture {
protected:
    // Installs the libraries for the code under test, which is not handed them directly. They are
    // process-wide, so TearDown has to take them out again.
    void SetUp() override {
        GameFixture::SetUp();
        engine::DataLibraries::Install(&m_Libraries.records, &m_Libraries.templates);
    }
    void TearDown() override {
        // The base goes first, so that its teardown still finds the libraries installed. They are
        // cleared before m_Libraries is destroyed, which leaves no dangling pointers behind for
        // the next test.
        GameFixture::TearDown();
        engine::DataLibraries::Install(nullptr, nullptr);
    }

    game::GameLibraries m_Libraries{CINEMA_DATA_DIR};
};

TEST_F(AuthoredCharactersTest, TheCustomersFeelEveryTypeWithTheClipsAndPartsTheirBodiesHave) {
    // Nothing here calls SetEmotions, so the counts below show what the manager finds for itself
    // in the shipped data.
    auto& manager = GetScene().CreateObject("Managers").AddComponent<game::EmotionManager>();
    const auto& controller = m_Libraries.records.Get<engine::AnimatorController>("animation/person");
    // The loop runs over the enum and not over the records, so a type added later without a record
    // fails here under its name.
    for (const engine::EnumValue& type : engine::EnumValuesOf<EmotionType>()) {
        EXPECT_GT(manager.GetEmotionCount(static_cast<EmotionType>(type.value)), 0u) << type.name;
    }
    for (const EmotionData* emotion : m_Libraries.records.LoadFolder<EmotionData>(game::EmotionManager::c_Folder)) {
        for (const std::string& trigger : emotion->m_AnimationTriggers) {
            // A negative index means that no transition answers to the trigger; the message names
            // the record and the trigger to correct.
            EXPECT_GE(controller.FindTransition(trigger, -1), 0) << emotion->GetPath() << ": " << trigger;
        }
    }
    for (const char* name : {"templates/passenger", "templates/vip_passenger"}) {
        SCOPED_TRACE(name);
        const auto* model = m_Libraries.templates.Get(name).GetComponent<game::CharacterModel>();
        ASSERT_NE(model, nullptr);
        for (const engine::Ref<engine::SceneObject>& body : model->m_Objects) {
            const auto* animator = body->GetComponent<engine::Animator>();
            ASSERT_NE(animator, nullptr) << body->GetName();
            // Compares addresses: the body has to share the very controller checked here, or the
            // trigger and track checks would say nothing about it.
            EXPECT_EQ(animator->GetController(), &controller) << body->GetName();
            for (const engine::AnimatorState& state : controller.GetStates()) {
                for (const engine::AnimationTrack& track : state.m_Tracks) {
                    EXPECT_NE(body->FindChild(track.m_Path), nullptr)
                        << body->GetName() << " has no " << track.m_Path << " for " << state.m_Name;
                }
            }
        }
        const auto& prototype = *m_Libraries.templates.Get(name).GetComponent<game::NodeAgent>();
        // Each template gets a node of its own, so the second character does not meet the first
        // one on the spot.
        engine::SceneObject& spot = GetScene().CreateObject("Spot");
        auto& character = *static_cast<game::NodeAgent_Character*>(
            game::NodeAgent::SpawnAt(GetScene(), prototype, spot.AddComponent<game::Node>()));
        // Nowhere to go from the spot: it waits there.
        EXPECT_EQ(character.GetModel()->GetAnimator()->GetCurrentState(), "Idle");
        // Asks about the container's own switch, so an inactive parent cannot make this pass.
        EXPECT_FALSE(character.GetEmojiContainer()->IsActiveSelf());
    }
}

}  // namespace
