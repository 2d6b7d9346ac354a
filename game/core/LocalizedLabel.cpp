/*
 * Looks the authored key up once, in Awake, and writes the result to the label on the same object;
 * a later language change does not update it.
 */
#include "game/core/LocalizedLabel.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "game/core/Localization.h"

namespace game {

void LocalizedLabel::Awake() {
    engine::TextLabel* label = GetSceneObject().GetComponent<engine::TextLabel>();
    if (!label) {
        engine::Log::Error("LocalizedLabel : " + GetSceneObject().GetName() + " has no text label for " + m_TextKey);
        return;
    }
    label->SetText(Localization::Translate(m_TextKey));
}

}  // namespace game
