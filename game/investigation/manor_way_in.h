#pragma once
// The manor's way in: the signs on the road, the gate and its walls, the colour wall and the
// candle wall, and the main door with the rooms behind it.
#include <string_view>

#include "game/investigation/scripted_clip.h"

namespace game {

/// The signposts on the road: a short animation, one control to go on, then the game timeline
/// goes to frame 2.
class versManoirPanneaux1_862 : public ScriptedClip {
 public:
  explicit versManoirPanneaux1_862(rt::Clip& clip) : ScriptedClip(clip, table()) {}
  static const ClipTable& table();
};

/// The gate and walls: the gate (state 2), along the wall (3), its far end (4), the walled door
/// (10), the colour wall (11, whose clip moves us on) and past it (12).
class versManoirPortail1_885 : public ScriptedClip {
 public:
  explicit versManoirPortail1_885(rt::Clip& clip) : ScriptedClip(clip, table()) {}
  static const ClipTable& table();
};

/// The main door: two knocks, the door opens, the hall, the salon, the study and the lab, with
/// a conversation on each of its waits; at its end the game timeline plays on.
class ManoirPortePrincipale_966 : public ScriptedClip {
 public:
  explicit ManoirPortePrincipale_966(rt::Clip& clip) : ScriptedClip(clip, table()) {}
  static const ClipTable& table();
  /// Its waits: frames that stop without controls until the child shown there plays it on.
  static constexpr int kWaits[] = {86, 87, 131, 132, 134};
};

/// The colour wall, on the hub's state 11: colours 5, 7, 6, 2 open its door.
class versManoirMurCouleurs_909 : public ScriptedClip {
 public:
  explicit versManoirMurCouleurs_909(rt::Clip& clip) : ScriptedClip(clip, table()) {}
  static const ClipTable& table();
  static constexpr int kOrder[] = {5, 7, 6, 2};
  static constexpr int kFailureRun = 50;
  static constexpr int kOpenDoor = 15;
  static constexpr int kBeyond = 71;  ///< where the candle wall stands
};

/// The candle wall, behind the colour wall's door: candles 1, 3, 5, 8 open the way on.
class eManoir1Mur2_919 : public ScriptedClip {
 public:
  explicit eManoir1Mur2_919(rt::Clip& clip) : ScriptedClip(clip, table()) {}
  static const ClipTable& table();
  static constexpr int kOrder[] = {1, 3, 5, 8};
  static constexpr int kSteps[] = {1, 20, 40, 60};
  static constexpr int kOpenDoor = 76;
  static constexpr int kEnd = 111;
};

}  // namespace game
