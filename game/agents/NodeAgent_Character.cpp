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

void NodeAgent_Character::Update() {
    NodeAgent::Update();
    // Checked here first: the body is looked up only for a character that leans.
    if (CharacterModel::IsUpright(GetSceneObject())) return;
    if (CharacterModel* model = m_Model.Get()) model->KeepUpright();
}

// The anchor's forward points at the camera; the picture is drawn on the face turned away from it.
// A waiting customer under a still camera keeps the turn it has.
void NodeAgent_Character::FaceCamera() {
    engine::SceneObject* anchor = m_EmojiAnchor.Get();
    const engine::Camera* camera = m_MainCamera.Get();
    if (!anchor || !camera) return;
    const engine::SceneObject& character = GetSceneObject();
    const glm::vec3 towardsCamera = camera->GetSceneObject().GetPosition() - character.GetPosition();
    const glm::quat rotation = character.GetRotation();
    if (towardsCamera == m_LastTowardsCamera && rotation == m_LastRotation) return;
    m_LastTowardsCamera = towardsCamera;
    m_LastRotation = rotation;
    const float lengthSquared = glm::dot(towardsCamera, towardsCamera);
    if (lengthSquared < 1e-12f) return;
    const glm::vec3 forward = towardsCamera * glm::inversesqrt(lengthSquared);
    // Straight above or below has no look rotation with the world's up.
    if (std::abs(forward.y) > 1.0f - 1e-6f) return;
    anchor->SetRotation(glm::quatLookAtLH(forward, glm::vec3(0.0f, 1.0f, 0.0f)));
}

void NodeAgent_Character::PlayEmotion(EmotionType type) {
    EmotionManager* manager = m_EmotionManager.Get();
    const EmotionData* emotion = manager ? manager->GetEmotion(type) : nullptr;
    if (!emotion) return;
    const engine::Ref<NodeAgent_Character> self(this);
    if (!m_IsPlayingStop && emotion->m_IsStopped) manager->StartRoutine(StopRoutine(self, emotion->m_StopDuration));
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
    if (engine::SceneObject* container = m_EmojiContainer.Get()) container->SetActive(true);
    manager->StartRoutine(EmojiRoutine(self, emotion->m_EmojiDuration));
}

engine::Routine NodeAgent_Character::StopRoutine(engine::Ref<NodeAgent_Character> self, float durationSeconds) {
    self->m_IsPlayingStop = true;
    self->Pause();
    co_await engine::WaitSeconds{durationSeconds};
    NodeAgent_Character* character = self.Get();
    if (!character) co_return;
    character->EndStop();
    character->m_IsPlayingStop = false;
}

void NodeAgent_Character::EndStop() {
    // The whole game holds every agent (a pause of the tutorial or a prestige): this one stays paused
    // and goes on with the others when the game resumes.
    if (const AgentManager* registry = AgentManager::Instance(); registry && registry->IsPaused()) return;
    // From PAUSED this raises OnWalk, so the body walks again. An agent that stood blocked at a node
    // does not arrive there again: it goes back to evaluating it every frame.
    ChangeStatus(Status::WALKING);
}

// Every step waits a frame and starts by finding the character again: it may have gone meanwhile.
engine::Routine NodeAgent_Character::EmojiRoutine(engine::Ref<NodeAgent_Character> self, float durationSeconds) {
    self->m_IsPlayingEmoji = true;
    // The first growth step runs at once; growing takes about half a second of scaled time.
    float t = 0.0f;
    do {
        t += 2.0f * engine::Time::DeltaTime();
        self->SetEmojiScale(LerpUnclamped(c_MinScaleEmoji, self->m_MaxScaleEmoji, self->m_EmojiScaleCurve.Evaluate(t)));
        self->FaceCamera();
        co_await engine::NextFrame{};
        if (!self) co_return;
    } while (t < 1.0f);
    // Full size for the record's time. It keeps the turn it has meanwhile: a pop-up is short, and a
    // wait costs nothing per frame.
    co_await engine::WaitSeconds{durationSeconds};
    if (!self) co_return;
    t = 0.0f;
    do {
        t += engine::Time::DeltaTime() / c_DescaleSeconds;
        self->SetEmojiScale(
            LerpUnclamped(self->m_MaxScaleEmoji, c_MinScaleEmoji, self->m_EmojiDescaleCurve.Evaluate(t)));
        self->FaceCamera();
        co_await engine::NextFrame{};
        if (!self) co_return;
    } while (t < 1.0f);
    self->m_IsPlayingEmoji = false;
    self->HideEmoji();
}

void NodeAgent_Character::SetEmojiScale(float scale) {
    if (engine::SceneObject* container = m_EmojiContainer.Get()) container->SetLocalScale(glm::vec3(scale));
}

void NodeAgent_Character::HideEmoji() {
    if (engine::SceneObject* container = m_EmojiContainer.Get()) container->SetActive(false);
}

}  // namespace game
