// chercherTom: the night at the manor.
#include "game/flow/game_timeline.h"

namespace game {

void GameTimeline::setupChercherTom() {
  constexpr std::string_view s = "chercherTom";
  for (int f : {1, 4, 6, 19, 20, 30}) clip().addFrameScript(s, f, [this] { clip().stop(); });
  clip().addFrameScript(s, 37, [this] { StopAllSounds(clip()); });  // and plays on
}

void placeChercherTom(rt::SymbolDef& def) {}

}  // namespace game
