#include "engine/store/StoreBackend.h"

namespace engine {

// Out of line so the interface's vtable lives in one object file.
StoreBackend::~StoreBackend() = default;

}  // namespace engine
