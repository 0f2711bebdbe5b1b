// The crime scene at the body: the walkthrough's stops and clicks, the analysis and its
// timers, the holder's hand-back, where each clip stands, and the whole scene played by a
// headless script from the river bank to the bank after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/investigation/crime_scene.h"
#include "game/investigation/examination.h"
#include "tests/harness.h"
#include "tests/screen_check.h"

namespace {

constexpr std::string_view kHolder = "chSceneCrime1_443";
constexpr std::string_view kWalk = "ch2SceneCrimeCadreFred2_461";
constexpr std::string_view kAnalysis = "ch2SceneCrimeAnalyse1_445";
constexpr std::string_view kTimer = "ch2SCminuteur3_558";

// The frames of `symbol` on which its cue played, read off the trace: each play belongs to the
// frame the clip last entered.
std::vector<int> framesWithPlay(const harness::TraceLog& trace, std::string_view symbol, std::string_view cue,
                                std::size_t from = 0) {
  const std::string enter = "enter " + std::string(symbol) + " ";
  const std::string play = "sound play " + std::string(symbol) + " " + std::string(cue) + " ";
  std::vector<int> out;
  int frame = 0;
  for (std::size_t i = from; i < trace.lines.size(); ++i) {
    const std::string& l = trace.lines[i];
    if (l.rfind(enter, 0) == 0) frame = std::stoi(l.substr(enter.size()));
    if (l.rfind(play, 0) == 0) out.push_back(frame);
  }
  return out;
}

std::vector<int> framesEntered(const harness::TraceLog& trace, std::string_view symbol) {
  const std::string enter = "enter " + std::string(symbol) + " ";
  std::vector<int> out;
  for (const std::string& l : trace.lines)
    if (l.rfind(enter, 0) == 0) out.push_back(std::stoi(l.substr(enter.size())));
  return out;
}

// A clip alone in a stopped host of two frames, standing on its first; the host's playing
// state shows the clip's hand-back. `without` names symbols taken out of the clip's placements.
struct Alone : harness::Game {
  Alone(std::string_view symbol, std::vector<std::string_view> without = {}) {
    rt::SymbolDef def = *library.find(symbol);
    std::erase_if(def.children, [&](const rt::Placement& p) {
      return std::find(without.begin(), without.end(), p.symbol) != without.end();
    });
    library.add(def);
    host(2, {rt::instance("it", std::string(symbol), 1, 1)});
    start("Host");
    root().stop();
  }
  rt::Clip& it() { return *root().child("it"); }
  // Ticks until the clip stops or the host plays; returns how many ticks that took.
  int untilStopped(int max = 2000) {
    int n = 0;
    while (n < max && it().playing() && !root().playing()) {
      stage->tick();
      ++n;
    }
    return n;
  }
};

// --- the walkthrough

TEST(Walkthrough, NineteenStopsEachLeftByItsNextButtonAndAClickOnArrivalFromEach) {
  Alone g(kWalk, {kAnalysis, game::kExaminationSymbol});
  rt::Clip& walk = g.it();
  EXPECT_EQ(g.trace.count("sound create ch2SceneCrimeCadreFred2_461 clic32 /tarnelle/audio/click.mp3"), 1u);
  std::vector<int> stops = {walk.frame()};
  // Five taps on the first button, each a frame on.
  for (int f = 2; f <= 6; ++f) {
    ASSERT_TRUE(g.stage->tap("btSCnext1")) << f;
    EXPECT_EQ(walk.frame(), f);
    EXPECT_FALSE(walk.playing());
    stops.push_back(walk.frame());
  }
  EXPECT_EQ(g.stage->findShown("btSCnext1"), nullptr);
  ASSERT_TRUE(g.stage->tap("btSCnext1playx2b"));
  EXPECT_EQ(walk.frame(), 7);
  EXPECT_TRUE(walk.playing());
  EXPECT_EQ(g.untilStopped(), 143);  // frames 8 to 150 without input
  stops.push_back(walk.frame());

  const std::pair<const char*, int> later[] = {
      {"btSCnext1b", 150},   {"btSCnext1bs", 175},  {"btSCnext1bs1", 200},  {"btSCnext1bs2", 225},
      {"btSCnext1bs3", 250}, {"btSCnext1bs4", 275}, {"btSCnext1bs5", 300},  {"btSCnext1bs6", 325},
      {"btSCnext1bs7", 350}, {"btSCnext1bs8", 375}, {"btSCnext1bs9", 400},  {"btSCnext1bs10", 425},
      {"btSCnext1bs11", 450}};
  for (auto [button, frame] : later) {
    SCOPED_TRACE(button);
    ASSERT_EQ(walk.frame(), frame);
    ASSERT_FALSE(walk.playing());
    std::size_t mark = g.trace.mark();
    ASSERT_TRUE(g.stage->tap(button));
    EXPECT_TRUE(walk.playing());
    if (frame == 150) {
      EXPECT_EQ(walk.frame(), 151);  // the next frame at once, which plays on
    } else {
      EXPECT_EQ(walk.frame(), frame);  // played on: the click waits for the next frame
      EXPECT_TRUE(framesWithPlay(g.trace, kWalk, "clic32", mark).empty());
      g.stage->tick();
      EXPECT_EQ(walk.frame(), frame + 1);
    }
    if (frame == 450) break;
    EXPECT_EQ(g.untilStopped(), 24);
    stops.push_back(walk.frame());
  }
  // From 451 the closing run to 906, which plays the holder on once and does not stop.
  EXPECT_FALSE(g.root().playing());
  int run = 0;
  while (!g.root().playing() && run < 1000) {
    g.stage->tick();
    ++run;
  }
  EXPECT_EQ(run, 455);
  EXPECT_EQ(walk.frame(), 906);
  EXPECT_TRUE(walk.playing());

  EXPECT_EQ(stops, (std::vector<int>{1, 2, 3, 4, 5, 6, 150, 175, 200, 225, 250, 275, 300, 325, 350, 375, 400, 425,
                                     450}));
  EXPECT_EQ(framesWithPlay(g.trace, kWalk, "clic32"),
            (std::vector<int>{2, 3, 4, 5, 6, 7, 151, 176, 201, 226, 251, 276, 301, 326, 351, 376, 401, 426, 451}));
  // Every one of its frames ran its script, once each, in order.
  std::vector<int> all(906);
  for (int f = 1; f <= 906; ++f) all[f - 1] = f;
  EXPECT_EQ(framesEntered(g.trace, kWalk), all);
  EXPECT_TRUE(g.trace.starting("sound stop").empty());
}

TEST(Walkthrough, ItsStopsAndButtonsAreOneTableAndEveryButtonStandsWhereItsStopIs) {
  const rt::SymbolDef& def = *game::library().find(kWalk);
  for (const game::WalkthroughStop& s : game::walkthroughStops()) {
    std::vector<std::string> shown;
    for (const rt::Placement& p : def.children)
      if (p.kind == rt::Kind::Button && p.first <= s.frame && s.frame <= p.last) shown.push_back(p.name);
    ASSERT_EQ(shown.size(), 1u) << "frame " << s.frame;
    if (!s.button.empty()) {
      EXPECT_EQ(shown[0], s.button);
    }
  }
  // Frames that play through hold no button.
  for (const rt::Placement& p : def.children) {
    if (p.kind != rt::Kind::Button) continue;
    for (int f = p.first; f <= p.last; ++f) {
      EXPECT_TRUE(std::any_of(game::walkthroughStops().begin(), game::walkthroughStops().end(),
                              [&](const auto& s) { return s.frame == f; }))
          << p.name << " on frame " << f;
    }
  }
}

// --- the analysis and the timer

TEST(Analysis, LightningOnceTwoWaitsEachEndedByItsTimerAndAPlayOnAt470) {
  Alone g(kAnalysis);
  std::map<int, int> ticksOn;
  int ticks = 0;
  while (!g.root().playing() && ticks < 2000) {
    g.stage->tick();
    ++ticks;
    ++ticksOn[g.it().frame()];
  }
  EXPECT_EQ(g.it().frame(), 470);
  EXPECT_EQ(g.trace.count("enter ch2SceneCrimeAnalyse1_445 470"), 1u);
  // Each wait lasts until its timer reaches its frame 110: the frame it was made on and 109 more.
  EXPECT_EQ(ticksOn[200], 110);
  EXPECT_EQ(ticksOn[248], 110);
  EXPECT_EQ(ticksOn[199], 1);
  EXPECT_EQ(ticks, 469 + 2 * 109);
  EXPECT_EQ(g.trace.count("sound create ch2SceneCrimeAnalyse1_445 eclair11 /tarnelle/audio/mini/eclair.mp3"), 1u);
  EXPECT_EQ(framesWithPlay(g.trace, kAnalysis, "eclair11"), (std::vector<int>{91}));
  EXPECT_EQ(g.trace.count("enter ch2SCminuteur3_558 110"), 2u);
  EXPECT_TRUE(g.trace.starting("sound stop").empty());
}

TEST(Analysis, WithoutItsTimersAWaitHoldsUntilSomethingPlaysItOn) {
  Alone g(kAnalysis, {kTimer});
  g.ticks(1000);
  EXPECT_EQ(g.it().frame(), 200);
  g.it().play();
  g.ticks(1000);
  EXPECT_EQ(g.it().frame(), 248);
  EXPECT_FALSE(g.root().playing());
}

TEST(Timer, PlaysAStoppedParentOnAtEachPassOfItsFrame110AndLeavesAPlayingOneAlone) {
  harness::Game g;
  g.host(400, {rt::instance("timer", std::string(kTimer), 1, 400)});
  g.start("Host");
  g.root().stop();
  g.ticks(108);
  EXPECT_FALSE(g.root().playing());
  g.ticks(1);  // the timer on its frame 110
  EXPECT_TRUE(g.root().playing());
  EXPECT_EQ(g.root().frame(), 1);
  g.stage->tick();
  EXPECT_EQ(g.root().frame(), 2);
  g.root().stop();
  g.ticks(108);  // wrapped to its frame 1, it passes 110 again
  EXPECT_FALSE(g.root().playing());
  g.ticks(1);
  EXPECT_TRUE(g.root().playing());
  // With the parent playing it changes nothing: the parent moves one frame a tick.
  const int from = g.root().frame();
  g.ticks(250);
  EXPECT_EQ(g.root().frame(), from + 250);
  EXPECT_EQ(g.trace.count("enter ch2SCminuteur3_558 110"), 4u);
}

// --- the holder and where everything stands

TEST(CrimeScene, TheHolderWaitsOnCrime20AndPlaysTheGameTimelineOnWhenAChildPlaysItOn) {
  harness::StartedGame g;
  g.root().gotoAndStop(20, "crime");
  rt::Clip* holder = g.find(kHolder);
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->parent(), &g.root());
  EXPECT_FALSE(holder->playing());
  g.ticks(50);
  EXPECT_EQ(g.root().frame(), 20);
  rt::Clip* walk = g.find(kWalk);
  ASSERT_NE(walk, nullptr);
  EXPECT_EQ(walk->parent(), holder);
  walk->gotoAndPlay(906);  // its hand-back
  g.stage->tick();
  EXPECT_EQ(holder->frame(), 2);
  EXPECT_EQ(g.root().frame(), 20);
  g.stage->tick();
  EXPECT_EQ(g.root().scene(), "crime");
  EXPECT_EQ(g.root().frame(), 21);
  EXPECT_EQ(g.find(kHolder), nullptr);
  EXPECT_EQ(g.find(kWalk), nullptr);
}

