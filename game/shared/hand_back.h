#pragma once
// How a child that has finished gives control back to the clip that waits for it.
#include "runtime/clip.h"

namespace game {

struct HandBack {
  enum class Kind {
    ParentPlaysOn,
    TimelinePlaysOn,
    TimelineToFrame,  ///< the game timeline to `frame` of its current scene, stopped
    ParentToFrame,    ///< its parent to `frame`, stopped
    None,             ///< nothing: the game ends in the child (the final conversation)
  };
  Kind kind = Kind::ParentPlaysOn;
  int frame = 0;

  static constexpr HandBack parentPlaysOn() { return {Kind::ParentPlaysOn}; }
  static constexpr HandBack timelinePlaysOn() { return {Kind::TimelinePlaysOn}; }
  static constexpr HandBack timelineTo(int frame) { return {Kind::TimelineToFrame, frame}; }
  static constexpr HandBack parentTo(int frame) { return {Kind::ParentToFrame, frame}; }
  static constexpr HandBack none() { return {Kind::None}; }

  /// Done by `child`. The child does not stop itself: the receiver's move takes it away, and
  /// may remove it while this runs.
  void give(rt::Clip& child) const;
};

}  // namespace game
