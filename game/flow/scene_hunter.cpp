// hunter: the intro cinematic's hand-off frame, the prologue walk and the hand-off after it.
#include "game/flow/game_timeline.h"

namespace game {

void GameTimeline::setupHunter() {
  constexpr std::string_view s = "hunter";
  clip().addFrameScript(s, 1, [this] { clip().stop(); });  // the cinematic plays us on
  clip().addFrameScript(s, 2, [this] { StopAllSounds(clip()); });
  clip().addFrameScript(s, 92, [this] { clip().stop(); });
  clip().addFrameScript(s, 133, [this] {
    StopAllSounds(clip());
    clip().gotoAndStop(1, "boulangerie");
  });
}

void placeHunter(rt::SymbolDef& def) {}

}  // namespace game
