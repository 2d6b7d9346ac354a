#include "game/agents/CharacterModel.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/core/Rotations.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "game/agents/Node.h"
#include "game/agents/NodeAgent.h"

namespace game {

std::string CharacterModel::CheckAuthored() const {
    if (m_Objects.empty()) return "m_Objects: a character needs at least one body to draw from";
    for (size_t i = 0; i < m_Objects.size(); ++i) {
        if (!m_Objects[i]) return "m_Objects/" + std::to_string(i) + ": names no body";
    }
    return {};
}

engine::SceneObject* CharacterModel::GetModelObject() const {
    return m_ModelObject.Get();
}
engine::Animator* CharacterModel::GetAnimator() const {
    return m_CharacterAnimator.Get();
}

void CharacterModel::Awake() {
    engine::Scene* scene = GetScene();
    if (scene && !m_Objects.empty()) {
        const auto drawn = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(m_Objects.size())));
        if (const engine::SceneObject* body = m_Objects[drawn].Get()) {
            m_ModelObject = &scene->Instantiate(*body, &GetSceneObject());
        }
    }
    if (m_Animation) {
        if (engine::SceneObject* model = m_ModelObject.Get()) {
            m_CharacterAnimator = model->GetComponent<engine::Animator>();
        }
        if (NodeAgent* agent = GetSceneObject().GetComponent<NodeAgent>()) {
            m_Agent = agent;
            m_BlockToken = agent->OnBlock.Add([this](Node* node) { OnBlock(node); });
            m_WalkToken = agent->OnWalk.Add([this] { OnWalk(); });
        }
    }
    OnWalk();
}

void CharacterModel::OnDestroy() {
    if (NodeAgent* agent = m_Agent.Get()) {
        agent->OnBlock.Remove(m_BlockToken);
        agent->OnWalk.Remove(m_WalkToken);
    }
}

// The agent turns to its heading, which climbs and dips with the segment; a person keeps only the
// heading's turn about the vertical.
void CharacterModel::KeepUpright() {
    engine::SceneObject& character = GetSceneObject();
    if (IsUpright(character)) return;
    const glm::quat rotation = character.GetRotation();
    const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 flat(forward.x, 0.0f, forward.z);
    const float flatLengthSquared = glm::dot(flat, flat);
    // Facing straight up or down has no turn about the vertical to keep.
    if (flatLengthSquared < 1e-12f) return;
    character.SetRotation(engine::YawRotation(flat * glm::inversesqrt(flatLengthSquared)));
}

// A turn about the vertical alone has nothing about x or z. A character is a root object, whose world
// rotation is its own, so this costs no arithmetic on the way.
bool CharacterModel::IsUpright(const engine::SceneObject& object) {
    const glm::quat rotation = object.GetParent() ? object.GetRotation() : object.GetLocalRotation();
    return std::abs(rotation.x) < 1e-6f && std::abs(rotation.z) < 1e-6f;
}

void CharacterModel::SetTrigger(std::string_view trigger) {
    if (engine::Animator* animator = m_CharacterAnimator.Get()) animator->SetTrigger(trigger);
}

void CharacterModel::OnWalk() {
    SetTrigger("Walk");
}

void CharacterModel::OnBlock(Node* node) {
    const bool isSeat = node && node->GetSceneObject().GetTag() == c_SeatTag;
    SetTrigger(isSeat ? "Sit" : "Idle");
}

void CharacterModel::SetVisible(bool visible) {
    if (engine::SceneObject* model = m_ModelObject.Get()) model->SetActive(visible);
}

}  // namespace game
