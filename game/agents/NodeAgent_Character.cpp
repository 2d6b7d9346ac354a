#include "game/agents/NodeAgent_Character.h"

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/agents/AgentManager.h"
#include "game/agents/CharacterModel.h"
#include "game/agents/EmotionData.h"
#include "game/agents/EmotionManager.h"

namespace game {

namespace {

float LerpUnclamped(float from, float to, float t) {
    return from + (to - from) * t;
}

// Runs its clean-up when the routine holding it is cut short: a routine ends early when its
// character is hidden (a teleport's doors), and its flag must not stay set for good. A character on
// its way out, or already gone (it is held by handle), is left alone. The clean-up runs while the
// scheduler is putting routines away, so it only sets flags: the character acts on them when it is
// next seen (LateUpdate).
class CutShort {
public:
    CutShort(NodeAgent_Character& character, void (*cleanUp)(NodeAgent_Character&))
        : m_Character(&character), m_CleanUp(cleanUp) {}
    CutShort(const CutShort&) = delete;
    CutShort& operator=(const CutShort&) = delete;
    ~CutShort() {
        NodeAgent_Character* character = m_Character.Get();
        if (character && m_CleanUp && !character->GetSceneObject().IsPendingDestroy()) m_CleanUp(*character);
    }
    // The routine ran to its end.
    void Dismiss() { m_CleanUp = nullptr; }

private:
    engine::Ref<NodeAgent_Character> m_Character;
    void (*m_CleanUp)(NodeAgent_Character&);
};

}  // namespace

void NodeAgent_Character::Reflect(engine::Reflector& r) {
    NodeAgent::Reflect(r);
    r.Field("m_Model", m_Model);
    r.Field("m_EmotionProbaFactor", m_EmotionProbaFactor, engine::Range<float>{0.0f, 1000.0f});
    r.Field("m_EmojiContainer", m_EmojiContainer);
    r.Field("m_EmojiAnchor", m_EmojiAnchor);
    r.Field("m_EmojiImage", m_EmojiImage);
    r.Field("m_EmojiScaleCurve", m_EmojiScaleCurve);
    r.Field("m_EmojiDescaleCurve", m_EmojiDescaleCurve);
    r.Field("m_MaxScaleEmoji", m_MaxScaleEmoji, engine::Range<float>{0.0f, 100.0f});
}

std::string NodeAgent_Character::CheckAuthored() const {
    if (m_EmojiScaleCurve.FindKeyOutOfOrder() >= 0) return "m_EmojiScaleCurve: keys must be in time order";
    if (m_EmojiDescaleCurve.FindKeyOutOfOrder() >= 0) return "m_EmojiDescaleCurve: keys must be in time order";
    return {};
}

CharacterModel* NodeAgent_Character::GetModel() const {
    return m_Model.Get();
}
engine::SceneObject* NodeAgent_Character::GetEmojiContainer() const {
    return m_EmojiContainer.Get();
}
engine::Image* NodeAgent_Character::GetEmojiImage() const {
    return m_EmojiImage.Get();
}

void NodeAgent_Character::Awake() {
    // Customers come and go all day: the camera is looked for in the scene once, not at every arrival.
    static engine::Ref<engine::Camera> s_Camera;
    if (!s_Camera) {
        if (const engine::Scene* scene = GetScene()) s_Camera = engine::Camera::GetMain(*scene);
    }
    m_MainCamera = s_Camera;
    m_EmotionManager = EmotionManager::Instance();
    HideEmoji();
}

// The emoji faces the camera while it shows; its picture is drawn on the face turned away from the
// anchor's forward, which points at the camera.
void NodeAgent_Character::LateUpdate() {
    // A stop cut short while hidden ends now, once the character is back (the teleport has set it
    // out from its destination, still paused).
    if (m_WasStopCut) {
        m_WasStopCut = false;
        EndStop();
    }
    // A pop-up cut short while hidden is put away as soon as the character is seen again.
    if (m_WasEmojiCut) {
        m_WasEmojiCut = false;
        HideEmoji();
    }
    if (!m_IsPlayingEmoji) return;
    engine::SceneObject* anchor = m_EmojiAnchor.Get();
    const engine::Camera* camera = m_MainCamera.Get();
    if (!anchor || !camera) return;
    const glm::vec3 towardsCamera = camera->GetSceneObject().GetPosition() - GetSceneObject().GetPosition();
    const float lengthSquared = glm::dot(towardsCamera, towardsCamera);
    if (lengthSquared < 1e-12f) return;
    const glm::vec3 forward = towardsCamera * glm::inversesqrt(lengthSquared);
    // Straight above or below has no look rotation with the world's up.
    if (std::abs(forward.y) > 1.0f - 1e-6f) return;
    anchor->SetRotation(glm::quatLookAtLH(forward, glm::vec3(0.0f, 1.0f, 0.0f)));
}

void NodeAgent_Character::PlayEmotion(EmotionType type) {
    // A hidden character (behind a teleport's doors) cannot run the routines.
    if (!IsActiveAndEnabled()) return;
    const EmotionManager* manager = m_EmotionManager.Get();
    const EmotionData* emotion = manager ? manager->GetEmotion(type) : nullptr;
    if (!emotion) return;
    if (!m_IsPlayingStop && emotion->m_IsStopped) StartRoutine(StopRoutine(emotion->m_StopDuration));
    // The animation goes with the emoji: without one, neither plays.
    if (m_IsPlayingEmoji || !emotion->m_HasEmoji) return;
    if (emotion->m_IsAnimated) {
        const std::vector<std::string>& triggers = emotion->m_AnimationTriggers;
        const std::string& trigger =
            triggers[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(triggers.size())))];
        if (CharacterModel* model = m_Model.Get()) model->SetTrigger(trigger);
    }
    const std::vector<std::string>& emojies = emotion->m_Emojies;
    const std::string& emoji = emojies[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(emojies.size())))];
    if (engine::Image* image = m_EmojiImage.Get()) image->SetSprite(emoji);
    SetEmojiScale(c_MinScaleEmoji);
    m_WasEmojiCut = false;
    if (engine::SceneObject* container = m_EmojiContainer.Get()) container->SetActive(true);
    StartRoutine(EmojiRoutine(emotion->m_EmojiDuration));
}

