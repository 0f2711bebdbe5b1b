// crime: the crime chapter.
#include "game/flow/game_timeline.h"

namespace game {

void GameTimeline::setupCrime() {
  constexpr std::string_view s = "crime";
  for (int f : {6, 18, 20, 22, 24, 28, 31, 36, 39, 40, 43, 62, 63})
    clip().addFrameScript(s, f, [this] { clip().stop(); });
  clip().addFrameScript(s, 65, [this] { StopAllSounds(clip()); });  // and on into chercherTom
}

void placeCrime(rt::SymbolDef& def) {}

}  // namespace game
