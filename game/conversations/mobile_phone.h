#pragma once
// The ringing mobile phone: silence, the ring until the player picks it up, a second tap to take
// the call, the call held while the conversation placed on its frame 22 runs, then silence and
// the hand-back.
#include <string_view>

#include "game/shared/sound_cue.h"
#include "runtime/clip.h"
#include "runtime/stage.h"

namespace game {

class telephoneMobile_774 : public rt::Behaviour {
 public:
  static constexpr std::string_view kSymbol = "telephoneMobile_774";
  static constexpr int kRinging = 2;
  static constexpr int kTakeCall = 20;
  static constexpr int kCall = 22;  // waits for its conversation
  static constexpr int kHangUp = 41;
  static constexpr int kHandBack = 42;
  static constexpr int kFrames = 42;
  explicit telephoneMobile_774(rt::Clip& clip);

  SoundCue Sonnerie2;
  ClickCue clic20a;
  SoundCue sceneTelephone;
  SoundCue TelephoneTouche;
};

void addMobilePhone(rt::Library& library, rt::BehaviourRegistry& behaviours);

}  // namespace game
