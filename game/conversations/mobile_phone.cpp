// The mobile phone call.
#include "game/conversations/mobile_phone.h"

#include <string>

#include "game/scenery/placeholders.h"
#include "game/shared/hand_back.h"
#include "game/shared/tap.h"

namespace game {

namespace {
rt::SymbolDef phoneSymbol() {
  using P = telephoneMobile_774;
  rt::SymbolDef d = rt::clipSymbol(std::string(P::kSymbol), P::kFrames);
  d.caption = "the mobile phone";
  drawnInTurn(d, 175, 100, 200, 60,
              {{"the phone rings", 1, P::kRinging},
               {"picking up the phone", P::kRinging + 1, P::kTakeCall - 1},
               {"the phone at your ear", P::kTakeCall, P::kCall - 1},
               {"on the phone", P::kCall, P::kHangUp - 1},
               {"the call is over", P::kHangUp, P::kFrames}});
  d.children.push_back(clipButton("mobilephone1", P::kRinging, P::kRinging, 190, 170, "Pick up the phone", 170, 36));
  d.children.push_back(clipButton("invisiblephone1", P::kTakeCall, P::kTakeCall, 190, 170, "Take the call", 170, 36));
  d.children.push_back(rt::instance("", "dialogueBossTel1_782", P::kCall, P::kCall));  // the boss on the line
  return d;
}
}  // namespace

telephoneMobile_774::telephoneMobile_774(rt::Clip& clip)
    : Behaviour(clip),
      Sonnerie2(clip, "Sonnerie2"),
      clic20a(clip, "clic20a"),
      sceneTelephone(clip, "sceneTelephone"),
      TelephoneTouche(clip, "TelephoneTouche") {
  rt::Clip& c = this->clip();
  // Runs after the frame of the parent that shows us, so it silences that frame's sounds too.
  c.addFrameScript(1, [&c] { StopAllSounds(c); });
  c.addFrameScript(kRinging, [this, &c] {
    c.stop();
    Sonnerie2.create("/tarnelle/audio/mini/TelephoneSonnerie2.mp3");
    Sonnerie2.play(kLoopForever);
    clic20a.create();
    registerPlayOn(c, "mobilephone1", "mobilephone1x");
  });
  // The ring goes on through the pick-up until the call is taken.
  c.addFrameScript(kRinging + 1, [this] { clic20a.play(); });
  c.addFrameScript(kTakeCall, [&c] {
    c.stop();
    registerPlayOn(c, "invisiblephone1", "invisiblephone1x");
  });
  c.addFrameScript(kTakeCall + 1, [&c] { StopAllSounds(c); });
  c.addFrameScript(kCall, [this, &c] {
    c.stop();
    sceneTelephone.create("/tarnelle/audio/sceneTelephone.mp3");
    sceneTelephone.play(kLoopForever);
    TelephoneTouche.create("/tarnelle/audio/mini/TelephoneTouche.mp3");
    TelephoneTouche.play();
  });
  c.addFrameScript(kCall + 1, [this] { TelephoneTouche.play(); });
  c.addFrameScript(kHangUp, [&c] { StopAllSounds(c); });
  c.addFrameScript(kHandBack, [&c] { HandBack::parentPlaysOn().give(c); });
}

void addMobilePhone(rt::Library& library, rt::BehaviourRegistry& behaviours) {
  library.add(phoneSymbol());
  behaviours.add<telephoneMobile_774>(std::string(telephoneMobile_774::kSymbol));
}

}  // namespace game
