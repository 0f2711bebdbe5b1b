#pragma once
// Two walks that stop for conversations: into the bar at the village entrance, and down the
// path under the bridge to Marie. Each waits on frames without controls for the child placed
// there to move it on.
#include "game/investigation/scripted_clip.h"
#include "runtime/clip.h"
#include "runtime/stage.h"

namespace game {

/// The village entrance: into the bar, past Daniel and on to Emma's table.
class Copiedech2cheminEntreeVillage1_659 : public ScriptedClip {
 public:
  static constexpr int kHall = 40;
  static constexpr int kBar = 41;  // wait
  static constexpr int kHandBack = 48;
  static constexpr int kFrames = 48;
  explicit Copiedech2cheminEntreeVillage1_659(rt::Clip& clip) : ScriptedClip(clip, table()) {}
  static const ClipTable& table();
};

/// The path under the bridge, where Marie's two-part conversation runs on frames 61 and 62.
class ch2cheminsouslePont1_613 : public ScriptedClip {
 public:
  static constexpr int kMeet = 2;
  static constexpr int kPartOne = 61;
  static constexpr int kPartTwo = 62;
  static constexpr int kHandBack = 105;
  static constexpr int kFrames = 105;
  explicit ch2cheminsouslePont1_613(rt::Clip& clip) : ScriptedClip(clip, table()) {}
  static const ClipTable& table();
};

void addWalks(rt::Library& library, rt::BehaviourRegistry& behaviours);

}  // namespace game
