// The manor's way in: the signs, the gate and its walls, the colour wall, the candle wall and
// the main door, played on the game timeline as a player meets them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/script_runner.h"
#include "game/investigation/manor_way_in.h"
#include "game/scenery/background_picture.h"
#include "game/scenery/reveal_toggle.h"
#include "game/shared/tap.h"
#include "tests/harness.h"
#include "tests/screen_check.h"

namespace {

using Lines = std::vector<std::string>;

// These symbol names are also spelled out inside expected trace lines, such as "enter
// versManoirPanneaux1_862 45", so a renamed symbol has to be changed in those strings as well as
// here.
constexpr const char* kSigns = "versManoirPanneaux1_862";
constexpr const char* kHub = "versManoirPortail1_885";
constexpr const char* kDoor = "ManoirPortePrincipale_966";
constexpr const char* kColourWall = "versManoirMurCouleurs_909";
constexpr const char* kCandleWall = "eManoir1Mur2_919";

// A stand-in for what stands on a wait of the door: it plays its parent on when tapped.
constexpr const char* kStandIn = "TestStandIn";
class PlaysParentOnWhenTapped : public rt::Behaviour {
 public:
  explicit PlaysParentOnWhenTapped(rt::Clip& c) : Behaviour(c) {
    c.addFrameScript(1, [this] {
      game::registerTap(clip(), "testGoOn", "goOn", [this](rt::Clip&) { clip().parent()->play(); });
    });
  }
};

// A started game with helpers that reach each place of the manor by taps. The counts taken by
// created() run over the whole trace, so tests and table rows build their own Manor to begin from
// nothing.
struct Manor : harness::Game {
  // `standIns`: a stand-in on each of the door's waits, in place of whatever the story shows there.
  explicit Manor(bool standIns = false) {
    if (standIns) {
      library.add(rt::clipSymbol(kStandIn, 1, {rt::button("testGoOn", 1, 1, 415, 354, "Go on")}));
      behaviours.add<PlaysParentOnWhenTapped>(kStandIn);
      // This is a copy of the door's definition; nothing changes for the game until it is added
      // again under the same symbol below.
      rt::SymbolDef door = *library.find(kDoor);
      for (int f : game::ManoirPortePrincipale_966::kWaits) {
        // Only placements that last exactly the one wait frame are taken out. A child placed over
        // a longer span, with first and last different, stays.
        std::erase_if(door.children, [f](const rt::Placement& p) { return p.first == f && p.last == f; });
        door.children.push_back(rt::instance("", kStandIn, f, f));
      }
      library.add(door);
    }
    start();
    root().gotoAndStop(211, "ouverture");  // the sound bank
  }
  // Jumps straight to the frame and stops the game timeline there. The clips standing on that
  // frame still run by themselves, as the signs do up to their frame 25.
  void at(int frame) { root().gotoAndStop(frame, "chercherTom"); }
  // Throws when the symbol is missing, which ends the test with its name instead of a null
  // pointer. Where absence is an expected result, the tests use find().
  rt::Clip& clip(const char* symbol) {
    rt::Clip* c = find(symbol);
    if (!c) throw std::runtime_error(std::string(symbol) + " is not on stage");
    return *c;
  }
  // For symbols whose behaviour is a ScriptedClip, such as the hub, the colour wall and the door;
  // the tests use it to reach a cue by name.
  game::ScriptedClip& code(const char* symbol) { return *clip(symbol).behaviour<game::ScriptedClip>(); }
  // Taps and says what is wrong with the screen it leads to.
  void tap(const std::string& name) {
    // A failed ASSERT returns from this helper only. The failure is recorded, but the calling test
    // carries on with its next statement.
    ASSERT_TRUE(stage->tap(name)) << name << " is not shown";
    testing_support::expectNoScreenProblems(*stage);
  }
  // For controls that come up only after a clip has played on for a while. A tap with no wait
  // before it relies on the control being on stage already.
  void awaitShown(const std::string& name) {
    ASSERT_TRUE(await(name)) << name << " never shows";
    testing_support::expectNoScreenProblems(*stage);
  }
  // The sounds a clip played since `mark`: "cue" once, "cue*N" N times back to back.
  Lines played(std::size_t mark, const char* symbol) const {
    Lines out;
    // The closing space keeps a symbol from matching a longer one that begins with the same
    // letters.
    const std::string head = std::string("sound play ") + symbol + " ";
    for (const std::string& l : trace.since(mark))
      if (l.rfind(head, 0) == 0) {
        // For the hub, "sound play versManoirPortail1_885 sceneNuit100a loops=9999" leaves
        // "sceneNuit100a loops=9999" here, and the entry becomes "sceneNuit100a*9999". With
        // loops=1 the cue name stands alone.
        std::string rest = l.substr(head.size());
        std::string cue = rest.substr(0, rest.find(' '));
        std::string loops = rest.substr(rest.find("loops=") + 6);
        loops = loops.substr(0, loops.find(' '));
        out.push_back(loops == "1" ? cue : cue + "*" + loops);
      }
    return out;
  }
  // Counts over the whole trace, not since a mark, so a cue that is made anew shows as 2. Making a
  // cue and playing it are separate trace lines; played() reports the second kind.
  std::size_t created(const char* symbol, const char* cue) const {
    return trace.containing(std::string("sound create ") + symbol + " " + cue + " ").size();
  }
  // The hub's gate, entered as a player does, from the way to the manor.
  void toTheGate() {
    // The tap moves the game timeline to 4, where the hub appears on its frame 1; the tick brings
    // it to 2, the gate state from which the moves are armed. The jump to 3 makes this usable from
    // elsewhere in the story too.
    at(3);
    tap("btversManoir2");
    ticks(1);
  }
  // From the gate, state 2, the first tap leads to state 10 and the second to 11, the state on
  // which the colour wall stands.
  void toTheColourWall() {
    toTheGate();
    tap("btmurManoir1e");
    tap("btmurManoir1eey");
  }
  // Colours in the right order, up to the wall's open door.
  void openTheColourWall() {
    toTheColourWall();
    for (const char* right : {"btManoirCouleur5e", "btManoirCouleur7d", "btManoirCouleur6dz", "btManoirCouleur2dxx"}) {
      // A right colour only sets the wall playing, and the next step's control is there one frame
      // later, so each tap has to be preceded by a wait.
      awaitShown(right);
      tap(right);
    }
    awaitShown("btversManoir10xx");
  }
  // The way through starts the wall's run from frame 60 to 71, and the candle wall is usable at
  // the end of it, hence the wait for its first candle.
  void toTheCandleWall() {
    openTheColourWall();
    tap("btversManoir10xx");
    awaitShown("bougie1");
  }
};

// --- the signs

TEST(Signs, WaitForTheirControlThenSendTheGameTimelineToFrameTwo) {
  Manor g;
  g.at(1);
  rt::Clip& signs = g.clip(kSigns);
  EXPECT_EQ(signs.parent(), &g.root());
  g.awaitShown("versManoirplay1");
  EXPECT_EQ(signs.frame(), 25);
  g.ticks(200);  // they wait for the player
  EXPECT_EQ(signs.frame(), 25);
  EXPECT_EQ(g.root().frame(), 1);
  g.tap("versManoirplay1");
  EXPECT_EQ(signs.frame(), 26);
  EXPECT_TRUE(signs.playing());
  // 26 + 18 = 44, one frame short of 45, whose script moves the game timeline. The mark taken
  // after this therefore covers that single tick.
  g.ticks(18);
  EXPECT_EQ(signs.frame(), 44);
  EXPECT_EQ(g.root().frame(), 1);
  std::size_t mark = g.trace.mark();
  g.ticks(1);
  EXPECT_EQ(g.root().scene(), "chercherTom");
  EXPECT_EQ(g.root().frame(), 2);
  EXPECT_FALSE(g.root().playing());
  EXPECT_EQ(g.find(kSigns), nullptr);
  // The order matters as much as the lines: the night loop is started, silenced by the stop-all
  // and started again, so it is the second start that keeps sounding.
  EXPECT_EQ(g.trace.after(mark), (Lines{"enter versManoirPanneaux1_862 45", "frame chercherTom 2", "sound play GameTimeline sceneNuit100 loops=9999",
                                       "sound stopall", "sound play GameTimeline sceneNuit100 loops=9999",
                                       "sound play GameTimeline clic100 loops=1",
                                       "enter Copiedecalepin13222_864 1"}));
  EXPECT_NE(g.stage->findShown("btversManoir1yyy"), nullptr);
}

// --- the gate and walls

TEST(GateHub, ArrivesOnTheGateWithItsOwnNightLoopAndNoStepOfItsOwn) {
  Manor g;
  g.at(3);
  std::size_t mark = g.trace.mark();
  g.tap("btversManoir2");
  rt::Clip& hub = g.clip(kHub);
  EXPECT_EQ(hub.frame(), 1);
  EXPECT_EQ(g.played(mark, kHub), (Lines{"sceneNuit100a*9999"}));
  // All three cues are made on arrival, yet the list above holds only the loop. The footstep and
  // the click are made ready here and first heard on a later move.
  EXPECT_EQ(g.created(kHub, "piedsBitume101"), 1u);
  EXPECT_EQ(g.created(kHub, "clic102"), 1u);
  EXPECT_EQ(g.created(kHub, "sceneNuit100a"), 1u);
  const game::SoundCue& night = g.code(kHub).cue("sceneNuit100a");
  EXPECT_EQ(night.path(), "/tarnelle/audio/sceneNuit.mp3");
  EXPECT_TRUE(g.audio.sounding(night.channel()));  // after the game timeline's stop-all
  g.ticks(1);
  EXPECT_EQ(hub.frame(), 2);
  EXPECT_FALSE(hub.playing());
  // The mark is still the one from before the tap, so any sound made by entering frame 2 would add
  // a second entry.
  EXPECT_EQ(g.played(mark, kHub), (Lines{"sceneNuit100a*9999"}));
  g.ticks(50);
  EXPECT_EQ(hub.frame(), 2);
  EXPECT_EQ(g.root().frame(), 4);
  testing_support::expectNoScreenProblems(*g.stage);
}

// Each tap and the state it shows; every move but those back to the gate makes one footstep
// and one click, and the game timeline stays on its frame 4 throughout.
struct HubMove {
  const char* tap;
  int state;
};

TEST(GateHub, EveryMoveStepsAndClicksOnceExceptBackOnTheGate) {
  // The states form a line, 4 - 3 - 2 - 10 - 11 - 12, walked to both ends and back. Each row
  // starts where the one before ended, so rows can't be reordered: btmurManoir2 leads from 2 to 3,
  // then from 3 to 4, and much later from 11 to 10.
  const HubMove walk[] = {{"btmurManoir2", 3},    {"btmurManoir2", 4},    {"btmurManoir1", 3},
                          {"btmurManoir1eez", 2}, {"btmurManoir1e", 10},  {"btmurManoir1eey", 11},
                          {"btmurManoir1ee", 12}, {"btmurManoir1", 11},   {"btmurManoir2", 10},
                          {"btmurManoir2y", 2}};
  Manor g;
  g.toTheGate();
  rt::Clip& hub = g.clip(kHub);
  for (const HubMove& m : walk) {
    SCOPED_TRACE(std::string(m.tap) + " to " + std::to_string(m.state));
    std::size_t mark = g.trace.mark();
    g.tap(m.tap);
    EXPECT_EQ(hub.frame(), m.state);
    EXPECT_FALSE(hub.playing());
    EXPECT_EQ(g.played(mark, kHub), m.state == 2 ? Lines{} : (Lines{"piedsBitume101", "clic102"}));
    EXPECT_EQ(g.root().frame(), 4);
    // Entering a frame of the game timeline writes a "frame " line. Comparing the number alone
    // would miss a timeline that left 4 and came back, or entered 4 again.
    for (const std::string& l : g.trace.since(mark)) EXPECT_NE(l.rfind("frame ", 0), 0u) << l;
  }
}

// Several states reuse one control name for different targets, so a handler left over from an
// earlier state would lead to the wrong place. Each route visits the rival states first and then
// taps the shared name.
TEST(GateHub, ASharedControlNameDoesOnlyWhatTheStateShownArmed) {
  struct Route {
    std::vector<const char*> before;
    const char* tap;
    int state;
  };
  // In the second route the hub goes 3, 4, 3, 2, 10, 11, 12, 11, 10, 2, 3, 4, and btmurManoir1
  // must then give 3. State 12 had armed the same name for 11, which is what the third route
  // expects after ending on 12.
  const Route routes[] = {
      {{"btmurManoir2", "btmurManoir1eez"}, "btmurManoir2", 3},  // back on the gate: 3, not 4
      {{"btmurManoir2", "btmurManoir2", "btmurManoir1", "btmurManoir1eez", "btmurManoir1e", "btmurManoir1eey",
        "btmurManoir1ee", "btmurManoir1", "btmurManoir2", "btmurManoir2y", "btmurManoir2", "btmurManoir2"},
       "btmurManoir1", 3},  // 4, then 12, then 4 again
      {{"btmurManoir1e", "btmurManoir1eey", "btmurManoir1ee", "btmurManoir1", "btmurManoir2", "btmurManoir2y",
        "btmurManoir2", "btmurManoir2", "btmurManoir1", "btmurManoir1eez", "btmurManoir1e", "btmurManoir1eey",
        "btmurManoir1ee"},
       "btmurManoir1", 11},  // 12, then 4, then 12 again
  };
  for (const Route& r : routes) {
    // A new game for each route, so that the only handlers armed earlier are those the route
    // itself passed through.
    Manor g;
    g.toTheGate();
    for (const char* t : r.before) g.tap(t);
    g.tap(r.tap);
    EXPECT_EQ(g.clip(kHub).frame(), r.state) << r.tap;
  }
}

TEST(GateHub, TheBackControlIsTheOnlyWayOutAndAReturnStartsItOver) {
  Manor g;
  g.toTheGate();
  // The gate is left for state 3 and entered again first, so the way out is tried on a gate that
  // has been come back to, not only on a first arrival.
  g.tap("btmurManoir2");
  g.tap("btmurManoir1eez");
  std::size_t mark = g.trace.mark();
  g.tap("btretourcheminManoir1fff");
  EXPECT_EQ(g.root().frame(), 3);
  EXPECT_FALSE(g.root().playing());
  EXPECT_EQ(g.find(kHub), nullptr);
  EXPECT_TRUE(g.played(mark, kHub).empty());
  g.tap("btversManoir2");
  // Leaving took the hub off the stage, so coming back builds a new one whose frame 1 runs again:
  // one creation on the first arrival and one now make 2.
  EXPECT_EQ(g.created(kHub, "sceneNuit100a"), 2u);  // the night loop anew
  g.ticks(1);
  EXPECT_EQ(g.clip(kHub).frame(), 2);
}

// --- the colour wall

TEST(ColourWall, FiveSevenSixTwoOpensItsDoorAndTheWayThroughLeadsToTheCandles) {
  Manor g;
  g.toTheColourWall();
  rt::Clip& wall = g.clip(kColourWall);
  EXPECT_EQ(wall.parent(), &g.clip(kHub));
  const char* right[] = {"btManoirCouleur5e", "btManoirCouleur7d", "btManoirCouleur6dz", "btManoirCouleur2dxx"};
  // Steps 1 to 4 are the wall's frames 1 to 4, each stopped. The tap clicks and sets the wall
  // playing, and the tick at the end of the loop brings the next frame, so four rounds lead from 1
  // to 5.
  for (int step = 0; step < 4; ++step) {
    SCOPED_TRACE(right[step]);
    EXPECT_EQ(wall.frame(), step + 1);
    EXPECT_FALSE(wall.playing());
    std::size_t mark = g.trace.mark();
    g.tap(right[step]);
    EXPECT_EQ(g.played(mark, kColourWall), (Lines{"clic110"}));  // the tap clicks
    EXPECT_TRUE(wall.playing());
    g.ticks(1);
  }
  // Frame 5 is where the door begins to open; from here the wall runs without a tap until it stops
  // on 15 with the way through shown.
  EXPECT_EQ(wall.frame(), 5);
  EXPECT_EQ(g.created(kColourWall, "porte101"), 1u);
  EXPECT_EQ(g.code(kColourWall).cue("porte101").path(), "/tarnelle/audio/mini/porte2.mp3");
  g.awaitShown("btversManoir10xx");
  EXPECT_EQ(wall.frame(), 15);
  g.ticks(30);
  EXPECT_EQ(wall.frame(), 15);
  std::size_t mark = g.trace.mark();
  g.tap("btversManoir10xx");
  EXPECT_EQ(g.played(mark, kColourWall), (Lines{"clic110"}));
  // The tap jumps from 15 to 60, past frames 50 to 56 that hold the failure run, and 11 more ticks
  // give 60 + 11 = 71.
  EXPECT_EQ(wall.frame(), 60);
  g.ticks(11);
  EXPECT_EQ(wall.frame(), 71);
  EXPECT_FALSE(wall.playing());
  g.ticks(30);  // the wall holds there; the candle wall moves the story on
  EXPECT_EQ(wall.frame(), 71);
  ASSERT_NE(g.find(kCandleWall), nullptr);
  EXPECT_EQ(g.find(kCandleWall)->parent(), &wall);
  // The candle wall stands in the colour wall, that one in the hub on 11, and the hub on the game
  // timeline's frame 4. The outer two must hold still, since a move of either takes the walls
  // inside it off the stage.
  EXPECT_EQ(g.clip(kHub).frame(), 11);
  EXPECT_EQ(g.root().frame(), 4);
}

TEST(ColourWall, EveryWrongPressOnEveryStepClicksOnceRunsTheFailureAndShowsStepOneAgain) {
  const char* right[] = {"btManoirCouleur5e", "btManoirCouleur7d", "btManoirCouleur6dz", "btManoirCouleur2dxx"};
  // Runs parallel to `right`: order[step] is the colour number of right[step], here 5 for
  // btManoirCouleur5e.
  const int order[] = {5, 7, 6, 2};
  Manor g;
  g.toTheColourWall();
  rt::Clip& wall = g.clip(kColourWall);
  // The click cue is made by step 1's script. One creation on arrival is the base to which each
  // failure adds one.
  std::size_t clicks = g.created(kColourWall, "clic110");
  EXPECT_EQ(clicks, 1u);
  int wrongs = 0;
  // Four steps with seven wrong colours each make 28 failures in one and the same game, so
  // anything a failure left behind would upset the next round.
  for (int step = 0; step < 4; ++step)
    for (int n = 1; n <= 8; ++n) {
      if (n == order[step]) continue;
      // The right control of a step has a suffix, the wrong ones a plain name. On step 2,
      // btManoirCouleur5 is wrong although btManoirCouleur5e was right one step before.
      const std::string wrong = "btManoirCouleur" + std::to_string(n);
      SCOPED_TRACE("step " + std::to_string(step + 1) + ", " + wrong);
      // Every failure ends on step 1, so the right colours up to the step under test are entered
      // again: for step 3 these are 5 and 7.
      for (int s = 0; s < step; ++s) {
        g.awaitShown(right[s]);
        g.tap(right[s]);
      }
      // Waits for the right control because its name belongs to this step; the plain names appear
      // on several steps and could be found too early. Step 1 needs no wait, as the wall already
      // stands there.
      if (step > 0) g.awaitShown(right[step]);
      ASSERT_EQ(wall.frame(), step + 1);
      std::size_t mark = g.trace.mark();
      g.tap(wrong);
      ++wrongs;
      EXPECT_EQ(g.played(mark, kColourWall), (Lines{"clic110"}));
      EXPECT_EQ(wall.frame(), 50);
      EXPECT_TRUE(wall.playing());
      g.ticks(5);
      EXPECT_EQ(wall.frame(), 55);
      EXPECT_EQ(g.stage->findShown(right[0]), nullptr);
      g.ticks(1);  // 56 sends it back to step 1, whose script runs again
      EXPECT_EQ(wall.frame(), 1);
      EXPECT_FALSE(wall.playing());
      // After the first wrong press this is 1 + 1 = 2, and after the last 1 + 28 = 29. A return to
      // frame 1 that did not run its script would leave the count at 1.
      EXPECT_EQ(g.created(kColourWall, "clic110"), clicks + wrongs);
      // The list still reaches back to the press: step 1 makes its click cue again on the way back
      // but does not play it.
      EXPECT_EQ(g.played(mark, kColourWall), (Lines{"clic110"}));
      EXPECT_NE(g.stage->findShown(right[0]), nullptr);
      EXPECT_EQ(g.clip(kHub).frame(), 11);
    }
  // After all those failures the right order still opens it.
  for (const char* r : right) {
    g.awaitShown(r);
    g.tap(r);
  }
  g.awaitShown("btversManoir10xx");
}

TEST(ColourWall, AfterFiveAndSevenASecondFiveIsWrong) {
  Manor g;
  g.toTheColourWall();
  g.tap("btManoirCouleur5e");
  g.awaitShown("btManoirCouleur7d");
  g.tap("btManoirCouleur7d");
  g.awaitShown("btManoirCouleur6dz");
  // By step 3 the suffixed control of step 1 is gone and colour 5 is offered under its plain name,
  // whose tap leads into the failure run at 50.
  EXPECT_EQ(g.stage->findShown("btManoirCouleur5e"), nullptr);
  g.tap("btManoirCouleur5");
  EXPECT_EQ(g.clip(kColourWall).frame(), 50);
}

TEST(ColourWall, TheArrowsMoveTheHubNeverTheWall) {
  struct Case {
    std::vector<const char*> before;
    const char* arrow;
    int hubState;
  };
  // The arrows are tried on a fresh wall, half way through the colours and with the door open,
  // because each step arms its own controls again.
  const Case cases[] = {{{}, "btmurManoir1ee", 12},
                        {{}, "btmurManoir2", 10},
                        {{"btManoirCouleur5e", "btManoirCouleur7d"}, "btmurManoir1ee", 12},
                        {{"btManoirCouleur5e", "btManoirCouleur7d", "btManoirCouleur6dz"}, "btmurManoir2", 10},
                        {{"btManoirCouleur5e", "btManoirCouleur7d", "btManoirCouleur6dz", "btManoirCouleur2dxx"},
                         "btmurManoir2", 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.arrow) + " after " + std::to_string(c.before.size()) + " colours");
    Manor g;
    g.toTheColourWall();
    for (const char* b : c.before) {
      g.awaitShown(b);
      g.tap(b);
    }
    // A right colour takes one tick to reach its next step, so two colours give frame 3. The
    // fourth starts the longer run from 5 to 15 and has to be waited for.
    if (c.before.size() == 4)
      g.awaitShown("btversManoir10xx");  // the door stands open
    else
      g.ticks(1);
    // This pointer is used only before the arrow is tapped. The tap takes the wall off the stage,
    // so the checks after it look the wall up again.
    rt::Clip* wall = &g.clip(kColourWall);
    EXPECT_EQ(wall->frame(), c.before.size() == 4 ? 15 : static_cast<int>(c.before.size()) + 1);
    std::size_t mark = g.trace.mark();
    g.tap(c.arrow);
    EXPECT_EQ(g.clip(kHub).frame(), c.hubState);
    EXPECT_EQ(g.played(mark, kColourWall), Lines{});
    // The wall entered no frame of its own: the hub's move took it off.
    for (const std::string& l : g.trace.since(mark)) EXPECT_EQ(l.find("enter versManoirMurCouleurs_909"), std::string::npos) << l;
    EXPECT_EQ(g.find(kColourWall), nullptr);
    EXPECT_EQ(g.root().frame(), 4);
    // Back on state 11 the wall starts over at step 1.
    g.tap(c.hubState == 12 ? "btmurManoir1" : "btmurManoir1eey");
    // Colours entered earlier are not kept: even with the door already open on 15, going to state
    // 10 and back means entering all four again.
    EXPECT_EQ(g.clip(kColourWall).frame(), 1);
  }
}

