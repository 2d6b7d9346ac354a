// A person walking the graph: a NodeAgent with a body (CharacterModel) and short emotions. An
// emotion, played by the emotion triggers on the nodes, may stop the person in place for a while,
// play a body animation, and pop an emoji above the head that grows, stays and shrinks away. Stop
// and emoji run independently; each is started only when none of its kind is running.
#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/agents/EmotionType.h"
#include "game/agents/NodeAgent.h"

namespace engine {
class Camera;
class Image;
class SceneObject;
}  // namespace engine

namespace game {

class CharacterModel;
class EmotionManager;

class NodeAgent_Character : public NodeAgent {
    ENGINE_COMPONENT(NodeAgent_Character)
public:
    // The scale the emoji grows from and shrinks back to.
    static constexpr float c_MinScaleEmoji = 0.01f;
    // Seconds of scaled time the emoji takes to shrink away; it grows in twice as fast as a second.
    static constexpr float c_DescaleSeconds = 0.2f;

    void Reflect(engine::Reflector& r) override;
    // Refuses pop-up curves whose keys are out of time order.
    std::string CheckAuthored() const override;
    void Awake() override;
    void LateUpdate() override;

    // One emotion of `type`, as its record says: a stop unless one is running, then, when the
    // record has an emoji and none is showing, the body animation and the emoji.
    void PlayEmotion(EmotionType type);

    bool IsPlayingStop() const { return m_IsPlayingStop; }
    bool IsPlayingEmoji() const { return m_IsPlayingEmoji; }
    CharacterModel* GetModel() const;
    engine::SceneObject* GetEmojiContainer() const;
    engine::Image* GetEmojiImage() const;

    // --- Authored ---
    engine::Ref<CharacterModel> m_Model;
    float m_EmotionProbaFactor = 1.0f;                  // multiplies every trigger's probability for this character
    engine::Ref<engine::SceneObject> m_EmojiContainer;  // the pop-up, scaled
    engine::Ref<engine::SceneObject> m_EmojiAnchor;     // turned to face the camera
    engine::Ref<engine::Image> m_EmojiImage;
    engine::AnimationCurve m_EmojiScaleCurve;    // growth over t in [0, 1]
    engine::AnimationCurve m_EmojiDescaleCurve;  // shrink over t in [0, 1]
    float m_MaxScaleEmoji = 1.0f;

private:
    engine::Routine StopRoutine(float durationSeconds);
    engine::Routine EmojiRoutine(float durationSeconds);
    void SetEmojiScale(float scale);
    void HideEmoji();
    // Sets the agent going again after a stop, unless the whole game holds every agent.
    void EndStop();

    engine::Ref<engine::Camera> m_MainCamera;
    engine::Ref<EmotionManager> m_EmotionManager;
    bool m_IsPlayingStop = false;
    bool m_IsPlayingEmoji = false;
    // A stop or an emoji ended early while the character was hidden; each is wound up when it is seen.
    bool m_WasStopCut = false;
    bool m_WasEmojiCut = false;
};

}  // namespace game