TEST(CrimeScene, EachClipStandsOnlyOnTheFrameThatWaitsForIt) {
  struct Row {
    std::string_view parent;
    std::string_view child;
    std::vector<int> frames;
  };
  const rt::SymbolDef& timeline = *game::library().find(game::kGameTimelineSymbol);
  const Row rows[] = {
      {game::kGameTimelineSymbol, kHolder, {timeline.absolute("crime", 20)}},
      {kHolder, kWalk, {1}},
      {kWalk, kAnalysis, {150}},
      {kWalk, game::kExaminationSymbol, {450}},
      {kAnalysis, kTimer, {200, 248}},
      {kHolder, "Symbole240_444", {1, 2}},
      {kWalk, "ch2SCallege_462", {}},  // over all its frames
      {game::kExaminationSymbol, "ch2SCallege_462", {}},
  };
  for (const Row& r : rows) {
    const rt::SymbolDef& def = *game::library().find(r.parent);
    std::vector<int> frames;
    for (const rt::Placement& p : def.children)
      if (p.symbol == r.child)
        for (int f = p.first; f <= p.last; ++f) frames.push_back(f);
    std::vector<int> expected = r.frames;
    if (expected.empty())
      for (int f = 1; f <= def.totalFrames(); ++f) expected.push_back(f);
    EXPECT_EQ(frames, expected) << r.parent << " places " << r.child;
  }
  // The three pictures have the names the scene's clips know them by.
  for (auto [parent, name] : {std::pair{kHolder, "paysLaura1"}, {kWalk, "payslaura10"},
                              {game::kExaminationSymbol, "paysLaura11"}}) {
    const rt::SymbolDef& def = *game::library().find(parent);
    EXPECT_EQ(def.children.front().name, name) << parent;
  }
}

