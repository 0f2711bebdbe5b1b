#pragma once
// A place of the game timeline: one frame that makes the place's loop the only one that
// sounds, plays a footstep and a click, stops and registers its exits. The steps are written
// once, in LocationFrame::enter; each frame of a scene is one row of its scene's table, and
// the frames that differ say so in their row.
#include <span>
#include <string_view>
#include <vector>

#include "game/flow/scene_layout.h"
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
  /// What stands on this frame alone: the child a hand-off frame waits for, props. The frame
  /// after it removes them.
  std::vector<Placed> children = {};
  /// What stands on this frame alone beneath its caption and exits: a view of the place that
  /// the exits lead away from.
  std::vector<Placed> beneath = {};
  /// False for a frame with no script of its own, which a child's jump brings the game
  /// timeline to, stopped.
  bool script = true;

  /// The frame's actions, run each time the playhead enters it; `click` is the scene's cue.
  void enter(GameTimeline& timeline, std::string_view click) const;
  bool stops() const { return !playsOn; }
};

/// A scene's location and hand-off frames, in frame order, with the click they all play, and
/// everything else the scene places.
struct LocationScene {
  std::string_view scene;
  std::string_view click;
  std::span<const LocationFrame> frames;
  std::span<const Span> backdrops = {};
  int firstBackdrop = 101;          ///< the backdrops are `pays<N>` from this number on
  std::span<const Span> spans = {};  ///< other instances over runs of frames
  std::string_view notebook = {};   ///< the notebook over each run of frames with exits

  const LocationFrame* find(int frame) const;
  /// The frames where play stops: the options panel stands over each run of them.
  std::vector<int> stops() const;
  /// The frames with exits, where the player walks on.
  std::vector<int> walks() const;
};

LocationScene boulangerieLocations();
LocationScene crimeLocations();
LocationScene chercherTomLocations();

/// The cue of that name on the game timeline; throws std::out_of_range for an unknown name.
SoundCue& timelineCue(GameTimeline& timeline, std::string_view name);

/// Registers each row's frame script on the game timeline.
void addLocationScripts(GameTimeline& timeline, const LocationScene& scene);
/// Places everything the scene holds: its backdrops beneath the rest, each row's caption, exit
/// buttons and children on that frame only, its spans, the notebook and the options panel.
void placeLocations(rt::SymbolDef& def, const LocationScene& scene);

/// The plank puzzle's symbol; the game timeline shows it as `planche` in crime.
inline constexpr std::string_view kPlankSymbol = "Plasdfsdfnche_335";

}  // namespace game