// --- the candle wall

TEST(CandleWall, OneThreeFiveEightOpensTheWayOnAndPlaysTheGameTimelineOnToTheGrounds) {
  Manor g;
  g.toTheCandleWall();
  rt::Clip& candles = g.clip(kCandleWall);
  EXPECT_EQ(candles.frame(), 1);
  EXPECT_EQ(g.created(kCandleWall, "piedsBitume111"), 1u);
  struct Step {
    const char* right;
    int runFrom;
    Lines sounds;
    const char* next;
  };
  // A right candle jumps at once to the start of its own run, at 2, 21, 41 or 61, and the run
  // stops where the next control is shown; the last one ends on 76. The fourth also plays the door
  // sound straight after the lighter.
  const Step steps[] = {{"bougie1", 2, {"briquet100"}, "bougie3exx"},
                        {"bougie3exx", 21, {"briquet100"}, "bougie5b"},
                        {"bougie5b", 41, {"briquet100"}, "bougie8c"},
                        {"bougie8c", 61, {"briquet100", "porte2112"}, "versManoirFin1"}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.right);
    std::size_t mark = g.trace.mark();
    g.tap(s.right);
    EXPECT_EQ(candles.frame(), s.runFrom);
    EXPECT_TRUE(candles.playing());
    EXPECT_EQ(g.played(mark, kCandleWall), s.sounds);
    g.awaitShown(s.next);
    EXPECT_FALSE(candles.playing());
  }
  EXPECT_EQ(g.created(kCandleWall, "briquet100"), 1u);  // lit again and again from one cue
  EXPECT_EQ(candles.frame(), 76);
  std::size_t mark = g.trace.mark();
  g.tap("versManoirFin1");
  EXPECT_EQ(g.played(mark, kCandleWall), (Lines{"clic111aa"}));
  g.ticks(33);
  EXPECT_EQ(candles.frame(), 110);
  EXPECT_FALSE(g.root().playing());
  // The candle wall's frame 111 sets the game timeline itself playing, not the walls it stands in.
  // The timeline still shows 4 now and moves to 5 on the next tick, which removes the hub with
  // everything inside it.
  g.ticks(1);
  EXPECT_EQ(candles.frame(), 111);
  EXPECT_TRUE(g.root().playing());
  EXPECT_EQ(g.root().frame(), 4);
  mark = g.trace.mark();
  g.ticks(1);
  EXPECT_EQ(g.root().frame(), 5);
  EXPECT_FALSE(g.root().playing());
  EXPECT_EQ(g.find(kHub), nullptr);
  EXPECT_EQ(g.find(kCandleWall), nullptr);
  EXPECT_EQ(g.trace.after(mark).front(), "frame chercherTom 5");
  EXPECT_NE(g.stage->findShown("btversManoir2"), nullptr);  // the way to the main door
}

