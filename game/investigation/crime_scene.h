#pragma once
// The crime scene at the body: its holder, the walkthrough the player steps through with next
// buttons, the analysis that runs on the walkthrough's first long stop, and the timer that
// plays a stopped parent on.
#include <span>
#include <string_view>

#include "game/shared/sound_cue.h"
#include "runtime/clip.h"
#include "runtime/content.h"

namespace game {

/// The holder on frame 20 of crime: waits on its frame 1, and plays the game timeline on from
/// its frame 2, which only a child's play-on reaches.
class chSceneCrime1_443 : public rt::Behaviour {
 public:
  static constexpr std::string_view kSymbol = "chSceneCrime1_443";
  explicit chSceneCrime1_443(rt::Clip& clip);
};

// --- the walkthrough

/// What a next button's tap does.
enum class NextTap {
  Step,      ///< goes to the next frame and stops there
  PlayFrom,  ///< goes to `target` and plays
  PlayOn,    ///< plays on
};

/// A frame where the walkthrough stops. A stop without a button of its own keeps the button
/// of the stop before it, which stands on it too with its handler.
struct WalkthroughStop {
  int frame = 0;
  std::string_view button = {};
  NextTap tap = NextTap::Step;
  int target = 0;                 ///< for PlayFrom
  std::string_view label = {};   ///< what the button says
};

/// Every stop of the walkthrough in frame order; every other frame plays on, the frame after a
/// stop clicks, and the last frame plays the holder on.
std::span<const WalkthroughStop> walkthroughStops();

/// Fred's walk round the body, 906 frames with a script each.
class ch2SceneCrimeCadreFred2_461 : public rt::Behaviour {
 public:
  static constexpr std::string_view kSymbol = "ch2SceneCrimeCadreFred2_461";
  static constexpr int kFrames = 906;
  explicit ch2SceneCrimeCadreFred2_461(rt::Clip& clip);
  ClickCue clic32;

 private:
  void enter(int frame);
};

/// The analysis: a lightning flash, two waits without controls, a play-on at its end.
class ch2SceneCrimeAnalyse1_445 : public rt::Behaviour {
 public:
  static constexpr std::string_view kSymbol = "ch2SceneCrimeAnalyse1_445";
  static constexpr int kFrames = 470;
  static constexpr int kFlashFrame = 91;
  static constexpr int kWaits[] = {200, 248};
  explicit ch2SceneCrimeAnalyse1_445(rt::Clip& clip);
  SoundCue eclair11;
};

/// The timer: plays its parent on each time its playhead passes its frame 110.
class ch2SCminuteur3_558 : public rt::Behaviour {
 public:
  static constexpr std::string_view kSymbol = "ch2SCminuteur3_558";
  static constexpr int kFrames = 110;
  explicit ch2SCminuteur3_558(rt::Clip& clip);
};

inline constexpr std::string_view kLightningPath = "/tarnelle/audio/mini/eclair.mp3";

}  // namespace game
