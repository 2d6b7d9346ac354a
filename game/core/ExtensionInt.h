// The short number format of every amount, reward and counter the player sees.
#pragma once

#include <string>

namespace game {

class ExtensionInt {
public:
    static std::string Format(double value);
};

}  // namespace game