TEST(CandleWall, OnStepOneOnlyCandleOneIsArmed) {
  Manor g;
  g.toTheCandleWall();
  rt::Clip& candles = g.clip(kCandleWall);
  std::size_t mark = g.trace.mark();
  for (int n = 2; n <= 8; ++n) {
    const std::string name = "bougie" + std::to_string(n);
    rt::Clip* c = g.stage->findShown(name);
    ASSERT_NE(c, nullptr) << name;
    // Here a wrong candle is shown but has no handler, unlike the colour wall, where a wrong
    // colour on step 1 already starts the failure run.
    EXPECT_FALSE(c->handles(rt::Event::Tap)) << name;
    // Taps the stage directly, because Manor::tap asserts the result, and what counts here is that
    // nothing at all reaches the trace.
    g.stage->tap(name);
  }
  EXPECT_EQ(g.trace.since(mark), Lines{});
  EXPECT_EQ(candles.frame(), 1);
  EXPECT_TRUE(g.stage->findShown("bougie1")->handles(rt::Event::Tap));
}

TEST(CandleWall, AWrongCandleLitOrNotResetsAtOnceWithTheFootstepAndAFreshFire) {
  struct Case {
    std::vector<const char*> before;
    const char* wrong;
  };
  // The cases begin at step 2, since step 1 has no wrong candle armed. They mix candles that are
  // already lit, whose names end in A, with plain ones.
  const Case cases[] = {
      {{"bougie1"}, "bougie1A"},
      {{"bougie1"}, "bougie2"},
      {{"bougie1", "bougie3exx"}, "bougie1A"},
      {{"bougie1", "bougie3exx"}, "bougie3A"},
      {{"bougie1", "bougie3exx", "bougie5b"}, "bougie1A"},
      {{"bougie1", "bougie3exx", "bougie5b"}, "bougie3A"},
      {{"bougie1", "bougie3exx", "bougie5b"}, "bougie5A"},
      {{"bougie1", "bougie3exx", "bougie5b"}, "bougie7"},
  };
  // nextRight[i] is the control that shows once before[i] has finished its run, so after bougie1
  // the wait is for bougie3exx.
  const char* nextRight[] = {"bougie3exx", "bougie5b", "bougie8c"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.wrong) + " on step " + std::to_string(c.before.size() + 1));
    Manor g;
    g.toTheCandleWall();
    rt::Clip& candles = g.clip(kCandleWall);
    for (std::size_t i = 0; i < c.before.size(); ++i) {
      g.tap(c.before[i]);
      g.awaitShown(nextRight[i]);
    }
    // A lit candle stands in place of its plain one, marked lit.
    for (const char* lit : {"bougie1A", "bougie3A", "bougie5A"}) {
      rt::Clip* shown = g.stage->findShown(lit);
      // Candles not lit so far need not have a lit version on stage, so a null is passed over and
      // only the label of one that is shown gets checked.
      if (shown) {
        EXPECT_NE(shown->label().find("lit"), std::string::npos) << lit;
      }
    }
    std::size_t mark = g.trace.mark();
    g.tap(c.wrong);
    EXPECT_EQ(candles.frame(), 1);  // at once, with no run
    EXPECT_FALSE(candles.playing());
    EXPECT_EQ(g.played(mark, kCandleWall), (Lines{"piedsBitume111"}));
    // Frame 1 makes this cue on arrival and again on the reset, 1 + 1 = 2, which shows that the
    // reset ran the script of frame 1 again and did not merely show the frame.
    EXPECT_EQ(g.created(kCandleWall, "piedsBitume111"), 2u);
    g.tap("bougie1");  // the entry starts over with candle 1, and the fire is made anew
    EXPECT_EQ(candles.frame(), 2);
    EXPECT_EQ(g.created(kCandleWall, "briquet100"), 2u);
    EXPECT_EQ(g.played(mark, kCandleWall), (Lines{"piedsBitume111", "briquet100"}));
  }
}

