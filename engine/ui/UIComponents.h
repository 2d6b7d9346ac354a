// The interface types a scene file may name, registered in one call.
#pragma once

#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextLabel3D.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIBackControl.h"
#include "engine/ui/UIFitToText.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIOverlapAllowed.h"

namespace engine {

// Each call hands the registry one type by template argument. A new interface component needs its
// include above and a line here; without that line the type still compiles and works from code,
// but this call gives the registry no entry for it. The registry belongs to the caller and is only
// added to.
inline void RegisterUIComponents(ComponentRegistry& registry) {
    registry.Register<RectTransform>();
    registry.Register<Canvas>();
    registry.Register<Button>();
    registry.Register<Toggle>();
    registry.Register<Slider>();
    registry.Register<EventSystem>();
    registry.Register<UIGroup>();
    registry.Register<Image>();
    registry.Register<TextLabel>();
    registry.Register<TextLabel3D>();
    registry.Register<UIOverlapAllowed>();
    registry.Register<UIBackControl>();
    registry.Register<UIFitToText>();
}

}  // namespace engine
