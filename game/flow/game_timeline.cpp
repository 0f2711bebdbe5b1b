#include "game/flow/game_timeline.h"

#include "runtime/stage.h"

namespace game {

GameTimeline::GameTimeline(rt::Clip& clip)
    : Behaviour(clip),
      agenda1zza(clip, "agenda1zza"),
      ostrelclaire(clip, "ostrelclaire"),
      ostrellivre(clip, "ostrellivre"),
      cricket(clip, "cricket"),
      eclairintro(clip, "eclairintro"),
      sceneOiseaux901xb(clip, "sceneOiseaux901xb"),
      bank(clip) {
  setupOuverture();
  setupIntro();
  setupHunter();
  setupBoulangerie();
  setupCrime();
  setupChercherTom();
}

void GameTimeline::addedToStage() {
  // Every clip inside draws with this projection; nothing changes it later.
  clip().stage().setPerspective(88.207905, {275, 200});
}

TimelinePosition GameTimeline::position() const { return {clip().frame(), clip().scene()}; }

GameTimeline& gameTimeline(rt::Clip& anyClip) {
  auto* t = anyClip.root().behaviour<GameTimeline>();
  if (!t) throw std::logic_error("the root clip is not the game timeline");
  return *t;
}

rt::Placement onScene(rt::Placement p, std::string_view scene) {
  p.scene = scene;
  return p;
}

rt::SymbolDef gameTimelineSymbol() {
  rt::SymbolDef def;
  def.name = kGameTimelineSymbol;
  def.scenes = {{"ouverture", 845}, {"intro", 2},  {"hunter", 133},
                {"boulangerie", 97}, {"crime", 65}, {"chercherTom", 40}};
  placeOuverture(def);
  placeIntro(def);
  placeHunter(def);
  placeBoulangerie(def);
  placeCrime(def);
  placeChercherTom(def);
  placeOptionsPanel(def);
  placeTimelineScenery(def);
  return def;
}

// --- ouverture: the opening logo sequence and the sound bank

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
