// The social platform library: initialised at launch with no callbacks; nothing in the game
// depends on its answers. Its calls go to the analytics log.
#pragma once

#include <string_view>

namespace game {

class SocialPlatform {
public:
    static constexpr std::string_view c_ServiceName = "SocialPlatform";
    static void Initialize();
};

}  // namespace game
