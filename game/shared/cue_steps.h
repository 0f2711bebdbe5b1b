#pragma once
// A clip's named sound cues, and what its frames do to them on entry, as data: the manor's
// scripted clips and the conversations that go their own way share these steps.
#include <deque>
#include <span>
#include <string_view>

#include "game/shared/sound_cue.h"
#include "runtime/clip.h"

namespace game {

/// One thing a frame does to a cue of the clip, or to every sound.
struct CueStep {
  enum Op { Create, Play, StopChannel, StopAll };
  Op op;
  std::string_view cue = {};
  int loops = 1;
};

inline CueStep create(std::string_view cue) { return {CueStep::Create, cue}; }
inline CueStep play(std::string_view cue, int loops = 1) { return {CueStep::Play, cue, loops}; }
inline CueStep stopChannel(std::string_view cue) { return {CueStep::StopChannel, cue}; }
inline CueStep stopAll() { return {CueStep::StopAll}; }

struct CueDef {
  std::string_view name;
  std::string_view path = {};  ///< empty: the click
};

/// The cues of one clip, made from their definitions.
class CueSet {
 public:
  CueSet(rt::Clip& owner, std::span<const CueDef> defs);
  /// The cue of that name; throws std::out_of_range for a name the clip does not have.
  SoundCue& cue(std::string_view name);
  /// The steps in order; a cue is created anew each time a step says so.
  void run(std::span<const CueStep> steps);

 private:
  rt::Clip& owner_;
  std::span<const CueDef> defs_;
  std::deque<SoundCue> cues_;
};

}  // namespace game
