#pragma once
// The background pictures placed on the game timeline's location and hand-off frames.
#include <span>
#include <string>
#include <string_view>

#include "runtime/content.h"

namespace game {

/// One picture instance on a span of frames of one scene.
struct Backdrop {
  std::string_view scene;
  int first = 1;
  int last = 1;
  std::string_view picture;  ///< a class of the picture catalogue
};

std::span<const Backdrop> timelineBackdrops();
/// The instance name of the backdrop at that index (`pays101`, `pays102`, ...).
std::string backdropInstanceName(std::size_t index);

/// Puts the backdrops at the front of the game timeline's placements.
void placeTimelineBackdrops(rt::SymbolDef& def);

}  // namespace game