// --- the main door

TEST(MainDoor, TwoKnocksAndTheDoorOpensOnTheSecond) {
  Manor g;
  g.at(6);
  rt::Clip& door = g.clip(kDoor);
  EXPECT_EQ(g.created(kDoor, "toctoc101"), 1u);
  EXPECT_EQ(g.created(kDoor, "porte101"), 1u);
  g.awaitShown("porte1b");
  EXPECT_EQ(door.frame(), 2);
  g.ticks(40);
  EXPECT_EQ(door.frame(), 2);
  // Each knock is played by the frame the knock control leads to.
  std::size_t mark = g.trace.mark();
  g.tap("porte1b");
  EXPECT_EQ(g.played(mark, kDoor), Lines{});
  g.ticks(1);
  EXPECT_EQ(door.frame(), 3);
  EXPECT_FALSE(door.playing());
  EXPECT_EQ(g.played(mark, kDoor), (Lines{"toctoc101"}));
  mark = g.trace.mark();
  g.tap("porte1c");
  g.ticks(1);
  EXPECT_EQ(door.frame(), 4);
  // Frame 4 plays the second knock and then the door, and unlike frame 3 it does not stop, so the
  // door goes on opening without another tap.
  EXPECT_EQ(g.played(mark, kDoor), (Lines{"toctoc101", "porte101"}));
  EXPECT_TRUE(door.playing());
  EXPECT_EQ(g.code(kDoor).cue("toctoc101").path(), "/tarnelle/audio/mini/toctoc.mp3");
  EXPECT_EQ(g.code(kDoor).cue("porte101").path(), "/tarnelle/audio/mini/porte2.mp3");
}

