// The mobile phone call.
#include "game/conversations/mobile_phone.h"

#include <string>
#include <utility>

namespace game {

namespace {
// Where the phone's controls stand: one at a time, under what the phone shows.
Look phoneControl(std::string label) {
  return {.x = 190, .y = 170, .label = std::move(label), .w = 170, .h = 36, .button = false};
}
}  // namespace

const ClipTable& telephoneMobile_774::table() {
  using P = telephoneMobile_774;
  static const ClipTable t{
      .symbol = "telephoneMobile_774",
      .caption = "the mobile phone",
      .frames = P::kFrames,
      .cues = {{"Sonnerie2", "/tarnelle/audio/mini/TelephoneSonnerie2.mp3"},
               {"clic20a"},
               {"sceneTelephone", "/tarnelle/audio/sceneTelephone.mp3"},
               {"TelephoneTouche", "/tarnelle/audio/mini/TelephoneTouche.mp3"}},
      // Frame 1 runs after the frame of the parent that shows us, so it silences that frame's
      // sounds too.
      .rows = {{.frame = 1, .steps = {stopAll()}},
               {.frame = P::kRinging,
                .steps = {create("Sonnerie2"), play("Sonnerie2", kLoopForever), create("clic20a")},
                .stops = true,
                .controls = {{"mobilephone1", kPlayOn, phoneControl("Pick up the phone"), {}, "mobilephone1x"}}},
               // The ring goes on through the pick-up until the call is taken.
               {.frame = P::kRinging + 1, .steps = {play("clic20a")}},
               {.frame = P::kTakeCall, .stops = true,
                .controls = {{"invisiblephone1", kPlayOn, phoneControl("Take the call"), {}, "invisiblephone1x"}}},
               {.frame = P::kTakeCall + 1, .steps = {stopAll()}},
               {.frame = P::kCall,
                .steps = {create("sceneTelephone"), play("sceneTelephone", kLoopForever), create("TelephoneTouche"),
                          play("TelephoneTouche")},
                .stops = true},
               {.frame = P::kCall + 1, .steps = {play("TelephoneTouche")}},
               {.frame = P::kHangUp, .steps = {stopAll()}},
               {.frame = P::kHandBack, .move = kParentPlaysOn}},
      .art = artInTurn(175, 100, 200, 60,
                       {{"the phone rings", 1, P::kRinging},
                        {"picking up the phone", P::kRinging + 1, P::kTakeCall - 1},
                        {"the phone at your ear", P::kTakeCall, P::kCall - 1},
                        {"on the phone", P::kCall, P::kHangUp - 1},
                        {"the call is over", P::kHangUp, P::kFrames}}),
      .inside = {{"dialogueBossTel1_782", P::kCall, P::kCall}},  // the boss on the line
  };
  return t;
}

void addMobilePhone(rt::Library& library, rt::BehaviourRegistry& behaviours) {
  addScripted<telephoneMobile_774>(library, behaviours);
}

}  // namespace game
