// The operating system's preferred language, for engine::DeviceInfo: the first of SDL's preferred
// locales, else the POSIX locale variables.
#pragma once

#include <string>

namespace engine::platform {

// A locale tag such as "fr-FR" or "fr_FR.UTF-8"; empty when the system says nothing usable.
std::string ReadSystemLocale();

}  // namespace engine::platform
