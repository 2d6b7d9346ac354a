// Gives the text label on its object the translation of an authored key when it is created: the
// fixed texts of the menus (titles, captions, button words) in the player's language.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

class TranslatedLabel : public engine::Component {
    ENGINE_COMPONENT(TranslatedLabel)
public:
    void Reflect(engine::Reflector& r) override { r.Field("m_TextKey", m_TextKey); }

    // Without a localisation (a tool's scene) the label keeps its authored text.
    void Awake() override;

private:
    std::string m_TextKey;
};

}  // namespace game
