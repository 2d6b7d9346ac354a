#include "engine/platform/SystemLocale.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/DeviceInfo.h"

namespace engine::platform {

namespace {

std::string FromSdl() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return "";
    std::string tag;
    if (locales[0].language) {
        tag = locales[0].language;
        if (locales[0].country) tag += std::string("-") + locales[0].country;
    }
    SDL_free(locales);
    return tag;
}

// In POSIX order of precedence; "C" and "POSIX" name no language and are passed over.
std::string FromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && DeviceInfo::IsLocaleTag(value)) return value;
    }
    return "";
}

}  // namespace

std::string ReadSystemLocale() {
    std::string tag = FromSdl();
    return DeviceInfo::IsLocaleTag(tag) ? tag : FromEnvironment();
}

}  // namespace engine::platform
