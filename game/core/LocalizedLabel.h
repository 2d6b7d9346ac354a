// Gives the text label on its object the translation of an authored key when it is created: the
// fixed texts of screens (a popup's title, a button's caption) stay data, in every language.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

class LocalizedLabel : public engine::Component {
    ENGINE_COMPONENT(LocalizedLabel)
public:
    void Reflect(engine::Reflector& r) override { r.Field("m_TextKey", m_TextKey); }

    void Awake() override;

    const std::string& GetTextKey() const { return m_TextKey; }

private:
    std::string m_TextKey;  // a key of the localisation pool
};

}  // namespace game
