// The open/close detail popup and the fanfare inserts.
#include "game/flow/game_timeline.h"
#include "game/game.h"

namespace game {

void addPopupAndFanfares(rt::Library& library, rt::BehaviourRegistry& behaviours) {}

}  // namespace game