// Frame by frame from the open door to the hand-back, with a stand-in on each wait.
TEST(MainDoor, TheRoomsTheirMusicAndTheFiveWaitsUpToTheHandBack) {
  Manor g(true);
  g.at(6);
  rt::Clip& door = g.clip(kDoor);
  g.awaitShown("porte1b");
  g.tap("porte1b");
  g.awaitShown("porte1c");
  g.tap("porte1c");
  g.awaitShown("btversManoir2");
  EXPECT_EQ(door.frame(), 20);
  std::size_t mark = g.trace.mark();
  g.tap("btversManoir2");
  g.ticks(2);
  EXPECT_EQ(door.frame(), 22);
  // Frame 21 silences everything and frame 22 starts the room music. In the opposite order the
  // stop-all would cut off the music just started.
  EXPECT_EQ(g.trace.after(mark),
            (Lines{"enter ManoirPortePrincipale_966 21", "sound stopall", "enter ManoirPortePrincipale_966 22",
                   "sound create ManoirPortePrincipale_966 sceneChambre101 /tarnelle/audio/sceneChambre.mp3",
                   "sound play ManoirPortePrincipale_966 sceneChambre101 loops=9999",
                   "sound create ManoirPortePrincipale_966 clic120 /tarnelle/audio/click.mp3",
                   "sound play ManoirPortePrincipale_966 clic120 loops=1"}));
  // `room` is a reference, so room.channel() gives the channel of the latest play, while
  // firstMusic keeps the first one. The checks on waits 132 and 134 depend on that difference.
  const game::SoundCue& room = g.code(kDoor).cue("sceneChambre101");
  const rt::PlaybackId firstMusic = room.channel();
  EXPECT_EQ(g.audio.sounding(), (std::vector<rt::PlaybackId>{firstMusic, g.code(kDoor).cue("clic120").channel()}));

  struct Wait {
    int frame;
    const char* before;  // the control that leads to it, if any
    Lines sounds;
  };
  const Wait waits[] = {{86, "btmurSalleManoir", {"clic120"}},
                        {87, nullptr, {}},
                        {131, "btmurSalleManoir2", {"clic120"}},
                        {132, nullptr, {"clic120"}},
                        {134, nullptr, {"sceneChambre101*9999"}}};
  for (const Wait& w : waits) {
    SCOPED_TRACE(w.frame);
    if (w.before) {
      g.awaitShown(w.before);
      g.tap(w.before);
    }
    mark = g.trace.mark();
    // Stops ticking as soon as the wait is reached, with three ticks as the limit. From 131 to 132
    // it takes one; from 132 to 134 it takes two, as 133 is passed on the way.
    for (int i = 0; i < 3 && door.frame() != w.frame; ++i) g.ticks(1);
    ASSERT_EQ(door.frame(), w.frame);
    EXPECT_FALSE(door.playing());
    g.ticks(100);  // it holds there until its child plays it on
    EXPECT_EQ(door.frame(), w.frame);
    if (!w.before) {
      EXPECT_EQ(g.played(mark, kDoor), w.sounds);
    }
    ASSERT_NE(g.stage->findShown("testGoOn"), nullptr);
    EXPECT_EQ(g.stage->findShown("testGoOn")->parent()->parent(), &door);
    if (w.frame == 132) {
      // The room music stopped on arrival and stays silent while the lab waits.
      EXPECT_TRUE(g.trace.has("sound stop ManoirPortePrincipale_966 sceneChambre101 #" + std::to_string(firstMusic)));
      EXPECT_FALSE(g.audio.sounding(firstMusic));
    }
    if (w.frame == 134) {
      // 133 stopped everything, then started the room music again on a new channel.
      EXPECT_NE(room.channel(), firstMusic);
      EXPECT_TRUE(g.audio.sounding(room.channel()));
      EXPECT_EQ(g.audio.sounding(), std::vector<rt::PlaybackId>{room.channel()});
    }
    // This also prepares the next row: the door has to be playing for the coming ticks to move it
    // off this wait.
    g.tap("testGoOn");
    EXPECT_TRUE(door.playing());
  }
  // Read before frame 135 runs, so that the stop checked below can be matched to the channel that
  // was sounding until then.
  const rt::PlaybackId secondMusic = room.channel();
  mark = g.trace.mark();
  g.ticks(1);  // 135
  EXPECT_EQ(g.trace.after(mark), (Lines{"enter ManoirPortePrincipale_966 135",
                                        "sound stop ManoirPortePrincipale_966 sceneChambre101",
                                        "sound stopall"}));
  EXPECT_TRUE(g.trace.has("sound stop ManoirPortePrincipale_966 sceneChambre101 #" + std::to_string(secondMusic)));
  EXPECT_TRUE(g.root().playing());
  EXPECT_EQ(g.root().frame(), 6);
  g.ticks(1);
  EXPECT_EQ(g.root().frame(), 7);
  EXPECT_FALSE(g.root().playing());
  EXPECT_EQ(g.find(kDoor), nullptr);
}

