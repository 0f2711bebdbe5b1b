#pragma once
// The caption line: where the game is, for a player who sees only placeholders.
#include <string>

#include "runtime/stage.h"

namespace app::window {

/// The caption line is a band along the stage's foot, below every control the content places.
inline constexpr double kCaptionTop = rt::Stage::kHeight - 12;

/// The game timeline's scene, by its title, and frame, and the caption of the deepest shown
/// clip that has one (the topmost of those, when several are as deep):
/// "The village and the bakery · frame 13 — talking with the baker".
std::string captionLine(const rt::Stage& stage);

}  // namespace app::window
