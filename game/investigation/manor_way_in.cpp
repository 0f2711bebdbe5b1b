// The manor's way in, each clip one table of frame rows with its drawn content.
#include "game/investigation/manor_way_in.h"

#include <string>

#include "game/game.h"

namespace game {

namespace {
// Controls along the foot of the stage, where the game timeline's exits would stand (a frame
// that holds one of these clips has none): the ways back on the left, the ways on on the right.
Look atFoot(int slot, std::string label, int last = 0) {
  return {.x = 10 + slot * 135.0, .y = 354, .label = std::move(label), .last = last};
}
constexpr int kBack = 0, kOn = 3, kOnToo = 2;

// What the place is called, where the game timeline's own caption stands: our pictures cover it.
std::vector<Art> inCaption(std::initializer_list<Shown> runs) { return artInTurn(10, 10, 230, 26, runs); }
}  // namespace

// --- the signs

const ClipTable& versManoirPanneaux1_862::table() {
  static const ClipTable t{
      .symbol = "versManoirPanneaux1_862",
      .caption = "the signs on the road to the manor",
      .frames = 45,
      .cues = {},
      .rows = {{.frame = 25, .stops = true, .controls = {{"versManoirplay1", gotoAndPlay(26), atFoot(kOn, "Go on")}}},
               {.frame = 45, .move = parentGotoAndStop(2)}},
      .art = artInTurn(150, 90, 250, 160,
                       {{"signposts loom out of the dark", 1, 24},
                        {"the signs: the manor, this way", 25, 25},
                        {"on along the road", 26, 45}}),
  };
  return t;
}

// --- the gate and walls

namespace {
constexpr std::string_view HubNight = "sceneNuit100a";
constexpr std::string_view HubStep = "piedsBitume101";
constexpr std::string_view HubClick = "clic102";

// Every state but the gate is reached with a footstep and a click.
FrameRow state(int frame, std::vector<Control> controls, bool walkedTo = true) {
  FrameRow r{.frame = frame, .stops = true, .controls = std::move(controls)};
  if (walkedTo) r.steps = {play(HubStep), play(HubClick)};
  return r;
}
}  // namespace

const ClipTable& versManoirPortail1_885::table() {
  static const ClipTable t{
      .symbol = "versManoirPortail1_885",
      .caption = "the manor's gate and walls",
      .frames = 12,
      .cues = {{HubNight, "/tarnelle/audio/sceneNuit.mp3"}, {HubStep, "/tarnelle/audio/mini/piedsBitume.mp3"}, {HubClick}},
      .rows =
          {
              {.frame = 1, .steps = {create(HubNight), play(HubNight, kLoopForever), create(HubStep), create(HubClick)}},
              state(2,
                    {{"btretourcheminManoir1fff", parentGotoAndStop(3), atFoot(kBack, "Back to the road")},
                     {"btmurManoir1e", gotoAndStop(10), atFoot(kOnToo, "To the walled door")},
                     {"btmurManoir2", gotoAndStop(3), atFoot(kOn, "Along the wall")}},
                    false),
              state(3, {{"btmurManoir1eez", gotoAndStop(2), atFoot(kBack, "Back to the gate")},
                        {"btmurManoir2", gotoAndStop(4), atFoot(kOn, "To the end of the wall")}}),
              state(4, {{"btmurManoir1", gotoAndStop(3), atFoot(kBack, "Back along the wall")}}),
              state(10, {{"btmurManoir2y", gotoAndStop(2), atFoot(kBack, "Back to the gate")},
                         {"btmurManoir1eey", gotoAndStop(11), atFoot(kOn, "To the colour wall")}}),
              state(11, {}),  // the colour wall's own controls move us on
              state(12, {{"btmurManoir1", gotoAndStop(11), atFoot(kBack, "Back to the colour wall")}}),
          },
      .pictures = {{"paysa301", "Symbole116_886", 2, 2},             // portailmanoir2.jpg: the gate
                   {"paysa302", "Symbole118_894", 3, 3},             // murmanoir1.jpg
                   {"paysa303", "Symbole119_897", 4, 4},             // murmanoir2.jpg
                   {"paysa304", "Symbole117_890", 4, 4, 200, 170},   // parchemin1.png: the old paper
                   {"paysa305", "Symbole122_955", 10, 12}},          // murmanoirporte3.jpg
      .art = inCaption({{"the gate", 2, 2},
                        {"along the wall", 3, 3},
                        {"the end of the wall", 4, 4},
                        {"the walled door", 10, 10},
                        {"past the colour wall", 12, 12}}),
      .inside = {{"Copiedepoubelle1_898", 3, 3, 60, 170, "poubelle1"},  // the bin by the wall
                 {"Symbole247_891", 4, 4, 200, 170},                    // the old paper, to be read
                 {"versManoirMurCouleurs_909", 11, 11}},
  };
  return t;
}

// --- the main door

namespace {
constexpr std::string_view Knock = "toctoc101";
constexpr std::string_view Door = "porte101";
constexpr std::string_view Room = "sceneChambre101";
constexpr std::string_view DoorClick = "clic120";

FrameRow wait(int frame, std::vector<CueStep> steps = {}) { return {.frame = frame, .steps = std::move(steps), .stops = true}; }
FrameRow stopWith(int frame, std::string_view control, std::string label, std::vector<CueStep> steps = {}) {
  return {.frame = frame, .steps = std::move(steps), .stops = true,
          .controls = {{control, kPlayOn, atFoot(kOn, std::move(label))}}};
}
}  // namespace

const ClipTable& ManoirPortePrincipale_966::table() {
  static const ClipTable t{
      .symbol = "ManoirPortePrincipale_966",
      .caption = "the manor",
      .frames = 135,
      .cues = {{Knock, "/tarnelle/audio/mini/toctoc.mp3"},
               {Door, "/tarnelle/audio/mini/porte2.mp3"},
               {Room, "/tarnelle/audio/sceneChambre.mp3"},
               {DoorClick}},
      .rows =
          {
              {.frame = 1, .steps = {create(Knock), create(Door)}},
              stopWith(2, "porte1b", "Knock"),
              stopWith(3, "porte1c", "Knock again", {play(Knock)}),
              {.frame = 4, .steps = {play(Knock), play(Door)}},  // the second knock opens the door
              stopWith(20, "btversManoir2", "Go in"),
              {.frame = 21, .steps = {stopAll()}},
              {.frame = 22, .steps = {create(Room), play(Room, kLoopForever), create(DoorClick), play(DoorClick)}},
              stopWith(85, "btmurSalleManoir", "Into the salon"),
              wait(86, {play(DoorClick)}),
              wait(87),
              stopWith(130, "btmurSalleManoir2", "Into the study"),
              wait(131, {play(DoorClick)}),
              // The lab has a loop of its own: the room music is silent while it waits here.
              wait(132, {stopChannel(Room), play(DoorClick)}),
              {.frame = 133, .steps = {stopAll(), play(Room, kLoopForever)}},
              wait(134),
              {.frame = 135, .steps = {stopChannel(Room), stopAll()}, .move = kParentPlaysOn},
          },
      .pictures = {{"paysmanoir1", "CopiedeporteManoirEntrePrincipale_974", 4, 20},  // portemanoirb.jpg
                   {"paysmanoir2", "CopiedeManoirHalldentree2_975", 21, 85},         // hallmanoir.jpg
                   {"paysmanoir3", "Symbole126_978", 86, 130},                       // salonmanoir1.jpg
                   {"paysmanoir4", "Symbole127_1016", 131, 131},                     // bureaumanoir1.jpg
                   {"paysmanoir5", "Symbole128_1029", 132, 135}},                    // labomanoir.jpg
      .art = inCaption({{"the door swings open", 4, 19},
                        {"the door stands open", 20, 20},
                        {"the hall", 21, 85},
                        {"the salon", 86, 130},
                        {"the study", 131, 131},
                        {"the lab", 132, 135}}),
      .inside = {{"CopiedeManoirPanneauCamera_973", 1, 3, 40, 170},  // the camera panel by the door
                 // Emma, in the order of the conversations' symbols: twice in the salon, once in
                 // the study.
                 {"DialogueEmmaAuManoir_980", 86, 86},
                 {"DialogueEmmaAuManoir2_1003", 87, 87},
                 {"CopiedeDialogueEmmaAuManoir_1017", 131, 131},
                 // Emma in her lab.
                 {"CopiedeDialogueEmmaAuManoir22_1030", 132, 132},
                 // No clip's names single out a child for the fifth wait: without one the door
                 // would hold there for good. The crime scene's timer plays it on.
                 {"ch2SCminuteur3_558", 134, 134}},
  };
  return t;
}

// --- the colour wall

namespace {
constexpr std::string_view WallClick = "clic110";
constexpr std::string_view WallDoor = "porte101";

constexpr std::string_view kPlainColour[8] = {"btManoirCouleur1", "btManoirCouleur2", "btManoirCouleur3",
                                              "btManoirCouleur4", "btManoirCouleur5", "btManoirCouleur6",
                                              "btManoirCouleur7", "btManoirCouleur8"};
// The right press of each step, in place of the plain colour of its number.
constexpr std::string_view kRightColour[4] = {"btManoirCouleur5e", "btManoirCouleur7d", "btManoirCouleur6dz",
                                              "btManoirCouleur2dxx"};
constexpr const char* kColourNames[8] = {"red", "blue", "green", "yellow", "white", "black", "purple", "orange"};

Look colourAt(int n) {
  int i = n - 1;
  return {.x = 60 + (i % 4) * 110.0, .y = 160 + (i / 4) * 70.0,
          .label = "Colour " + std::to_string(n) + ": " + kColourNames[i], .w = 100, .h = 50};
}

std::vector<FrameRow> colourRows() {
  constexpr int kOpen = versManoirMurCouleurs_909::kOpenDoor;
  std::vector<FrameRow> rows;
  for (int step = 0; step < 4; ++step) {
    FrameRow r{.frame = step + 1, .stops = true};
    if (step == 0) {
      // The arrows are armed on step 1 and stand until the door is open.
      r.controls = {{"btmurManoir2", parentGotoAndStop(10), atFoot(kBack, "Back to the walled door", kOpen)},
                    {"btmurManoir1ee", parentGotoAndStop(12), atFoot(kOn, "Past the colour wall", kOpen)}};
      r.steps = {create(WallClick)};  // anew on each return to step 1
    }
    for (int n = 1; n <= 8; ++n) {
      bool right = n == versManoirMurCouleurs_909::kOrder[step];
      // A wrong press fails on any step, whatever came before.
      r.controls.push_back({right ? kRightColour[step] : kPlainColour[n - 1],
                            right ? kPlayOn : gotoAndPlay(versManoirMurCouleurs_909::kFailureRun), colourAt(n),
                            WallClick});
    }
    rows.push_back(std::move(r));
  }
  rows.push_back({.frame = 5, .steps = {create(WallDoor), play(WallDoor)}});
  rows.push_back({.frame = kOpen, .stops = true,
                  .controls = {{"btversManoir10xx", gotoAndPlay(60), atFoot(kOnToo, "Through the door"), WallClick}}});
  rows.push_back({.frame = 56, .move = gotoAndStop(1)});
  rows.push_back({.frame = versManoirMurCouleurs_909::kBeyond, .stops = true});  // the candle wall moves on
  return rows;
}
}  // namespace

const ClipTable& versManoirMurCouleurs_909::table() {
  static const ClipTable t{
      .symbol = "versManoirMurCouleurs_909",
      .caption = "the colour wall",
      .frames = kBeyond,
      .cues = {{WallClick}, {WallDoor, "/tarnelle/audio/mini/porte2.mp3"}},
      .rows = colourRows(),
      .pictures = {{"bbmur1", "Symbole120_910", 1, kBeyond}},  // murmanoirporte.jpg
      .art = inCaption({{"the colour wall", 1, 4},
                        {"the wall opens", 5, 14},
                        {"a door in the wall", kOpenDoor, kOpenDoor},
                        {"the colours go dark", 50, 55},
                        {"through the door", 60, 70}}),
      .inside = {{"eManoir1Mur2_919", kBeyond, kBeyond}},
  };
  return t;
}

// --- the candle wall

namespace {
constexpr std::string_view CandleStep = "piedsBitume111";
constexpr std::string_view Fire = "briquet100";
constexpr std::string_view CandleDoor = "porte2112";
constexpr std::string_view CandleClick = "clic111aa";

constexpr std::string_view kCandle[8] = {"bougie1", "bougie2", "bougie3", "bougie4",
                                         "bougie5", "bougie6", "bougie7", "bougie8"};
// Candles 1, 3 and 5 once lit; and the right candle of steps 2 to 4.
constexpr std::string_view kLitCandle[3] = {"bougie1A", "bougie3A", "bougie5A"};
constexpr std::string_view kRightCandle[3] = {"bougie3exx", "bougie5b", "bougie8c"};

Look candleAt(int n, bool lit) {
  return {.x = 14 + (n - 1) * 66.0, .y = 190, .label = "Candle " + std::to_string(n) + (lit ? ", lit" : ""),
          .w = 58, .h = 70, .button = false};
}

std::vector<FrameRow> candleRows() {
  const auto& order = eManoir1Mur2_919::kOrder;
  const auto& steps = eManoir1Mur2_919::kSteps;
  std::vector<FrameRow> rows;
  for (int step = 0; step < 4; ++step) {
    FrameRow r{.frame = steps[step], .stops = true};
    if (step == 0) r.steps = {create(CandleStep), play(CandleStep)};  // anew on each reset
    for (int n = 1; n <= 8; ++n) {
      int litAt = -1;  // which earlier step lit this candle
      for (int s = 0; s < step; ++s)
        if (order[s] == n) litAt = s;
      if (n == order[step])
        r.controls.push_back({step == 0 ? kCandle[0] : kRightCandle[step - 1], gotoAndPlay(steps[step] + 1),
                              candleAt(n, false)});
      else if (litAt >= 0)  // a lit candle is a wrong press too
        r.controls.push_back({kLitCandle[litAt], gotoAndStop(1), candleAt(n, true)});
      else  // on step 1 the others are there but do nothing
        r.controls.push_back({kCandle[n - 1], step == 0 ? Move{} : gotoAndStop(1), candleAt(n, false)});
    }
    rows.push_back(std::move(r));
  }
  rows.push_back({.frame = 2, .steps = {create(Fire), play(Fire)}});
  rows.push_back({.frame = 21, .steps = {play(Fire)}});
  rows.push_back({.frame = 41, .steps = {play(Fire)}});
  rows.push_back({.frame = 61, .steps = {play(Fire), create(CandleDoor), play(CandleDoor)}});
  rows.push_back({.frame = eManoir1Mur2_919::kOpenDoor, .stops = true,
                  .controls = {{"versManoirFin1", gotoAndPlay(eManoir1Mur2_919::kOpenDoor + 1),
                                atFoot(kOn, "Through the door")}}});
  rows.push_back({.frame = 77, .steps = {create(CandleClick), play(CandleClick)}});
  rows.push_back({.frame = eManoir1Mur2_919::kEnd, .move = kTimelinePlaysOn});
  return rows;
}
}  // namespace

const ClipTable& eManoir1Mur2_919::table() {
  static const ClipTable t{
      .symbol = "eManoir1Mur2_919",
      .caption = "the candle wall",
      .frames = kEnd,
      .cues = {{CandleStep, "/tarnelle/audio/mini/piedsBitume.mp3"},
               {Fire, "/tarnelle/audio/mini/feu.mp3"},
               {CandleDoor, "/tarnelle/audio/mini/porte2.mp3"},
               {CandleClick}},
      .rows = candleRows(),
      // murmanoirporte2.jpg, and the hand with the lighter (mainbriquet.png) as each candle catches.
      .pictures = {{"bbmur2", "Symbole121_920", 1, kEnd},
                   {"main1", "Symbole123_946", 2, 19, 155, 5},
                   {"main2", "Symbole123_946", 21, 39, 155, 5},
                   {"main3", "Symbole123_946", 41, 59, 155, 5},
                   {"main4", "Symbole123_946", 61, 75, 155, 5}},
      .art = inCaption({{"eight candles on the wall", 1, 1},
                        {"candle 1 catches", 2, 19},
                        {"eight candles on the wall", 20, 20},
                        {"candle 3 catches", 21, 39},
                        {"eight candles on the wall", 40, 40},
                        {"candle 5 catches", 41, 59},
                        {"eight candles on the wall", 60, 60},
                        {"candle 8 catches; the wall opens", 61, 75},
                        {"a door in the wall", kOpenDoor, kOpenDoor},
                        {"through the door", 77, kEnd}}),
  };
  return t;
}

void addManorWayIn(rt::Library& library, rt::BehaviourRegistry& behaviours) {
  addScripted<versManoirPanneaux1_862>(library, behaviours);
  addScripted<versManoirPortail1_885>(library, behaviours);
  addScripted<ManoirPortePrincipale_966>(library, behaviours);
  addScripted<versManoirMurCouleurs_909>(library, behaviours);
  addScripted<eManoir1Mur2_919>(library, behaviours);
}

}  // namespace game
