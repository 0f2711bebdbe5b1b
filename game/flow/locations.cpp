// Clips that the location frames of the game timeline show.
#include "game/flow/game_timeline.h"
#include "game/game.h"

namespace game {

void addLocations(rt::Library& library, rt::BehaviourRegistry& behaviours) {}

}  // namespace game
