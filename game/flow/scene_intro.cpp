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
}

}  // namespace game
