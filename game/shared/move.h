#pragma once
// What a tap or a frame does to a playhead: the clip's own, its parent's or the game timeline's,
// or the game's own ways out (the title, quitting, the store page). The scripted clips and the
// conversations share it.
#include "runtime/clip.h"

namespace game {

struct Move {
  enum Kind {
    None,               ///< nothing moves (a control shown but not armed)
    PlayOn,             ///< the clip plays on
    GotoAndStop,        ///< the clip goes to `frame` and stops
    GotoAndPlay,        ///< the clip goes to `frame` and plays (the frame shown: only plays)
    ParentGotoAndStop,  ///< its parent goes to `frame` and stops
    ParentPlaysOn,      ///< its parent plays on
    TimelinePlaysOn,    ///< the game timeline plays on
    Home,               ///< every sound stopped, then the title
    Quit,               ///< the game quits
    StorePage,          ///< the game's store page opens; the clip stays where it is
  };
  Kind kind = None;
  int frame = 0;
};

inline constexpr Move kPlayOn{Move::PlayOn};
inline constexpr Move kParentPlaysOn{Move::ParentPlaysOn};
inline constexpr Move kTimelinePlaysOn{Move::TimelinePlaysOn};
inline constexpr Move kGoHome{Move::Home};
inline constexpr Move kQuit{Move::Quit};
inline constexpr Move kStorePage{Move::StorePage};
inline constexpr Move gotoAndStop(int frame) { return {Move::GotoAndStop, frame}; }
inline constexpr Move gotoAndPlay(int frame) { return {Move::GotoAndPlay, frame}; }
inline constexpr Move parentGotoAndStop(int frame) { return {Move::ParentGotoAndStop, frame}; }

/// Makes `move` for `clip`. A hand-back or the title may take `clip` off the stage.
void take(rt::Clip& clip, const Move& move);

}  // namespace game
