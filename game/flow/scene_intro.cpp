// intro: frame 1 silences everything and plays on into the title on frame 2.
#include "game/flow/game_timeline.h"
#include "game/flow/title_and_intro.h"
#include "game/shared/game_actions.h"
#include "game/shared/tap.h"

namespace game {

void GameTimeline::setupIntro() {
  clip().addFrameScript("intro", 1, [this] {
    StopAllSounds(clip());
    clip().play();
  });
  // The title menu, in this order.
  clip().addFrameScript("intro", 2, [this] {
    rt::Clip& t = clip();
    registerTap(t, "QUITTERintro", "quitter_CLICK2", [this](rt::Clip&) { QuitGame(clip()); });
    cricket.create("/tarnelle/audio/sceneCricket.mp3");
    cricket.play(999);
    eclairintro.create("/tarnelle/audio/mini/eclair.mp3");
    saveLocale.open(t);
    registerTap(t, "save1", "sauveDonnees", [this](rt::Clip&) { saveLocale.save(); });
    registerTap(t, "charge1", "chargeDonnees", [this](rt::Clip&) {
      // Only the title's own loop is stopped; the frame loaded restarts its own sounds.
      saveLocale.load([this] { cricket.stop(); });
    });
    registerTap(t, "boutonA", "gogogogo", [this](rt::Clip&) {
      cricket.play(999);
      StopAllSounds(clip());
      eclairintro.play();
      clip().gotoAndStop(1, "hunter");
    });
    t.stop();
  });
}

void placeIntro(rt::SymbolDef& def) {
  // The title's four buttons on frame 2.
  struct Row {
    const char* name;
    const char* label;
    double y;
  };
  const Row rows[] = {{"boutonA", "New game", 170}, {"charge1", "Load", 215}, {"save1", "Save", 260},
                      {"QUITTERintro", "Quit", 305}};
  for (const Row& r : rows) def.children.push_back(onScene(rt::button(r.name, 2, 2, 215, r.y, r.label, 120, 36), "intro"));
  rt::Placement title;
  title.kind = rt::Kind::Shape;
  title.label = "Tarnelle";
  title.first = title.last = 2;
  title.scene = "intro";
  title.x = 125;
  title.y = 60;
  title.w = 300;
  title.h = 80;
  def.children.push_back(title);
  def.children.push_back(onScene(rt::instance("", std::string(kSocialButtonSymbol), 2, 2, 20, 355), "intro"));
}

}  // namespace game
