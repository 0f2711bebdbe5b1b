#pragma once
// The options panel, the social page button and the intro cinematic.
#include <string_view>
#include <vector>

#include "game/scenery/popup_and_fanfares.h"
#include "game/shared/save_record.h"
#include "game/shared/sound_cue.h"
#include "runtime/clip.h"

namespace game {

inline constexpr std::string_view kOptionsPanelSymbol = "Symbole108_123";    // the options panel
inline constexpr std::string_view kSocialButtonSymbol = "Symbole222_120";    // the social page button
inline constexpr std::string_view kIntroCinematicSymbol = "Symbole247_16";   // the intro film

/// The options panel: save, load and home while closed; quit once open.
class Symbole108_123 : public rt::Behaviour {
 public:
  static constexpr int kOpenFrame = 10;
  static constexpr int kFrames = 18;
  explicit Symbole108_123(rt::Clip& clip);

  ClickCue agendaclicoption;
  SaveRecord saveLocale;

 private:
  void closed();
  void save();
  void load();
  /// Starts a confirmation (`bibibibi`, `bibibibi2`) on this very panel, while it is shown.
  void confirm(std::string_view instance);
  OpenClosePopup popup_;
};

/// The button that opens the game's page on a social network.
class Symbole222_120 : public rt::Behaviour {
 public:
  explicit Symbole222_120(rt::Clip& clip);
};

/// The intro cinematic on frame 1 of hunter: skip, wait for continue, hand back.
class Symbole247_16 : public rt::Behaviour {
 public:
  static constexpr int kSkipTo = 1795;
  static constexpr int kAmbience = 1840;
  static constexpr int kWait = 1895;
  static constexpr int kEnd = 1970;
  static constexpr int kFrames = 1980;
  explicit Symbole247_16(rt::Clip& clip);

  SoundCue hunter;
  SoundCue cricketz1;
  ClickCue clicintro1;
};

/// The options panel over each run of consecutive frames in `stops` of a scene of the game
/// timeline.
void placeOptionsPanels(rt::SymbolDef& def, std::string_view scene, std::vector<int> stops);

}  // namespace game
