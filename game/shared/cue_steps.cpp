/*
 * Builds live cues from a table of definitions, then carries out a frame's steps on them one after
 * another. A step finds its cue by name, and an unknown name throws, leaving the steps before it
 * done.
 */
#include "game/shared/cue_steps.h"

#include <stdexcept>
#include <string>

namespace game {

// defs_ only views the table, and run() reads paths from it later, so the table must outlive this
// set.
CueSet::CueSet(rt::Clip& owner, std::span<const CueDef> defs) : owner_(owner), defs_(defs) {
  for (const CueDef& d : defs) cues_.emplace_back(owner, std::string(d.name));
}

SoundCue& CueSet::cue(std::string_view name) {
  for (SoundCue& c : cues_)
    if (c.name() == name) return c;
  throw std::out_of_range(owner_.symbol() + " has no cue " + std::string(name));
}

void CueSet::run(std::span<const CueStep> steps) {
  for (const CueStep& s : steps) {
    switch (s.op) {
      case CueStep::Create: {
        // Stays in force when the definition's path is empty.
        std::string_view path = kClickPath;
        for (const CueDef& d : defs_)
          if (d.name == s.cue && !d.path.empty()) path = d.path;
        cue(s.cue).create(path);
        break;
      }
      case CueStep::Play:
        cue(s.cue).play(s.loops);
        break;
      case CueStep::StopChannel:
        cue(s.cue).stop();
        break;
      case CueStep::StopAll:
        StopAllSounds(owner_);
        break;
    }
  }
}

}  // namespace game
