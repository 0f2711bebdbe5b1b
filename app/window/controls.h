#pragma once
// What a player can use on the stage, how it is labelled, and where the hand shows.
#include <string>

#include "runtime/clip.h"
#include "runtime/stage.h"

namespace app::window {

/// A control: a button placeholder, a clip marked as a button, or any clip that holds a tap or
/// press handler (a clip used as a button, a leaf to drag).
inline bool isControl(const rt::Clip& c) {
  return c.kind() == rt::Kind::Button || c.buttonMode() || c.handles(rt::Event::Tap) ||
         c.handles(rt::Event::Press);
}

/// The hand shows over a control or anything inside one.
inline bool showsHand(const rt::Clip* underPointer) {
  for (const rt::Clip* c = underPointer; c; c = c->parent())
    if (isControl(*c)) return true;
  return false;
}

/// What the window does after a pointer event: the hand or the arrow under the pointer, and
/// whether the game asked for the stage to be drawn again at once rather than at the next tick.
struct AfterPointer {
  bool hand = false;
  bool redrawNow = false;
};
inline AfterPointer afterPointer(rt::Stage& stage, rt::Point pointer) {
  return {showsHand(stage.hitTest(pointer)), stage.takeRedrawRequest()};
}

/// Drawn as a labelled button: a button placeholder, or a control or placed clip of its own size
/// that has a label.
inline bool drawnAsButton(const rt::Clip& c) {
  if (c.width() <= 0 || c.height() <= 0) return false;
  if (c.kind() == rt::Kind::Button) return true;
  return c.kind() == rt::Kind::Clip && !c.label().empty() &&
         (isControl(c) || (c.placement() && !c.placement()->label.empty()));
}

}  // namespace app::window
