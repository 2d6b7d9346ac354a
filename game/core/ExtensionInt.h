// The short number format of every amount, reward and counter the player sees: "1.23M", "123.5K",
// "99 999", "0.004". Small and negative amounts print in full; from 100 000 up a letter takes the
// thousands (K, M, B, T, Q).
#pragma once

#include <string>

namespace game {

class ExtensionInt {
public:
    // Below 0.01 (negatives included): up to three decimals. Below 100: up to two. Then the whole
    // part only: up to 5 digits as "### ###" (the space always shows: " 100", "12 345"); 6 digits
    // in thousands with one decimal ("123.5K"); beyond, two decimals of M, B, T or Q, the scaled
    // value being a float. Halves round away from zero, on the 15 significant digits of a double
    // or the 7 of a float. Never fails: NaN and infinities print as the culture names them.
    static std::string Format(double value);
};

}  // namespace game
