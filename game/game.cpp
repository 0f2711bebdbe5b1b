/*
 * Builds one library of symbols and one registry of behaviours by passing the same pair through
 * the add functions in turn. The two accessors hand out const references into that single object,
 * so callers can look things up but not add to it.
 */
#include "game/game.h"

#include "game/flow/game_timeline.h"

namespace game {

namespace {
struct Game {
  rt::Library library;
  rt::BehaviourRegistry behaviours;
  Game() {
    addFlow(library, behaviours);
    addTitleAndIntro(library, behaviours);
    addLocations(library, behaviours);
    addChaptersAndNotebook(library, behaviours);
    addScenery(library, behaviours);
    addPopupAndFanfares(library, behaviours);
    addManorWayIn(library, behaviours);
    addScanGlassesViews(library, behaviours);
    addWalks(library, behaviours);
    addCutscenes(library, behaviours);
    addFuneralHome(library, behaviours);
    addMobilePhone(library, behaviours);
    addCrimeScene(library, behaviours);
    addConversationClips(library, behaviours);
    addConversationHosts(library, behaviours);
    addTelephoneCall(library, behaviours);
    addBedrooms(library, behaviours);
  }
};
// Built on the first call and kept until the program exits. An add function must use its
// parameters, since calling library() or behaviours() there would re-enter this unfinished
// initialisation.
const Game& theGame() {
  static const Game g;
  return g;
}
}  // namespace

const rt::Library& library() { return theGame().library; }
const rt::BehaviourRegistry& behaviours() { return theGame().behaviours; }

void addFlow(rt::Library& library, rt::BehaviourRegistry& behaviours) {
  library.add(gameTimelineSymbol());
  behaviours.add<GameTimeline>(std::string(kGameTimelineSymbol));
}

}  // namespace game
