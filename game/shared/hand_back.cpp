/*
 * Moves the parent or the root timeline according to kind; without a parent, the two parent kinds
 * do nothing. No case touches child after its move.
 */
#include "game/shared/hand_back.h"

namespace game {

void HandBack::give(rt::Clip& child) const {
  rt::Clip* parent = child.parent();
  switch (kind) {
    case Kind::ParentPlaysOn:
      if (parent) parent->play();
      break;
    case Kind::TimelinePlaysOn:
      child.root().play();
      break;
    case Kind::TimelineToFrame:
      child.root().gotoAndStop(frame);
      break;
    case Kind::ParentToFrame:
      if (parent) parent->gotoAndStop(frame);
      break;
    case Kind::None:
      break;
  }
}

}  // namespace game
