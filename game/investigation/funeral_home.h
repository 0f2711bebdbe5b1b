#pragma once
// The funeral home: the wall worked in a fixed order (shutter, bin, button), and the post-it
// zooms that open into a close view and close again.
#include <span>
#include <string_view>
#include <vector>

#include "game/investigation/scripted_clip.h"
#include "game/scenery/popup_and_fanfares.h"
#include "game/shared/sound_cue.h"
#include "runtime/clip.h"
#include "runtime/stage.h"

namespace game {

/// The wall: each control is armed only on its own stop, so the order is the wall's.
class murFune_825 : public ScriptedClip {
 public:
  static constexpr int kShutter = 2;
  static constexpr int kBin = 15;
  static constexpr int kButton = 36;
  static constexpr int kHandBack = 80;
  static constexpr int kFrames = 80;
  explicit murFune_825(rt::Clip& clip) : ScriptedClip(clip, table()) {}
  static const ClipTable& table();
};

/// A post-it's control, a clip used as a button.
struct PostItControl {
  std::string_view instance;
  std::string_view label;
};

struct PostItRow {
  std::string_view symbol;
  std::string_view what;              ///< its caption
  std::string_view cue;               ///< the page turn of its opening and closing
  std::vector<PostItControl> opens;   ///< on frame 1
  std::vector<PostItControl> closes;  ///< on the open frame
};

inline constexpr int kPostItOpenFrame = 15;
inline constexpr int kPostItFrames = 28;

std::span<const PostItRow> postItRows();

/// The open/close shape, opening and closing with a page turn; the opening fetches it anew.
class PostItZoom : public rt::Behaviour {
 public:
  PostItZoom(rt::Clip& clip, const PostItRow& row);
  SoundCue pageTurn;

 private:
  const PostItRow& row_;
  OpenClosePopup popup_;
};

void addFuneralHome(rt::Library& library, rt::BehaviourRegistry& behaviours);

}  // namespace game
