// Clips that the location frames of the game timeline show.
#include "game/flow/game_timeline.h"
#include "game/flow/location_frame.h"
#include "game/game.h"
#include "game/investigation/plank.h"

namespace game {

void addLocations(rt::Library& library, rt::BehaviourRegistry& behaviours) {
  // The plank that crime 1, 13, 14 and 15 hide, show and send to its frame 3.
  addPlank(library, behaviours);
}

}  // namespace game
