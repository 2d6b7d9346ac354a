/*
 * Looks the key up once, in Awake, and leaves the label's text alone when the label, the
 * localisation or the key is missing.
 */
#include "game/interface/TranslatedLabel.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "game/core/Localization.h"

namespace game {

void TranslatedLabel::Awake() {
    engine::TextLabel* label = GetSceneObject().GetComponent<engine::TextLabel>();
    Localization* localization = Localization::instance();
    if (!label || !localization || m_TextKey.empty()) return;
    label->SetText(localization->GetTranslation(m_TextKey));
}

}  // namespace game
