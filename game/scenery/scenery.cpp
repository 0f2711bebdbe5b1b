// Background picture clips and reveal toggles.
#include "game/flow/game_timeline.h"
#include "game/game.h"

namespace game {

void addScenery(rt::Library& library, rt::BehaviourRegistry& behaviours) {}

void placeTimelineScenery(rt::SymbolDef& def) {}
}  // namespace game