TEST(MainDoor, TheCrimeScenesTimerPlaysTheFifthWaitOnSoTheNightGoesOn) {
  Manor g;
  g.at(6);
  rt::Clip& door = g.clip(kDoor);
  door.gotoAndStop(134);
  rt::Clip* timer = g.find("ch2SCminuteur3_558");
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->parent(), &door);
  g.ticks(108);  // the timer, made with the frame, reaches its 110 on the 109th tick
  EXPECT_EQ(door.frame(), 134);
  EXPECT_FALSE(door.playing());
  g.ticks(1);
  EXPECT_TRUE(door.playing());
  g.ticks(2);  // 135 hands back, and the game timeline goes on to the grounds
  EXPECT_EQ(g.root().scene(), "chercherTom");
  EXPECT_EQ(g.root().frame(), 7);
  EXPECT_EQ(g.find("ch2SCminuteur3_558"), nullptr);
}

// --- the props at the manor and the pictures

TEST(ManorProps, TheCameraPanelTheBinAndTheOldPaperStandWhereAPlayerMeetsThem) {
  struct Prop {
    const char* symbol;
    const char* open;
    const char* close;
  };
  Manor g;
  g.at(6);
  g.awaitShown("porte1b");
  // Each prop is opened to frame 2 and closed to frame 1 again, so it is left as it was found and
  // the walk can go on from the same state.
  auto check = [&](const Prop& p, const rt::Clip& holder) {
    SCOPED_TRACE(p.symbol);
    rt::Clip* prop = g.find(p.symbol);
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->parent(), &holder);
    ASSERT_NE(prop->behaviour<game::RevealToggle>(), nullptr);
    g.tap(p.open);
    EXPECT_EQ(prop->frame(), 2);
    g.tap(p.close);
    EXPECT_EQ(prop->frame(), 1);
  };
  check({"CopiedeManoirPanneauCamera_973", "fenfun1", "fenfun2"}, g.clip(kDoor));
  g.tap("porte1b");
  g.ticks(1);
  EXPECT_EQ(g.clip(kDoor).frame(), 3);
  EXPECT_NE(g.find("CopiedeManoirPanneauCamera_973"), nullptr);  // still by the door while knocking
  g.toTheGate();
  g.tap("btmurManoir2");
  // The bin is looked up by its symbol, but the instance placed in the hub has its own name,
  // poubelle1.
  EXPECT_EQ(g.clip("Copiedepoubelle1_898").name(), "poubelle1");
  check({"Copiedepoubelle1_898", "funpoubelle1", "funpoubelle2"}, g.clip(kHub));
  g.tap("btmurManoir2");
  check({"Symbole247_891", "playplayxx", "kitkitxx2"}, g.clip(kHub));
}

