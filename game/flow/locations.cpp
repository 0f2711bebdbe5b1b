// Clips that the location frames of the game timeline show.
#include "game/flow/game_timeline.h"
#include "game/flow/location_frame.h"
#include "game/game.h"

namespace game {

void addLocations(rt::Library& library, rt::BehaviourRegistry& behaviours) {
  // The plank as a plain clip of three frames until its puzzle stands in its place: the game
  // timeline only hides, shows and sends it to its frame 3.
  if (!library.find(kPlankSymbol)) {
    rt::SymbolDef plank = rt::clipSymbol(std::string(kPlankSymbol), 3);
    plank.w = 120;
    plank.h = 40;
    plank.caption = "plank";
    library.add(std::move(plank));
  }
  (void)behaviours;
}

}  // namespace game
