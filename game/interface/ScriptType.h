// A label that types an authored text (ScriptTypeManager, by id) when the space key goes down: a
// presentation aid on a desktop. It types on real time, one character every 0.02 s.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/TextLabel.h"

namespace game {

class ScriptType : public engine::Component {
    ENGINE_COMPONENT(ScriptType)
public:
    static constexpr float c_CharacterSeconds = 0.02f;

    void Reflect(engine::Reflector& r) override { r.Field("m_ID", m_ID); }

    // Finds the label on its own object and clears it.
    void Awake() override;
    void Update() override;
    // Types text `id` from the start, replacing any typing in progress.
    void WritePhrase(int id);

private:
    engine::Routine Type(std::string text);

    int32_t m_ID = 0;
    engine::Ref<engine::TextLabel> m_Text;
    engine::RoutineHandle m_Typing;
};

}  // namespace game
