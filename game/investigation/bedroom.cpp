// The bedroom.
#include "game/investigation/bedroom.h"

#include <string>

#include "game/game.h"
#include "game/scenery/placeholders.h"
#include "game/shared/hand_back.h"
#include "game/shared/tap.h"

namespace game {

namespace {
// The first serves the bedroom of both village sets: frame 5 is in front of it in either scene.
constexpr BedroomRow kBedrooms[] = {
    {"chambreZ2_157", 5, "Copiedemusi6_159"},            // devantChambreFred.jpg
    {"CopiedechambreZ22_807", 52, "CopiedeSymbole161_806"},  // devantChambreFred.jpg, the second set's
};
}  // namespace

Bedroom::Bedroom(rt::Clip& clip, const BedroomRow& row)
    : Behaviour(clip), XsceneChambre5(clip, "XsceneChambre5"), cliclic11(clip, "cliclic11", "adressecliclic11"), row_(row) {
  // Whatever sounded on arrival, the game timeline's frame of this very tick included, goes.
  clip.addFrameScript(1, [this] {
    StopAllSounds(this->clip());
    cliclic11.create();
    XsceneChambre5.create("/tarnelle/audio/sceneChambre.mp3");
    XsceneChambre5.play(kLoopForever);
  });
  // The clicks are the handlers' own here.
  clip.addFrameScript(kFirstView, [this] {
    this->clip().stop();
    registerTap(this->clip(), "btchambreint1", "chambreint1", [this](rt::Clip&) {
      cliclic11.play();
      this->clip().gotoAndStop(kSecondView);
    });
  });
  clip.addFrameScript(kSecondView, [this] {
    this->clip().stop();
    registerTap(this->clip(), "btchambreint2", "chambreint2", [this](rt::Clip&) {
      cliclic11.play();
      this->clip().gotoAndPlay(kLookAgain);
    });
    registerTap(this->clip(), "retoura1ze", "retoura1ze", [this](rt::Clip&) {
      // Only the room music: the frame in front of the door silences the rest itself.
      XsceneChambre5.stop();
      HandBack::timelineTo(row_.backTo).give(this->clip());
    });
  });
}

rt::SymbolDef bedroomSymbol(const BedroomRow& row) {
  constexpr int first = Bedroom::kFirstView, second = Bedroom::kSecondView;
  rt::SymbolDef def = rt::clipSymbol(std::string(row.symbol), second);
  def.caption = "in the bedroom";
  // The room on the way in and in the first view; the second view looks back at the door.
  def.children.push_back(rt::instance("pays131", "ch7Chambrefond_161", 1, Bedroom::kLookAgain - 1));  // chambreFred.jpg
  def.children.push_back(rt::instance("pays132", "ch7Chambrefond_161", Bedroom::kLookAgain, first));
  def.children.push_back(rt::instance("pays133", std::string(row.doorPicture), second, second));
  def.children.push_back(drawn("the bed and the desk", 1, first, 150, 44, 250, 26));
  def.children.push_back(drawn("the door of the bedroom", second, second, 150, 44, 250, 26));
  // Above the row of exits of the frame that shows the room.
  def.children.push_back(rt::button("btchambreint1", first, first, 195, 300, "Look around", 160, 32));
  def.children.push_back(rt::button("btchambreint2", second, second, 100, 300, "Look at the room", 160, 32));
  def.children.push_back(rt::button("retoura1ze", second, second, 290, 300, "Leave the bedroom", 160, 32));
  return def;
}

void addBedrooms(rt::Library& library, rt::BehaviourRegistry& behaviours) {
  for (const BedroomRow& row : kBedrooms) {
    library.add(bedroomSymbol(row));
    behaviours.add(std::string(row.symbol), [&row](rt::Clip& c) { return std::make_unique<Bedroom>(c, row); });
  }
}

}  // namespace game
