#pragma once
// The caption line: where the game is, for a player who sees only placeholders.
#include <string>

#include "runtime/stage.h"

namespace app::window {

/// The game timeline's scene and frame, and the caption of the deepest shown clip that has
/// one (the topmost of those, when several are as deep): "boulangerie 13 — Bakery".
std::string captionLine(const rt::Stage& stage);

}  // namespace app::window
