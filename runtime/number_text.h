#pragma once
// A number written as text the way the player's scripts see it: whole numbers without
// decimals, others with the fewest digits that read back as the same number.
#include <string>

namespace rt {

/// "12", "-0.5", "0.30000000000000004", "1e+21", "NaN", "Infinity".
std::string numberToText(double value);

}  // namespace rt
