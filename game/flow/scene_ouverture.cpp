// ouverture: the opening logo sequence and the sound bank, then on into the title.
#include "game/flow/game_timeline.h"

namespace game {

void GameTimeline::setupOuverture() {
  constexpr std::string_view s = "ouverture";
  clip().addFrameScript(s, 1, [this] { agenda1zza.create("/tarnelle/audio/mini/calepinfeuille.mp3"); });
  for (int f : {10, 20, 30}) clip().addFrameScript(s, f, [this] { agenda1zza.play(); });
  clip().addFrameScript(s, 43, [this] {
    ostrelclaire.create("/tarnelle/audio/mini/eclair.mp3");
    ostrelclaire.play();
  });
  clip().addFrameScript(s, 103, [this] { ostrellivre.create("/tarnelle/audio/mini/livre.mp3"); });
  clip().addFrameScript(s, 109, [this] {
    // Three playbacks at once, louder than one; the channel keeps the third.
    ostrellivre.play();
    ostrellivre.play();
    ostrellivre.play();
  });
  clip().addFrameScript(s, 211, [this] { bank.create(); });
}

void placeOuverture(rt::SymbolDef& def) {
  def.children.push_back(onScene(rt::shape("opening logo", 1, 845, 175, 150, 200, 100), "ouverture"));
}

}  // namespace game
