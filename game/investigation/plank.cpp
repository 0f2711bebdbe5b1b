// The plank puzzle, as the game timeline's instance `planche` on crime 14.
#include "game/investigation/plank.h"

#include <string>

#include "game/flow/location_frame.h"
#include "game/scenery/placeholders.h"
#include "game/scenery/popup_and_fanfares.h"
#include "game/shared/tap.h"
#include "game/shared/hand_back.h"

namespace game {

Plasdfsdfnche_335::Plasdfsdfnche_335(rt::Clip& clip)
    : Behaviour(clip),
      Trompette11(clip, "Trompette11"),
      sceneRiviere11(clip, "sceneRiviere11"),
      piedsPont11(clip, "piedsPont11"),
      clic11(clip, "clic11"),
      clic11b(clip, "clic11b") {
  rt::Clip& c = this->clip();
  c.addFrameScript(1, [&c] {
    c.stop();
    registerGoto(c, "plancheplanchexyz123", "plancheplanchexyz123_CLICK", kLook);
  });
  // Frames 2 and 3 stop by themselves only because nothing plays into them: each is reached by
  // a go-to-and-stop (the look from frame 1, the bridge's exit for frame 3).
  c.addFrameScript(kLook, [&c] {
    registerGoto(c, "planche2xyz123", "planche2xyz123_CLICK", 1);
    registerGoto(c, "planche2xyz123b", "planche2xyz123b_CLICK", 1);
  });
  c.addFrameScript(kTake, [&c] { registerGoto(c, "planche3xyz1234", "planche3xyz1234_CLICK", 4, true); });
  c.addFrameScript(kFanfare, [this] {
    Trompette11.create(kTrumpetPath);
    Trompette11.play();
  });
  c.addFrameScript(kTaken, [&c] {
    c.stop();
    // Silences the game timeline's ambience too: from here to the far bank only the plank sounds.
    registerTap(c, "plancheplancheplanchevers", "plancheplancheplanchevers_CLICK", [&c](rt::Clip&) {
      StopAllSounds(c);
      c.gotoAndStop(kRiver);
    });
  });
  c.addFrameScript(kRiver, [this, &c] {
    sceneRiviere11.create("/tarnelle/audio/sceneRiviere.mp3");
    sceneRiviere11.play(kLoopForever);
    piedsPont11.create("/tarnelle/audio/mini/piedsPont.mp3");
    piedsPont11.play();
    clic11.create();
    clic11.play();
    c.stop();
    registerGoto(c, "btInstallPlanche1234", "btInstallPlanche1234_CLICK", kLaying, true);
  });
  c.addFrameScript(kLaying, [this] {
    clic11b.create();
    clic11b.play();
  });
  // The cue of frame 11 once more: one fetch serves both fanfares.
  c.addFrameScript(kFanfareAgain, [this] { Trompette11.play(); });
  // The plank is shown only on crime 14, so this lands on crime 16; the river loop goes on until
  // that frame stops all sounds.
  c.addFrameScript(kAcross, [&c] { HandBack::timelineTo(kFarBank).give(c); });
}

rt::SymbolDef plankSymbol() {
  constexpr int n = Plasdfsdfnche_335::kFrames;
  rt::SymbolDef d = rt::clipSymbol(std::string(kPlankSymbol), n);
  d.caption = "the plank";
  // What it shows, and the one control of each stop beneath it.
  drawnInTurn(d, 0, 0, 230, 40,
              {{"a plank lies by the path", 1, 1},
               {"a long, heavy plank", 2, 2},
               {"long enough to cross the river", 3, 3},
               {"taking the plank", 4, 49},
               {"the plank on your shoulder", 50, 50},
               {"at the river with the plank", 51, 51},
               {"laying the plank across", 52, 96},
               {"the plank lies across the river", 97, n}});
  d.children.push_back(rt::button("plancheplanchexyz123", 1, 1, 0, 46, "Look at the plank", 150, 30));
  d.children.push_back(rt::button("planche2xyz123", 2, 2, 0, 46, "Leave it", 110, 30));
  d.children.push_back(clipButton("planche2xyz123b", 2, 2, 120, 46, "Back", 110, 30));
  d.children.push_back(rt::button("planche3xyz1234", 3, 3, 0, 46, "Take the plank", 150, 30));
  d.children.push_back(rt::button("plancheplancheplanchevers", 50, 50, 0, 46, "Carry it to the river", 170, 30));
  d.children.push_back(rt::button("btInstallPlanche1234", 51, 51, 0, 46, "Lay it across the river", 170, 30));
  return d;
}

void addPlank(rt::Library& library, rt::BehaviourRegistry& behaviours) {
  library.add(plankSymbol());
  behaviours.add<Plasdfsdfnche_335>(std::string(kPlankSymbol));
}

}  // namespace game
