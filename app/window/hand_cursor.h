#pragma once
// Which clips show the hand over them.
#include "runtime/clip.h"

namespace app::window {

/// A button placeholder, or a clip marked as a button, or anything inside one.
inline bool showsHand(const rt::Clip* underPointer) {
  for (const rt::Clip* c = underPointer; c; c = c->parent())
    if (c->buttonMode() || c->kind() == rt::Kind::Button) return true;
  return false;
}

}  // namespace app::window
