// The village entrance and the path under the bridge.
#include "game/investigation/walks.h"

#include <string>
#include <utility>

namespace game {

namespace {
// Ways on stand on the right, ways back on the left, above where the game timeline's exits go.
// A move's tap itself is silent.
Control move(std::string_view button, std::string_view handler, int from, Move to, std::string label) {
  return {button, to, {.x = to.frame > from ? 390.0 : 20.0, .y = 300, .label = std::move(label), .w = 140, .h = 32},
          {}, handler};
}

// A stop of the bar from the first wait on: it plays the click of its arrival. The children on
// 41 and 45 to 47 play us on.
FrameRow barStop(int frame, std::vector<Control> moves = {}) {
  return {.frame = frame, .steps = {play("clic17")}, .stops = true, .controls = std::move(moves)};
}
}  // namespace

const ClipTable& Copiedech2cheminEntreeVillage1_659::table() {
  using C = Copiedech2cheminEntreeVillage1_659;
  static const ClipTable t{
      .symbol = "Copiedech2cheminEntreeVillage1_659",
      .caption = "the bar",
      .frames = C::kFrames,
      .cues = {{"clic17"},
               {"sceneJazz13", "/tarnelle/audio/sceneJazz.mp3"},
               {"porte10", "/tarnelle/audio/mini/porte3.mp3"}},
      .rows = {{.frame = 1, .steps = {stopAll()}},
               // The click is heard only from the first stop in the bar on.
               {.frame = 2,
                .steps = {create("clic17"), create("sceneJazz13"), play("sceneJazz13", kLoopForever), create("porte10"),
                          play("porte10")}},
               {.frame = C::kHall, .stops = true,
                .controls = {move("versBar2", "versBar2_CLICK", C::kHall, gotoAndStop(C::kBar), "Go to the bar")}},
               barStop(C::kBar),  // Daniel at the bar
               barStop(42, {move("versResto2", "versResto2_CLICK", 42, gotoAndStop(43), "Into the corridor")}),
               barStop(43, {move("versResto3", "versResto3_CLICK", 43, gotoAndStop(44), "On to the back room"),
                            move("verscouloir1", "verscouloir1_CLICK", 43, gotoAndStop(42), "Back to the dining room")}),
               barStop(44, {move("versEma1", "versEma1_CLICK", 44, gotoAndStop(45), "Sit down with Emma"),
                            move("verscouloir2", "verscouloir2_CLICK", 44, gotoAndStop(43), "Back to the corridor")}),
               barStop(45),
               barStop(46),
               barStop(47),
               {.frame = C::kHandBack, .steps = {stopChannel("sceneJazz13"), stopAll()}, .move = kParentPlaysOn}},
      // The bar's pictures first, beneath everything else on their frames.
      .pictures = {{"bb1", "bar1hall_661", 1, 40},    // hallbar.jpg
                   {"bb2", "Symbole37_670", 41, 41},  // bar.jpg
                   {"bb3", "Symbole38_681", 42, 43},  // barsalon1.jpg
                   {"bb4", "Symbole54_690", 44, 45},  // bluebarema.jpg
                   {"bb5", "Symbole64_714", 46, 48},  // barsalon3.jpg
                   {"bb6", "Symbole74_717", 46, 48}},  // bartable.png, the table in front
      // The bar's captions, where the game timeline's own caption stands: our pictures cover it.
      .art = artInTurn(10, 44, 230, 26,
                       {{"into the bar", 1, 39},
                        {"the bar's hall", 40, 40},
                        {"Daniel at the bar", 41, 41},
                        {"the dining room", 42, 42},
                        {"the corridor", 43, 43},
                        {"the back room", 44, 44},
                        {"Emma's table", 45, 48}}),
      // The conversations its waits hold, in the order of their symbols: Daniel at the bar, then
      // three at Emma's table. Each stands on its wait alone, where no control stands.
      .inside = {{"CopiedeDialogueDaniel1Back_671", C::kBar, C::kBar},
                 {"CopiedeDialogueDaniel1Back2_695", 45, 45},
                 {"CopiedeDialogueDaniel1Back22_715", 46, 46},
                 {"CopiedeDialogueDaniel1Back222_736", 47, 47}},
  };
  return t;
}

const ClipTable& ch2cheminsouslePont1_613::table() {
  using C = ch2cheminsouslePont1_613;
  static const ClipTable t{
      .symbol = "ch2cheminsouslePont1_613",
      .caption = "under the bridge with Marie",
      .frames = C::kFrames,
      .cues = {{"clicMarie"}},
      .rows = {{.frame = C::kMeet, .stops = true,
                .controls = {move("ch2Marie1", "ch2Marie1_CLICK", C::kMeet, gotoAndPlay(C::kMeet + 1), "Talk to Marie")}},
               {.frame = C::kMeet + 1, .steps = {create("clicMarie"), play("clicMarie")}},
               // Part 1 of Marie's conversation sends us to 62; part 2 plays us on, or back to 61 first.
               {.frame = C::kPartOne, .stops = true},
               {.frame = C::kPartTwo, .stops = true},
               {.frame = C::kHandBack, .move = kParentPlaysOn}},
      .pictures = {{"pays134", "Symbole26_614", 1, C::kFrames}},  // petitpont2.jpg
      // What happens under the bridge, in the middle of its picture.
      .art = artInTurn(150, 120, 250, 60,
                       {{"Marie waits under the bridge", 1, C::kMeet},
                        {"walking up to Marie", C::kMeet + 1, C::kPartOne - 1},
                        {"talking with Marie", C::kPartOne, C::kPartTwo},
                        {"leaving Marie under the bridge", C::kPartTwo + 1, C::kFrames}}),
      // The two parts of the talk with Marie, which move us between their frames.
      .inside = {{"ch2DialogueMarieTotal2_618", C::kPartOne, C::kPartOne},
                 {"ch2DialogueMarieTotal3_628", C::kPartTwo, C::kPartTwo}},
  };
  return t;
}

void addWalks(rt::Library& library, rt::BehaviourRegistry& behaviours) {
  addScripted<Copiedech2cheminEntreeVillage1_659>(library, behaviours);
  addScripted<ch2cheminsouslePont1_613>(library, behaviours);
}

}  // namespace game
