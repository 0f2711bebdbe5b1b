/*
 * Carries out a move with a single switch: the clip's own playhead is driven directly, parent and
 * timeline moves go through HandBack, and the rest through the shared game actions.
 */
#include "game/shared/move.h"

#include "game/shared/game_actions.h"
#include "game/shared/hand_back.h"

namespace game {

void take(rt::Clip& c, const Move& m) {
  switch (m.kind) {
    case Move::None:
      break;
    case Move::PlayOn:
      c.play();
      break;
    case Move::GotoAndStop:
      c.gotoAndStop(m.frame);
      break;
    case Move::GotoAndPlay:
      c.gotoAndPlay(m.frame);
      break;
    case Move::ParentGotoAndStop:
      HandBack::parentTo(m.frame).give(c);
      break;
    case Move::ParentPlaysOn:
      HandBack::parentPlaysOn().give(c);
      break;
    case Move::TimelinePlaysOn:
      HandBack::timelinePlaysOn().give(c);
      break;
    case Move::Home:
      GoHome(c);
      break;
    case Move::Quit:
      QuitGame(c);
      break;
    case Move::StorePage:
      // The address is read at the moment of the move; an empty one fails isOpenableUrl, so
      // nothing opens.
      OpenWebPage(c, webPages().store);
      break;
  }
}

}  // namespace game