engine::Routine NodeAgent_Character::StopRoutine(float durationSeconds) {
    m_IsPlayingStop = true;
    Pause();
    CutShort cut(*this, [](NodeAgent_Character& character) {
        character.m_IsPlayingStop = false;
        character.m_WasStopCut = true;
    });
    co_await engine::WaitSeconds{durationSeconds};
    cut.Dismiss();
    EndStop();
    m_IsPlayingStop = false;
}

void NodeAgent_Character::EndStop() {
    // The whole game holds every agent (a pause of the tutorial or a prestige): this one stays paused
    // and goes on with the others when the game resumes.
    if (const AgentManager* registry = AgentManager::Instance(); registry && registry->IsPaused()) return;
    // From PAUSED this raises OnWalk, so the body walks again. An agent that stood blocked at a node
    // does not arrive there again: it goes back to evaluating it every frame.
    ChangeStatus(Status::WALKING);
}

engine::Routine NodeAgent_Character::EmojiRoutine(float durationSeconds) {
    m_IsPlayingEmoji = true;
    CutShort cut(*this, [](NodeAgent_Character& character) {
        character.m_IsPlayingEmoji = false;
        character.m_WasEmojiCut = true;
    });
    // The first growth step runs at once; growing takes about half a second of scaled time.
    float t = 0.0f;
    do {
        t += 2.0f * engine::Time::DeltaTime();
        SetEmojiScale(LerpUnclamped(c_MinScaleEmoji, m_MaxScaleEmoji, m_EmojiScaleCurve.Evaluate(t)));
        co_await engine::NextFrame{};
    } while (t < 1.0f);
    co_await engine::WaitSeconds{durationSeconds};
    t = 0.0f;
    do {
        t += engine::Time::DeltaTime() / c_DescaleSeconds;
        SetEmojiScale(LerpUnclamped(m_MaxScaleEmoji, c_MinScaleEmoji, m_EmojiDescaleCurve.Evaluate(t)));
        co_await engine::NextFrame{};
    } while (t < 1.0f);
    cut.Dismiss();
    m_IsPlayingEmoji = false;
    HideEmoji();
}

void NodeAgent_Character::SetEmojiScale(float scale) {
    if (engine::SceneObject* container = m_EmojiContainer.Get()) container->SetLocalScale(glm::vec3(scale));
}

void NodeAgent_Character::HideEmoji() {
    if (engine::SceneObject* container = m_EmojiContainer.Get()) container->SetActive(false);
}

}  // namespace game
