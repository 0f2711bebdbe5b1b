// The options panel, the social page button and where they stand; the intro cinematic's
// code is in intro_cinematic.cpp.
#include "game/flow/title_and_intro.h"

#include "game/flow/game_timeline.h"
#include "game/flow/scene_layout.h"
#include "game/game.h"
#include "game/shared/game_actions.h"

namespace game {

rt::SymbolDef introCinematicSymbol();  // intro_cinematic.cpp

// --- the options panel

Symbole108_123::Symbole108_123(rt::Clip& clip)
    : Behaviour(clip),
      agendaclicoption(clip, "agendaclicoption"),
      popup_(clip,
             {kOpenFrame,
              {{"playplay", "fl_ClickToGoToAndPlayFromFrame"}},
              {{"playplayplay", "fl_ClickToGoToAndPlayFromFrame_2"}}},
             {.closed = [this] { closed(); },
              .opening = [this] { agendaclicoption.play(); },
              .open = [this] { registerTap(this->clip(), "QUITTER", "quitter_CLICK", [this](rt::Clip&) { QuitGame(this->clip()); }); },
              .closing = [this] { agendaclicoption.play(); }}) {}

void Symbole108_123::closed() {
  rt::Clip& c = clip();
  saveLocale.open(c);
  registerTap(c, "save1", "sauveDonnees", [this](rt::Clip&) { save(); });
  registerTap(c, "charge1", "chargeDonnees", [this](rt::Clip&) { load(); });
  // Each return to frame 1 creates the click anew.
  agendaclicoption.create();
  registerTap(c, "accueilaccueil", "accueilaccueiluu", [this](rt::Clip&) {
    GoHome(clip(), [this] { agendaclicoption.play(); });
  });
}

void Symbole108_123::save() {
  // The confirmation only once the record is really written.
  if (saveLocale.save()) confirm("bibibibi");
}

void Symbole108_123::load() {
  if (saveLocale.load()) confirm("bibibibi2");
}

void Symbole108_123::confirm(std::string_view instance) {
  // A load may have taken the panel off the stage: a panel that is gone confirms nothing.
  if (!clip().alive()) return;
  if (rt::Clip* c = clip().child(instance)) c->gotoAndPlay(2);
}

// --- the social page button

Symbole222_120::Symbole222_120(rt::Clip& clip) : Behaviour(clip) {
  clip.addFrameScript(1, [this] {
    this->clip().stop();
    registerTap(this->clip(), "leBouton_facebook2", "fl_ClickToGoToWebPage",
                [this](rt::Clip&) { OpenWebPage(this->clip(), webPages().social); });
  });
}

namespace {
rt::SymbolDef optionsPanelSymbol() {
  constexpr int n = Symbole108_123::kFrames, k = Symbole108_123::kOpenFrame;
  constexpr double w = 76, h = 24, step = 28;
  rt::SymbolDef d = rt::clipSymbol(std::string(kOptionsPanelSymbol), n);
  d.children = {
      rt::shape("Options", 2, n, -4, -4, w + 8, 5 * step + 4),
      rt::button("playplay", 1, 1, 0, 0, "Options", w, h),
      rt::button("save1", 1, n, 0, step, "Save", w, h),
      rt::button("charge1", 1, n, 0, 2 * step, "Load", w, h),
      rt::button("accueilaccueil", 1, n, 0, 3 * step, "Home", w, h),
      rt::button("QUITTER", k, k, 0, 4 * step, "Quit", w, h),
      rt::button("playplayplay", k, k, 0, 0, "Close", w, h),
      // The confirmations stand on every frame, so that they play open or closed.
      rt::instance("bibibibi", std::string(kWaitingFanfareSymbol), 1, n, -130, step),
      rt::instance("bibibibi2", std::string(kWaitingFanfareSymbol), 1, n, -130, 3 * step),
  };
  return d;
}

rt::SymbolDef socialButtonSymbol() {
  rt::SymbolDef d = rt::clipSymbol(std::string(kSocialButtonSymbol), 1);
  d.children = {rt::button("leBouton_facebook2", 1, 1, 0, 0, "Our page", 100, 30)};
  return d;
}
}  // namespace

void addTitleAndIntro(rt::Library& library, rt::BehaviourRegistry& behaviours) {
  library.add(optionsPanelSymbol());
  behaviours.add<Symbole108_123>(std::string(kOptionsPanelSymbol));
  library.add(socialButtonSymbol());
  behaviours.add<Symbole222_120>(std::string(kSocialButtonSymbol));
  library.add(introCinematicSymbol());
  behaviours.add<Symbole247_16>(std::string(kIntroCinematicSymbol));
}

void placeOptionsPanels(rt::SymbolDef& def, std::string_view scene, std::vector<int> stops) {
  // Frames that play through hold none, so a save always lands on a stop.
  placeOverRuns(def, scene, std::move(stops), {kOptionsPanelSymbol, 466, 8});
}

}  // namespace game
