#pragma once
// The ringing mobile phone: silence, the ring until the player picks it up, a second tap to take
// the call, the call held while the conversation placed on its frame 22 runs, then silence and
// the hand-back.
#include "game/investigation/scripted_clip.h"
#include "runtime/clip.h"
#include "runtime/stage.h"

namespace game {

class telephoneMobile_774 : public ScriptedClip {
 public:
  static constexpr int kRinging = 2;
  static constexpr int kTakeCall = 20;
  static constexpr int kCall = 22;  // waits for its conversation
  static constexpr int kHangUp = 41;
  static constexpr int kHandBack = 42;
  static constexpr int kFrames = 42;
  explicit telephoneMobile_774(rt::Clip& clip) : ScriptedClip(clip, table()) {}
  static const ClipTable& table();
};

void addMobilePhone(rt::Library& library, rt::BehaviourRegistry& behaviours);

}  // namespace game
