// The title menu, the options panel, the social page button and the intro cinematic.
#include "game/flow/game_timeline.h"
#include "game/game.h"

namespace game {

void addTitleAndIntro(rt::Library& library, rt::BehaviourRegistry& behaviours) {}

void placeOptionsPanel(rt::SymbolDef& def) {}
}  // namespace game
