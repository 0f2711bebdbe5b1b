#pragma once
// Clips that play by themselves, with no control: a sound or a silence on frame 1, and at their
// end either a hold or a hand-back to their parent.
#include <optional>
#include <span>
#include <string_view>

#include "game/shared/sound_cue.h"
#include "runtime/clip.h"
#include "runtime/stage.h"

namespace game {

struct CutsceneSound {
  std::string_view cue;
  std::string_view path;
  int loops = 1;
};

enum class CutsceneEnd {
  Holds,                     ///< stops on its end frame and stays there while it is shown
  ParentPlaysOn,             ///< its parent plays on
  SilenceThenParentPlaysOn,  ///< every sound stops, then its parent plays on
};

struct CutsceneRow {
  std::string_view symbol;
  std::string_view what;                    ///< what the player sees: its caption
  bool silencesFirst = false;               ///< frame 1 stops every sound
  std::optional<CutsceneSound> sound = {};  ///< created and played on frame 1
  int endFrame = 1;                         ///< also its length
  CutsceneEnd end = CutsceneEnd::Holds;
  std::string_view picture = {};  ///< a background picture over all its frames
  std::string_view pictureName = {};
  double artX = 0, artY = 0;  ///< where its drawing stands in it
};

std::span<const CutsceneRow> cutsceneRows();
const CutsceneRow* cutsceneRow(std::string_view symbol);

class Cutscene : public rt::Behaviour {
 public:
  Cutscene(rt::Clip& clip, const CutsceneRow& row);

 private:
  const CutsceneRow& row_;
  std::optional<SoundCue> sound_;
};

void addCutscenes(rt::Library& library, rt::BehaviourRegistry& behaviours);

}  // namespace game
