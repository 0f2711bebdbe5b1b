// intro: frame 1 silences everything and plays on into the title on frame 2.
#include "game/flow/game_timeline.h"

namespace game {

void GameTimeline::setupIntro() {
  clip().addFrameScript("intro", 1, [this] {
    StopAllSounds(clip());
    clip().play();
  });
  clip().addFrameScript("intro", 2, [this] { clip().stop(); });
}

void placeIntro(rt::SymbolDef& def) {}

}  // namespace game
