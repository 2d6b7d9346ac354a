#include "game/core/ExtensionInt.h"

#include "engine/core/Culture.h"

namespace game {

// Placeholder until the short format lands: the plain general text.
std::string ExtensionInt::Format(double value) { return engine::Culture::FormatGeneral(value); }

}  // namespace game
