/*
 * Resolves the overlap target on each call; a root object without `m_With` yields null.
 */
#include "engine/ui/UIOverlapAllowed.h"

namespace engine {

const SceneObject* UIOverlapAllowed::GetWith() const {
    if (const SceneObject* with = m_With.Get()) return with;
    return GetSceneObject().GetParent();
}

}  // namespace engine