TEST(ManorPictures, EachViewShowsThePictureOfItsPlace) {
  struct View {
    const char* symbol;
    int frame;
    std::vector<const char*> files;  // beneath everything else on the frame, in order
  };
  // A frame can hold more than one picture, listed from the bottom up, as on the hub's 4. An empty
  // list, as for the door's 2, means that the lowest child there is not a background picture.
  const View views[] = {
      {kHub, 2, {"portailmanoir2.jpg"}},
      {kHub, 3, {"murmanoir1.jpg"}},
      {kHub, 4, {"murmanoir2.jpg", "parchemin1.png"}},
      {kHub, 10, {"murmanoirporte3.jpg"}},
      {kHub, 12, {"murmanoirporte3.jpg"}},
      {kColourWall, 1, {"murmanoirporte.jpg"}},
      {kCandleWall, 1, {"murmanoirporte2.jpg"}},
      {kDoor, 2, {}},
      {kDoor, 20, {"portemanoirb.jpg"}},
      {kDoor, 85, {"hallmanoir.jpg"}},
      {kDoor, 130, {"salonmanoir1.jpg"}},
      {kDoor, 131, {"bureaumanoir1.jpg"}},
      {kDoor, 132, {"labomanoir.jpg"}},
  };
  for (const View& v : views) {
    SCOPED_TRACE(std::string(v.symbol) + " " + std::to_string(v.frame));
    // A plain harness::Game, because Manor starts the game in its constructor and the host has to
    // be set up before start(). The symbol then stands alone on the host's frame 1, with no walk
    // needed to reach it.
    harness::Game g;
    g.host(1, {rt::instance("", v.symbol, 1, 1)});
    g.start("Host");
    rt::Clip* c = g.find(v.symbol);
    ASSERT_NE(c, nullptr);
    c->gotoAndStop(v.frame);
    std::vector<std::string> files;
    for (rt::Clip* k : c->children()) {
      auto* picture = k->behaviour<game::BackgroundPictureClip>();
      // Stops at the first child that is not a picture, so a picture lying above some other child
      // is not counted as a background and the comparison fails.
      if (!picture) break;
      files.push_back(std::string(picture->row().file));
    }
    // The expected names are turned into strings so that the text is compared and not the
    // addresses of the literals.
    EXPECT_EQ(files, std::vector<std::string>(v.files.begin(), v.files.end()));
  }
}

