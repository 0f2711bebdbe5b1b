#pragma once
// Two-state props: stopped closed with an open control, stopped open with close controls.
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "game/shared/sound_cue.h"
#include "runtime/clip.h"
#include "runtime/stage.h"

namespace game {

struct ToggleControl {
  std::string_view name;     ///< the placed instance
  std::string_view handler;  ///< its tap handler's name
  bool button = false;       ///< a button, or a clip used as a button
};

struct ToggleSound {
  std::string_view cue;
  std::string_view path;
  int loops = 1;
};

struct RevealToggleRow {
  std::string_view symbol;
  std::string_view what;              ///< what the player sees: its caption
  ToggleControl open;                 ///< on frame 1
  std::vector<ToggleControl> closes;  ///< on frame 2; none: the toggle stays open
  std::optional<ToggleSound> onOpen;  ///< created, fetched and played on each opening
  std::string_view extra = {};        ///< a placed clip no code touches
};

std::span<const RevealToggleRow> revealToggleRows();

class RevealToggle : public rt::Behaviour {
 public:
  RevealToggle(rt::Clip& clip, const RevealToggleRow& row);
  const RevealToggleRow& row() const { return row_; }
  /// The opening sound's cue, in the members that have one.
  SoundCue* sound() { return sound_ ? &*sound_ : nullptr; }

 private:
  void registerControl(const ToggleControl& control, int target);

  const RevealToggleRow& row_;
  std::optional<SoundCue> sound_;
};

void addRevealToggles(rt::Library& library, rt::BehaviourRegistry& behaviours);

}  // namespace game
