// The intro cinematic: its music, the skip to its last part, the wait for continue, and the
// hand-back that lets the game timeline play on into the prologue.
#include "game/flow/title_and_intro.h"
#include "game/shared/tap.h"

namespace game {

Symbole247_16::Symbole247_16(rt::Clip& clip)
    : Behaviour(clip), hunter(clip, "hunter"), cricketz1(clip, "cricketz1"), clicintro1(clip, "clicintro1") {
  clip.addFrameScript(1, [this] {
    hunter.create("/tarnelle/audio/hunter.mp3");
    hunter.play();
  });
  clip.addFrameScript(2, [this] {
    registerTap(this->clip(), "passervideo", "fl_ClickToGoToAndPlayFromFrame",
                [this](rt::Clip&) { this->clip().gotoAndPlay(kSkipTo); });
  });
  clip.addFrameScript(kAmbience, [this] {
    StopAllSounds(this->clip());
    cricketz1.create("/tarnelle/audio/sceneCricket.mp3");
    cricketz1.play(kLoopForever);
  });
  clip.addFrameScript(kWait, [this] {
    this->clip().stop();
    clicintro1.create();
    registerTap(this->clip(), "btzzzzzzz", "fl_ClickToGoToAndPlayFromFrame_2", [this](rt::Clip&) {
      clicintro1.play();
      this->clip().gotoAndPlay(kWait + 1);
    });
  });
  clip.addFrameScript(kEnd, [this] {
    hunter.stop();
    StopAllSounds(this->clip());
    // No stop of our own: the game timeline leaves frame 1 at its next tick and takes us away.
    if (rt::Clip* parent = this->clip().parent()) parent->play();
  });
}

rt::SymbolDef introCinematicSymbol() {
  constexpr int n = Symbole247_16::kFrames;
  rt::SymbolDef d = rt::clipSymbol(std::string(kIntroCinematicSymbol), n);
  rt::Placement film = rt::shape("Intro film", 1, n, 25, 25, 500, 320);
  rt::Placement skip;  // a clip used as a button; past the skip point it has nothing to skip
  skip.name = "passervideo";
  skip.kind = rt::Kind::Clip;
  skip.label = "Skip";
  skip.first = 2;
  skip.last = Symbole247_16::kSkipTo - 1;
  skip.x = 440;
  skip.y = 356;
  skip.w = 90;
  skip.h = 30;
  // The village beneath everything the film draws.
  d.children = {rt::instance("villagepays1", "Symbole50_9", 1, n),  // intro1.jpg
                film, skip,
                rt::button("btzzzzzzz", Symbole247_16::kWait, Symbole247_16::kWait, 440, 356, "Continue", 90, 30)};
  return d;
}

}  // namespace game
