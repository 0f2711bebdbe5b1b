// Background picture clips and reveal toggles.
#include "game/game.h"
#include "game/scenery/background_picture.h"
#include "game/scenery/reveal_toggle.h"

namespace game {

void addScenery(rt::Library& library, rt::BehaviourRegistry& behaviours) {
  addBackgroundPictures(library, behaviours);
  addRevealToggles(library, behaviours);
}

}  // namespace game
