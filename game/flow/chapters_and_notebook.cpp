// The chapter cards with their continue overlays, the notebook and its page flippers.
#include "game/flow/game_timeline.h"
#include "game/game.h"

namespace game {

void addChaptersAndNotebook(rt::Library& library, rt::BehaviourRegistry& behaviours) {}

}  // namespace game
