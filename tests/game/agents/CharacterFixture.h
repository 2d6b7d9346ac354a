// A graph scene with people in it, built in code: the scene's emotion manager and agent registry,
// emotion records the test authors, and a character template with two bodies (each animated by a
// small controller of "Idle", "Walk", "Sit" and a "Cheer" gesture) and an emoji pop-up growing and
// shrinking on straight curves.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "GraphFixture.h"
#include "engine/core/AnimationCurve.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/data/JsonFile.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/ui/Image.h"
#include "game/agents/AgentManager.h"
#include "game/agents/CharacterModel.h"
#include "game/agents/EmotionData.h"
#include "game/agents/EmotionManager.h"
#include "game/agents/NodeAgent_Character.h"

namespace testsupport {

class CharacterFixture : public GraphFixture {
protected:
    // Given to the template in SetUp and visible to derived tests, so a test can compare
    // EmojiScale with this name instead of a copied number.
    static constexpr float kMaxScaleEmoji = 2.0f;

    // Builds from the inside out: the controller, the bodies that play it, the managers, then the
    // template that lists the bodies. Each step takes a pointer to something made before it, so
    // the order matters. A derived fixture with its own SetUp has to call this one first, since
    // AddEmotion and SpawnCharacter use what it makes.
    void SetUp() override {
        GraphFixture::SetUp();
        m_Controller = std::make_unique<engine::AnimatorController>();
        // The controller comes from the text at the end of this class; "person.json" is just the
        // name passed along with it, and no such file is opened.
        engine::JsonFieldReader::Read(*m_Controller, engine::ParseJsonText(kController, "person.json"), {},
                                      {"person.json"});
        m_Controller->Prepare();
        for (const char* name : {"Body A", "Body B"}) {
            m_Bodies.push_back(engine::SceneObject::CreatePrototype(name));
            // The tracks in kController move a part with the path "Arm", so both bodies need a
            // child of exactly that name.
            m_Bodies.back()->CreateChild("Arm");
            m_Bodies.back()->AddComponent<engine::Animator>().SetController(m_Controller.get());
        }
        engine::SceneObject& managers = GetScene().CreateObject("Managers");
        managers.AddComponent<game::AgentManager>();
        m_Emotions = &managers.AddComponent<game::EmotionManager>();

        m_Character = engine::SceneObject::CreatePrototype("Person");
        auto& agent = m_Character->AddComponent<game::NodeAgent_Character>();
        auto& model = m_Character->AddComponent<game::CharacterModel>();
        // The model receives plain pointers; m_Bodies keeps the ownership and has to outlive the
        // template and its copies.
        for (const auto& body : m_Bodies) model.m_Objects.emplace_back(body.get());
        engine::SceneObject& anchor = m_Character->CreateChild("Emoji Anchor");
        anchor.SetLocalPosition({0.0f, 3.0f, 0.0f});
        engine::SceneObject& container = anchor.CreateChild("Emoji");
        auto& image = container.CreateChild("Picture").AddComponent<engine::Image>();
        // The agent is wired by hand to parts of its own template. Anchor, container and picture
        // are nested in that order, so scaling or hiding the container takes the picture with it
        // while the anchor stays 3 units up.
        agent.m_Model = &model;
        agent.m_EmojiAnchor = &anchor;
        agent.m_EmojiContainer = &container;
        agent.m_EmojiImage = &image;
        agent.m_EmojiScaleCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        agent.m_EmojiDescaleCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        agent.m_MaxScaleEmoji = kMaxScaleEmoji;
        agent.m_Speed = 2.0f;
    }

    // A record of `type`; the manager is told of every record added so far.
    game::EmotionData& AddEmotion(game::EmotionType type, float stopSeconds, std::vector<std::string> triggers,
                                  std::vector<std::string> emojies, float emojiSeconds = 1.0f) {
        auto record = std::make_unique<game::EmotionData>();
        record->m_Type = type;
        // The three flags follow from the arguments, so a test never sets them. For example, 0
        // seconds, no triggers and one picture give a record that neither stops nor animates but
        // has an emoji.
        record->m_IsStopped = stopSeconds > 0.0f;
        record->m_StopDuration = stopSeconds;
        // Emptiness is read before the vector is moved on the next line; in the other order the
        // flag would depend on a moved-from vector. The same holds for the emojis below.
        record->m_IsAnimated = !triggers.empty();
        record->m_AnimationTriggers = std::move(triggers);
        record->m_HasEmoji = !emojies.empty();
        record->m_Emojies = std::move(emojies);
        record->m_EmojiDuration = emojiSeconds;
        m_Records.push_back(std::move(record));
        // The list is rebuilt from all the records on each call, because SetEmotions is handed a
        // whole list and not an addition.
        std::vector<const game::EmotionData*> records;
        for (const auto& each : m_Records) records.push_back(each.get());
        m_Emotions->SetEmotions(records);
        return *m_Records.back();
    }

