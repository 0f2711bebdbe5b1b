// The village entrance and the path under the bridge.
#include "game/investigation/walks.h"

#include <string>
#include <utility>
#include <vector>

#include "game/scenery/placeholders.h"
#include "game/shared/tap.h"
#include "game/shared/hand_back.h"

namespace game {

namespace {
// Ways on stand on the right, ways back on the left, above where the game timeline's exits go.
constexpr double kOnX = 390, kBackX = 20, kMoveY = 300, kMoveW = 140, kMoveH = 32;

struct Move {
  std::string_view button;
  int to;
};

// The stops of the bar from the first wait on: each plays the click of its arrival.
struct BarStop {
  int frame;
  std::vector<Move> moves;
};
const std::vector<BarStop>& barStops() {
  static const std::vector<BarStop> kStops = {
      {41, {}},  // Daniel at the bar
      {42, {{"versResto2", 43}}},
      {43, {{"versResto3", 44}, {"verscouloir1", 42}}},
      {44, {{"versEma1", 45}, {"verscouloir2", 43}}},
      {45, {}},
      {46, {}},
      {47, {}},
  };
  return kStops;
}

std::string handlerOf(std::string_view button) { return std::string(button) + "_CLICK"; }

rt::Placement move(std::string_view button, int from, int to, std::string label) {
  return rt::button(std::string(button), from, from, to > from ? kOnX : kBackX, kMoveY, std::move(label), kMoveW,
                    kMoveH);
}

rt::SymbolDef villageEntranceSymbol() {
  using C = Copiedech2cheminEntreeVillage1_659;
  rt::SymbolDef d = rt::clipSymbol(std::string(C::kSymbol), C::kFrames);
  d.caption = "the bar";
  // The bar's pictures first, beneath everything else on their frames.
  d.children = {
      rt::instance("bb1", "bar1hall_661", 1, 40),    // hallbar.jpg
      rt::instance("bb2", "Symbole37_670", 41, 41),  // bar.jpg
      rt::instance("bb3", "Symbole38_681", 42, 43),  // barsalon1.jpg
      rt::instance("bb4", "Symbole54_690", 44, 45),  // bluebarema.jpg
      rt::instance("bb5", "Symbole64_714", 46, 48),  // barsalon3.jpg
      rt::instance("bb6", "Symbole74_717", 46, 48),  // bartable.png, the table in front
  };
  drawnInTurn(d, 10, 44, 230, 26,
              {{"into the bar", 1, 39},
               {"the bar's hall", 40, 40},
               {"Daniel at the bar", 41, 41},
               {"the dining room", 42, 42},
               {"the corridor", 43, 43},
               {"the back room", 44, 44},
               {"Emma's table", 45, 48}});
  d.children.push_back(move("versBar2", 40, 41, "Go to the bar"));
  d.children.push_back(move("versResto2", 42, 43, "Into the corridor"));
  d.children.push_back(move("versResto3", 43, 44, "On to the back room"));
  d.children.push_back(move("verscouloir1", 43, 42, "Back to the dining room"));
  d.children.push_back(move("versEma1", 44, 45, "Sit down with Emma"));
  d.children.push_back(move("verscouloir2", 44, 43, "Back to the corridor"));
  // The conversations its waits hold, in the order of their symbols: Daniel at the bar, then
  // three at Emma's table. Each stands on its wait alone.
  const std::pair<int, const char*> talks[] = {{C::kBar, "CopiedeDialogueDaniel1Back_671"},
                                               {45, "CopiedeDialogueDaniel1Back2_695"},
                                               {46, "CopiedeDialogueDaniel1Back22_715"},
                                               {47, "CopiedeDialogueDaniel1Back222_736"}};
  for (auto [frame, talk] : talks) d.children.push_back(rt::instance("", talk, frame, frame));
  return d;
}

rt::SymbolDef bridgePathSymbol() {
  using C = ch2cheminsouslePont1_613;
  rt::SymbolDef d = rt::clipSymbol(std::string(C::kSymbol), C::kFrames);
  d.caption = "under the bridge with Marie";
  d.children = {rt::instance("pays134", "Symbole26_614", 1, C::kFrames)};  // petitpont2.jpg
  drawnInTurn(d, 150, 120, 250, 60,
              {{"Marie waits under the bridge", 1, C::kMeet},
               {"walking up to Marie", C::kMeet + 1, C::kPartOne - 1},
               {"talking with Marie", C::kPartOne, C::kPartTwo},
               {"leaving Marie under the bridge", C::kPartTwo + 1, C::kFrames}});
  d.children.push_back(move("ch2Marie1", C::kMeet, C::kMeet + 1, "Talk to Marie"));
  // The two parts of the talk with Marie, which move us between their frames.
  d.children.push_back(rt::instance("", "ch2DialogueMarieTotal2_618", C::kPartOne, C::kPartOne));
  d.children.push_back(rt::instance("", "ch2DialogueMarieTotal3_628", C::kPartTwo, C::kPartTwo));
  return d;
}
}  // namespace

Copiedech2cheminEntreeVillage1_659::Copiedech2cheminEntreeVillage1_659(rt::Clip& clip)
    : Behaviour(clip), clic17(clip, "clic17"), sceneJazz13(clip, "sceneJazz13"), porte10(clip, "porte10") {
  rt::Clip& c = this->clip();
  c.addFrameScript(1, [&c] { StopAllSounds(c); });
  c.addFrameScript(2, [this] {
    clic17.create();  // heard only from the first stop in the bar on
    sceneJazz13.create("/tarnelle/audio/sceneJazz.mp3");
    sceneJazz13.play(kLoopForever);
    porte10.create("/tarnelle/audio/mini/porte3.mp3");
    porte10.play();
  });
  c.addFrameScript(kHall, [&c] {
    c.stop();
    registerGoto(c, "versBar2", handlerOf("versBar2"), kBar);
  });
  // Each stop clicks on arrival; a move's tap itself is silent. The children on 41 and 45 to 47
  // play us on.
  for (const BarStop& s : barStops())
    c.addFrameScript(s.frame, [this, &c, &s] {
      clic17.play();
      c.stop();
      for (const Move& m : s.moves) registerGoto(c, m.button, handlerOf(m.button), m.to);
    });
  c.addFrameScript(kHandBack, [this, &c] {
    sceneJazz13.stop();
    StopAllSounds(c);
    HandBack::parentPlaysOn().give(c);
  });
}

ch2cheminsouslePont1_613::ch2cheminsouslePont1_613(rt::Clip& clip) : Behaviour(clip), clicMarie(clip, "clicMarie") {
  rt::Clip& c = this->clip();
  c.addFrameScript(kMeet, [&c] {
    c.stop();
    registerGoto(c, "ch2Marie1", handlerOf("ch2Marie1"), kMeet + 1, true);
  });
  c.addFrameScript(kMeet + 1, [this] {
    clicMarie.create();
    clicMarie.play();
  });
  // Part 1 of Marie's conversation sends us to 62; part 2 plays us on, or back to 61 first.
  c.addFrameScript(kPartOne, [&c] { c.stop(); });
  c.addFrameScript(kPartTwo, [&c] { c.stop(); });
  c.addFrameScript(kHandBack, [&c] {
    HandBack::parentPlaysOn().give(c);
  });
}

void addWalks(rt::Library& library, rt::BehaviourRegistry& behaviours) {
  library.add(villageEntranceSymbol());
  behaviours.add<Copiedech2cheminEntreeVillage1_659>(std::string(Copiedech2cheminEntreeVillage1_659::kSymbol));
  library.add(bridgePathSymbol());
  behaviours.add<ch2cheminsouslePont1_613>(std::string(ch2cheminsouslePont1_613::kSymbol));
}

}  // namespace game
