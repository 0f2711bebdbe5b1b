#pragma once
// The whole game: its drawn content and the code of its clips, built once.
#include "runtime/content.h"
#include "runtime/stage.h"

namespace game {

const rt::Library& library();
const rt::BehaviourRegistry& behaviours();

// Each family adds its symbols and code.
void addFlow(rt::Library& library, rt::BehaviourRegistry& behaviours);             // game timeline
void addTitleAndIntro(rt::Library& library, rt::BehaviourRegistry& behaviours);    // title, options, intro
void addLocations(rt::Library& library, rt::BehaviourRegistry& behaviours);        // location frames' clips
void addChaptersAndNotebook(rt::Library& library, rt::BehaviourRegistry& behaviours);
void addScenery(rt::Library& library, rt::BehaviourRegistry& behaviours);          // pictures, toggles
void addPopupAndFanfares(rt::Library& library, rt::BehaviourRegistry& behaviours);
void addManorWayIn(rt::Library& library, rt::BehaviourRegistry& behaviours);      // signs, gate, walls, door
void addScanGlassesViews(rt::Library& library, rt::BehaviourRegistry& behaviours);  // the manor's views
// The crime chapter's walk: the village entrance, the path under the bridge, the cutscenes, the
// funeral home and the mobile phone (the plank comes with the locations).
void addWalks(rt::Library& library, rt::BehaviourRegistry& behaviours);
void addCutscenes(rt::Library& library, rt::BehaviourRegistry& behaviours);
void addFuneralHome(rt::Library& library, rt::BehaviourRegistry& behaviours);
void addMobilePhone(rt::Library& library, rt::BehaviourRegistry& behaviours);
// The crime scene at the body: holder, walkthrough, analysis, timer, examination and clues.
void addCrimeScene(rt::Library& library, rt::BehaviourRegistry& behaviours);
// Conversations, their hosts and the telephone call.
void addConversationClips(rt::Library& library, rt::BehaviourRegistry& behaviours);
void addConversationHosts(rt::Library& library, rt::BehaviourRegistry& behaviours);
void addTelephoneCall(rt::Library& library, rt::BehaviourRegistry& behaviours);
void addBedrooms(rt::Library& library, rt::BehaviourRegistry& behaviours);

}  // namespace game