    // A copy of the character template standing on `node`, played from it.
    game::NodeAgent_Character& SpawnCharacter(game::Node& node) {
        // The cast holds because the template's agent is a NodeAgent_Character, found here through
        // its base class. Another kind of agent on the template would make it undefined behaviour.
        auto* agent = static_cast<game::NodeAgent_Character*>(
            game::NodeAgent::SpawnAt(GetScene(), *m_Character->GetComponent<game::NodeAgent>(), node));
        return *agent;
    }

    static std::string AnimOf(const game::NodeAgent_Character& character) {
        // A model with m_Animation off hands out no animator, and the result is then an empty
        // string, which no state of kController is named.
        const engine::Animator* animator = character.GetModel()->GetAnimator();
        return animator ? animator->GetCurrentState() : "";
    }
    static float EmojiScale(const game::NodeAgent_Character& character) {
        // One axis stands for the whole scale, so uneven scaling would not be noticed here.
        return character.GetEmojiContainer()->GetLocalScale().x;
    }
    static bool IsEmojiShown(const game::NodeAgent_Character& character) {
        // Asks about the hierarchy, so an emoji under an inactive parent counts as hidden too.
        return character.GetEmojiContainer()->IsActiveInHierarchy();
    }

    // A change made here reaches the characters spawned afterwards; those already in the scene are
    // separate copies.
    engine::SceneObject& CharacterTemplate() { return *m_Character; }
    game::EmotionManager& Emotions() { return *m_Emotions; }

private:
    // Each trigger has the same name as the state it leads to, so a test can compare AnimOf with
    // the trigger it expects. Walk is the one looping state, and its first and last keys hold the
    // same angles, so the loop closes without a jump. The other states hold a single key, a fixed
    // pose of the arm.
    static constexpr const char* kController = R"({
      "m_DefaultState": "Idle",
      "m_States": [
        {"m_Name": "Idle", "m_Tracks": [{"m_Path": "Arm", "m_Property": "Rotation", "m_Keys": [[0, 0, 0, 0]]}]},
        {"m_Name": "Walk", "m_Loop": true, "m_Tracks": [{"m_Path": "Arm", "m_Property": "Rotation",
                                                         "m_Keys": [[0, 20, 0, 0], [0.5, -20, 0, 0], [1, 20, 0, 0]]}]},
        {"m_Name": "Sit", "m_Tracks": [{"m_Path": "Arm", "m_Property": "Rotation", "m_Keys": [[0, -40, 0, 0]]}]},
        {"m_Name": "Cheer", "m_Tracks": [{"m_Path": "Arm", "m_Property": "Rotation", "m_Keys": [[0, 0, 0, 150]]}]}
      ],
      "m_Transitions": [{"m_Trigger": "Idle", "m_To": "Idle"}, {"m_Trigger": "Walk", "m_To": "Walk"},
                        {"m_Trigger": "Sit", "m_To": "Sit"}, {"m_Trigger": "Cheer", "m_To": "Cheer"}]
    })";

    // Members are destroyed in reverse order of declaration: the template goes before the bodies
    // it lists, and the bodies before the controller they play. Keep this order when adding a
    // member.
    std::unique_ptr<engine::AnimatorController> m_Controller;
    std::vector<std::unique_ptr<engine::SceneObject>> m_Bodies;
    std::unique_ptr<engine::SceneObject> m_Character;
    // Held by pointer so that the references AddEmotion returned, and the addresses given to the
    // manager, stay valid while the vector grows.
    std::vector<std::unique_ptr<game::EmotionData>> m_Records;
    // Borrowed from the "Managers" object in the scene; null until SetUp has run.
    game::EmotionManager* m_Emotions = nullptr;
};

}  // namespace testsupport