TEST(CrimeScene, ComingBackToTheBodyStartsTheWalkthroughOver) {
  harness::StartedGame g;
  g.root().gotoAndStop(20, "crime");
  ASSERT_TRUE(g.stage->tap("btSCnext1"));
  ASSERT_TRUE(g.stage->tap("btSCnext1"));
  EXPECT_EQ(g.find(kWalk)->frame(), 3);
  g.root().gotoAndStop(19, "crime");
  EXPECT_EQ(g.find(kWalk), nullptr);
  ASSERT_TRUE(g.stage->tap("btversCorps1"));
  ASSERT_NE(g.find(kWalk), nullptr);
  EXPECT_EQ(g.find(kWalk)->frame(), 1);
  EXPECT_FALSE(g.find(kWalk)->playing());
  EXPECT_EQ(g.trace.count("sound create ch2SceneCrimeCadreFred2_461 clic32 /tarnelle/audio/click.mp3"), 2u);
}

// --- the whole scene, as the headless program plays it

TEST(CrimeScene, AScriptLeadsThroughTheSceneExaminesEveryClueAndReachesTheBankAfterIt) {
  harness::StartedGame g;
  g.runScriptFile("crime_scene.txt");
  EXPECT_EQ(g.root().scene(), "crime");
  EXPECT_EQ(g.root().frame(), 21);

  // From the body the game timeline goes nowhere but on to 21, and nothing stops a sound.
  const auto frames = g.trace.starting("frame crime ");
  auto body = std::find(frames.begin(), frames.end(), "frame crime 20");
  ASSERT_NE(body, frames.end());
  EXPECT_EQ(std::vector<std::string>(body, frames.end()), (std::vector<std::string>{"frame crime 20", "frame crime 21"}));
  std::size_t scene = 0;  // from the crime scene's first frame, after the place's own sounds
  for (std::size_t i = 0; i < g.trace.lines.size(); ++i)
    if (g.trace.lines[i] == "enter chSceneCrime1_443 1") scene = i;
  ASSERT_GT(scene, 0u);
  for (std::size_t i = scene; i < g.trace.lines.size() && g.trace.lines[i] != "frame crime 21"; ++i)
    EXPECT_EQ(g.trace.lines[i].rfind("sound stop", 0), std::string::npos) << g.trace.lines[i];

  // The walkthrough ran to its end once; the analysis and every view with its done frame.
  EXPECT_EQ(g.trace.count("enter ch2SceneCrimeCadreFred2_461 906"), 1u);
  EXPECT_EQ(g.trace.count("enter chSceneCrime1_443 2"), 1u);
  EXPECT_EQ(g.trace.count("enter ch2SceneCrimeAnalyse1_445 470"), 1u);
  for (int f : {26, 30, 31, 40, 41, 50, 51, 60, 61, 70, 71})
    EXPECT_EQ(g.trace.count("enter ch2SceneCrimeCadreFred3_501 " + std::to_string(f)), 1u) << f;
  for (const char* clue : {"ch2SCclipmainActive_519 2", "cch2SCclipCheveuxActive_531 2", "c2SCcheveuxE_543 16",
                           "cch2SCcheveuxC_539 17", "ch2SCherbeOrteils_559 35"})
    EXPECT_EQ(g.trace.count(std::string("enter ") + clue), 1u) << clue;
  // The slider's value past its far end and past its foot, at 118 for the move back, the move
  // aside and the release away, then where the press on the bar put the handle, which the tap
  // on the handle shows again before it sends the menu to the view's done frame.
  const std::string at118 = "text VerticalSlider stat 118", at160 = "text VerticalSlider stat 160";
  EXPECT_EQ(g.trace.starting("text "), (std::vector<std::string>{"text VerticalSlider stat 199",
                                                                 "text VerticalSlider stat 0", at118, at118, at118,
                                                                 at160, at160}));
  EXPECT_TRUE(g.trace.has("at handle 220 310 60 16"));
  EXPECT_TRUE(g.trace.has("at handle 220 192 60 16"));  // x never moved
  auto lastText = std::find(g.trace.lines.rbegin(), g.trace.lines.rend(), at160);
  ASSERT_NE(lastText, g.trace.lines.rend());
  EXPECT_EQ(*(lastText - 1), "enter ch2SceneCrimeCadreFred3_501 51");
  // A leaf moved aside and the follower's magnifier under the pointer.
  EXPECT_TRUE(g.trace.has("at ch2CSfeuille1 170 100 56 26"));
  EXPECT_TRUE(g.trace.has("at ch2CSfeuille1 190 320 56 26"));
  EXPECT_TRUE(g.trace.has("at SCloupe2 300 200 60 60"));
}

}  // namespace
