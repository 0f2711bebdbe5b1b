// boulangerie: the village and the bakery.
#include "game/flow/game_timeline.h"

namespace game {

void GameTimeline::setupBoulangerie() {
  constexpr std::string_view s = "boulangerie";
  for (int f : {6, 13, 18, 90, 91, 92, 93}) clip().addFrameScript(s, f, [this] { clip().stop(); });
  // Leaves the scene without a sound of its own: frame 1 of crime silences everything.
  clip().addFrameScript(s, 97, [this] { clip().gotoAndStop(1, "crime"); });
}

void placeBoulangerie(rt::SymbolDef& def) {}

}  // namespace game
