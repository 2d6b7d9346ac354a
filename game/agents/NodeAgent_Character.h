// A person walking the graph: a NodeAgent with a body (CharacterModel) and short emotions. An
// emotion, played by the emotion triggers on the nodes, may stop the person in place for a while,
// play a body animation, and pop an emoji above the head that grows, stays facing the camera and
// shrinks away. Stop and emoji run independently; each is started only when none of its kind runs.
//
// Their timed routines run on the scene's EmotionManager, for the character (they end when it is
// gone): a character's own routines would end when a teleport's doors hide it, and leave it frozen
// or its pop-up hanging. The emoji turns to the camera from its own routine, each frame it grows or
// shrinks, so a character without one costs nothing per frame beyond its walk.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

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
    // The agent's step, then the body upright: nothing else turns a character.
    void Update() override;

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
    // The routines hold the character by handle: it may be gone when they resume.
    static engine::Routine StopRoutine(engine::Ref<NodeAgent_Character> self, float durationSeconds);
    static engine::Routine EmojiRoutine(engine::Ref<NodeAgent_Character> self, float durationSeconds);
    void SetEmojiScale(float scale);
    void FaceCamera();
    void HideEmoji();
    // Sets the agent going again after a stop, unless the whole game holds every agent.
    void EndStop();

    engine::Ref<engine::Camera> m_MainCamera;
    engine::Ref<EmotionManager> m_EmotionManager;
    // The emoji's turn is redone only when the way to the camera or the character's own turn changed.
    glm::vec3 m_LastTowardsCamera{0.0f};
    glm::quat m_LastRotation{0.0f, 0.0f, 0.0f, 0.0f};
    bool m_IsPlayingStop = false;
    bool m_IsPlayingEmoji = false;
};

}  // namespace game