// --- by taps alone

TEST(ManorWalk, FromTheChapterCardToTheGroundsByTapsAloneThroughAWrongColourALitCandleAndTheLab) {
  Manor g;
  // Manor's constructor has already jumped to the sound bank; clearing the trace keeps that frame
  // out of the list compared below.
  g.trace.clear();
  g.runScriptFile("manor_way_in.txt");
  Lines frames;
  for (const std::string& l : g.trace.starting("frame ")) frames.push_back(l.substr(6));
  EXPECT_EQ(frames, (Lines{"crime 63", "chercherTom 1", "chercherTom 2", "chercherTom 3", "chercherTom 4",
                           "chercherTom 5", "chercherTom 6", "chercherTom 7"}));
  // Frame 56 ends a failure run, and the candle wall's frame 1 makes the footstep cue, so these
  // counts show the mistakes made on the walk: one colour, and 2 - 1 = 1 candle.
  EXPECT_EQ(g.trace.count("enter versManoirMurCouleurs_909 56"), 1u);  // one failure run
  EXPECT_EQ(g.created(kCandleWall, "piedsBitume111"), 2u);               // one reset
  // The door went through each of its waits once, each ended by what stands on it: the three
  // conversations, the lab (itself played on by the glasses and the analyses) and the timer.
  Lines door;
  // Keeps every frame the door enters but only the closing frame of each clip that stands on it,
  // so the list reads as a wait followed by what ended it.
  for (const std::string& l : g.trace.starting("enter ")) {
    for (const char* ends : {"ManoirPortePrincipale_966 ", "DialogueEmmaAuManoir_980 196",
                             "DialogueEmmaAuManoir2_1003 240", "CopiedeDialogueEmmaAuManoir_1017 242",
                             "LunetttesAni_1037 112", "ManoirEnsembleAnalyses_1053 801",
                             "CopiedeDialogueEmmaAuManoir22_1030 602", "ch2SCminuteur3_558 110"})
      if (l.substr(6).rfind(ends, 0) == 0) door.push_back(l.substr(6));
  }
  auto from = std::find(door.begin(), door.end(), "ManoirPortePrincipale_966 86");
  ASSERT_NE(from, door.end());
  // Since all frames of the door are kept, 87 followed by 130 means that 88 to 129 are skipped.
  // Between 132 and 133 three clips finish, because the lab has further steps inside it.
  EXPECT_EQ(Lines(from, door.end()),
            (Lines{"ManoirPortePrincipale_966 86", "DialogueEmmaAuManoir_980 196", "ManoirPortePrincipale_966 87",
                   "DialogueEmmaAuManoir2_1003 240", "ManoirPortePrincipale_966 130", "ManoirPortePrincipale_966 131",
                   "CopiedeDialogueEmmaAuManoir_1017 242", "ManoirPortePrincipale_966 132", "LunetttesAni_1037 112",
                   "ManoirEnsembleAnalyses_1053 801", "CopiedeDialogueEmmaAuManoir22_1030 602",
                   "ManoirPortePrincipale_966 133", "ManoirPortePrincipale_966 134", "ch2SCminuteur3_558 110",
                   "ManoirPortePrincipale_966 135"}));
  // Emma's first questions were offered twice: once on arrival, once after the way back.
  EXPECT_EQ(g.trace.count("enter DialogueEmmaAuManoir_980 45"), 2u);
  EXPECT_EQ(g.find(kDoor), nullptr);
  EXPECT_FALSE(g.root().playing());
}

}  // namespace
