// The record types record files may name in "type". The application fills one at start and hands it
// to the RecordLibrary.
#pragma once

#include "engine/data/Record.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

using RecordRegistry = TypeRegistry<Record>;

}  // namespace engine
