// The component types scene and template files may name in "type". The application fills one at
// start (each floor registers its own) and hands it to the TemplateLibrary.
#pragma once

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

using ComponentRegistry = TypeRegistry<Component>;

}  // namespace engine
