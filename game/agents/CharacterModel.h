// The body of a character: one drawn at random from its list when the character is created, and the
// animations that follow the agent on the same object ("Walk" when it sets off, "Sit" when it waits
// on a node tagged "Seat", "Idle" when it waits anywhere else). Emotions fire their own triggers
// through SetTrigger. KeepUpright leaves the character only its turn about the vertical, so it never
// leans along a sloped segment; the character calls it after its own step, which is all that turns
// it.
//
// The bodies are templates ({"template": "templates/characters/..."}); the drawn one is copied under
// the character, so a person carries only its own body.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

namespace game {

class Node;
class NodeAgent;

class CharacterModel : public engine::Component {
    ENGINE_COMPONENT(CharacterModel)
public:
    // The tag of the nodes a character sits on.
    static constexpr const char* c_SeatTag = "Seat";

    void Reflect(engine::Reflector& r) override {
        r.Field("m_Objects", m_Objects);
        r.Field("m_Animation", m_Animation);
    }
    // Refuses an empty body list (a draw in [0, 0) would read past it) and an entry naming nothing.
    std::string CheckAuthored() const override;

    void Awake() override;
    void OnDestroy() override;

    // Takes away any turn about x or z the character's object has.
    void KeepUpright();
    // Whether the object turns about the vertical alone (every level segment leaves it so).
    static bool IsUpright(const engine::SceneObject& object);

    void SetTrigger(std::string_view trigger);
    void OnWalk();
    void OnBlock(Node* node);
    // Shows or hides the chosen body.
    void SetVisible(bool visible);

    engine::SceneObject* GetModelObject() const;
    // The chosen body's animator, none for a body without animation.
    engine::Animator* GetAnimator() const;

    // --- Authored ---
    std::vector<engine::Ref<engine::SceneObject>> m_Objects;  // the bodies to draw from (templates)
    bool m_Animation = true;                                  // whether the bodies are animated

private:
    engine::Ref<engine::SceneObject> m_ModelObject;
    engine::Ref<engine::Animator> m_CharacterAnimator;
    engine::Ref<NodeAgent> m_Agent;
    engine::EventToken m_WalkToken = 0;
    engine::EventToken m_BlockToken = 0;
};

}  // namespace game
