// A mark an author puts on an element that is meant to lie over others, such as a label drawn over a
// sibling button face: it and everything under it may overlap `m_With` and everything under that
// (its parent when none is given) without the layout check calling it a fault. What lies inside its
// own parent chain never counts anyway: a badge on its button, a caption in its button.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {

class UIOverlapAllowed : public Component {
    ENGINE_COMPONENT(UIOverlapAllowed)
public:
    void Reflect(Reflector& r) override { r.Field("m_With", m_With); }

    // What the marked element may overlap: `m_With`, else its parent.
    const SceneObject* GetWith() const;
    void SetWith(SceneObject* with) { m_With = with; }

private:
    Ref<SceneObject> m_With;
};

}  // namespace engine
