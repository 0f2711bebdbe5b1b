/*
 * Builds the root clip in two halves that must agree on scene names and frame numbers. The symbol
 * lays out the scenes and what stands on their frames; the constructor registers the scripts that
 * run there. Other clips reach the one timeline through a lookup at their root, which throws
 * rather than return null.
 */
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

// Works on its own copy, so "inside" placed on 26 to 89 becomes boulangerie's frames 26 to 89.
rt::Placement onScene(rt::Placement p, std::string_view scene) {
  p.scene = scene;
  return p;
}

rt::SymbolDef gameTimelineSymbol() {
  rt::SymbolDef def;
  def.name = kGameTimelineSymbol;
  // The number is the scene's length, so it must cover the last frame used: chercherTom's final
  // stop is frame 40.
  def.scenes = {{"ouverture", 845, "the opening"},
                {"intro", 2, "the title"},
                {"hunter", 133, "the prologue"},
                {"boulangerie", 97, "the village and the bakery"},
                {"crime", 65, "the crime by the river"},
                {"chercherTom", 40, "the night at the manor"}};
  placeOuverture(def);
  placeIntro(def);
  placeHunter(def);
  placeBoulangerie(def);
  placeCrime(def);
  placeChercherTom(def);
  return def;
}

}  // namespace game
