#pragma once
// The plank puzzle: take a plank, carry it to the river and lay it across, then on to the far
// bank. The game timeline shows it as `planche` on crime 14 and sends it to its frame 3 from the
// bridge; before that it only turns between frames 1 and 2.
#include <string_view>

#include "game/shared/sound_cue.h"
#include "runtime/clip.h"
#include "runtime/stage.h"

namespace game {

class Plasdfsdfnche_335 : public rt::Behaviour {
 public:
  static constexpr int kLook = 2;  // a look at the plank, from frame 1
  static constexpr int kTake = 3;  // where the bridge's exit leaves it
  static constexpr int kFanfare = 11;
  static constexpr int kTaken = 50;
  static constexpr int kRiver = 51;
  static constexpr int kLaying = 52;
  static constexpr int kFanfareAgain = 77;
  static constexpr int kAcross = 97;  // the game timeline goes on to the far bank
  static constexpr int kFrames = 100;
  static constexpr int kFarBank = 16;

  explicit Plasdfsdfnche_335(rt::Clip& clip);

  SoundCue Trompette11;
  SoundCue sceneRiviere11;
  SoundCue piedsPont11;
  ClickCue clic11;
  ClickCue clic11b;
};

rt::SymbolDef plankSymbol();
void addPlank(rt::Library& library, rt::BehaviourRegistry& behaviours);

}  // namespace game
