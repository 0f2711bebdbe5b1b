#pragma once
// A place of the game timeline: one frame that makes the place's loop the only one that
// sounds, plays a footstep and a click, stops and registers its exits. The steps are written
// once, in LocationFrame::enter; each frame of a scene is one row of its scene's table, and
// the frames that differ say so in their row.
#include <span>
#include <string_view>
#include <vector>

#include "game/shared/sound_cue.h"
#include "runtime/content.h"

namespace game {

class GameTimeline;

/// A play of one cue of the game timeline: the bank's, or frame 1 of crime's own birds.
struct CuePlay {
  std::string_view cue = {};  ///< empty: nothing is played
  int loops = kLoopForever;
  explicit operator bool() const { return !cue.empty(); }
};

/// What a frame silences between its lead-in and its loop.
enum class Silence {
  All,                   ///< StopAllSounds: the lead-in is never heard
  LeadInChannel,         ///< only the channel of the lead-in, so earlier loops go on
  LeadInChannelThenAll,  ///< the lead-in's channel, then everything (the bakery)
  Nothing,               ///< frames that only add a footstep or a click to what sounds
};

enum class Plank { Untouched, Hide, Show };

/// An exit button and what its tap does, in this order: play a cue, stop a channel, stop
/// every sound, send the plank to its frame 3, then go to the target and stop (or play).
struct Exit {
  std::string_view button = {};
  int target = 0;
  std::string_view handler = {};  ///< the tap handler's name; empty: the button's name
  CuePlay play = {};
  std::string_view stopChannel = {};
  bool stopAll = false;
  bool plankToFrame3 = false;
  bool playOn = false;

  std::string_view handlerName() const { return handler.empty() ? button : handler; }
  void take(GameTimeline& timeline) const;
};

struct LocationFrame {
  int frame = 0;
  std::string_view place = {};        ///< what its caption says
  std::vector<CuePlay> leadIn = {};   ///< step 1 (none on frames that stop no sound)
  Silence silence = Silence::All;     ///< step 2
  CuePlay loop = {};                  ///< step 3
  std::string_view footstep = {};     ///< step 4 (empty: none)
  bool click = true;                  ///< step 5
  std::vector<Exit> exits = {};       ///< step 7
  CuePlay beforeLoop = {};            ///< an effect between steps 2 and 3 (the bakery's door)
  CuePlay afterLoop = {};             ///< an effect after step 3 (a door, the helicopter)
  Plank plank = Plank::Untouched;     ///< set after the click, before the stop
  bool playsOn = false;               ///< step 6 left out: the passage plays on, no exits
  std::string_view createsLoop = {};  ///< path: the loop cue is made anew on each entry

  /// The frame's actions, run each time the playhead enters it; `click` is the scene's cue.
  void enter(GameTimeline& timeline, std::string_view click) const;
};

/// A scene's location and hand-off frames, in frame order, with the click they all play.
struct LocationScene {
  std::string_view scene;
  std::string_view click;
  std::span<const LocationFrame> frames;
  const LocationFrame* find(int frame) const;
};

LocationScene boulangerieLocations();
LocationScene crimeLocations();
LocationScene chercherTomLocations();

/// The cue of that name on the game timeline; throws std::out_of_range for an unknown name.
SoundCue& timelineCue(GameTimeline& timeline, std::string_view name);

/// Registers each row's frame script on the game timeline.
void addLocationScripts(GameTimeline& timeline, const LocationScene& scene);
/// Places each row's caption and exit buttons, each on its own frame only.
void placeLocations(rt::SymbolDef& def, const LocationScene& scene);

/// The plank puzzle's symbol; the game timeline shows it as `planche` in crime.
inline constexpr std::string_view kPlankSymbol = "Plasdfsdfnche_335";

}  // namespace game
