// The conversations that go their own way after a merge of the template: Emma's lab, the fist
// fight with Nicolas and the last conversation, which ends the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/conversations/conversation_clip.h"
#include "game/shared/game_actions.h"
#include "tests/conversation_harness.h"

namespace {

using conversation_test::Hosted;
using conversation_test::memberLines;
using Lines = std::vector<std::string>;

constexpr const char* kLab = "CopiedeDialogueEmmaAuManoir22_1030";
constexpr const char* kFight = "Copiedech3DialogueNicolTotal1_1172";
constexpr const char* kLast = "CopiedeDialogueEmmaAuManoir3_1079";

// A stop, what it must offer, and the button tapped there.
struct Stop {
  int frame;
  std::vector<std::string> live;
  std::string tap;
};

// The member's own trace lines, and every stop-all.
// Taps through the stops in order, checking what each offers and the screen.
void tapThrough(Hosted& g, rt::Clip& c, const std::vector<Stop>& stops) {
  for (const Stop& s : stops) {
    ASSERT_TRUE(g.untilStopped(c, s.frame, 1500)) << "stops at " << s.frame << ", is on " << c.frame();
    EXPECT_EQ(Hosted::liveButtons(c), s.live) << "at " << s.frame;
    testing_support::expectNoScreenProblems(*g.stage);
    ASSERT_TRUE(g.stage->tap(s.tap)) << s.tap;
  }
}

// The template's stops up to its first merge on the D line, by the second question.
std::vector<Stop> toTheFirstMerge() {
  return {{15, {"btJackie1"}, "btJackie1"},
          {45, {"btDialogueDaniel1", "btDialogueDaniel2", "btDialogueDaniel3"}, "btDialogueDaniel2"},
          {75, {"btJackiez3"}, "btJackiez3"}};
}

// A loop of the receiving clip's own, so that a test can tell a stop of a channel from a
// stop-all.
struct HostLoop {
  game::SoundCue cue;
  explicit HostLoop(Hosted& g) : cue(g.inner(), "hostLoop") {
    cue.create("/tarnelle/audio/sceneNuit.mp3");
    cue.play(game::kLoopForever);
  }
  rt::PlaybackId channel() const { return cue.channel(); }
};

// --- the lab

std::vector<Stop> labStops() {
  std::vector<Stop> s = toTheFirstMerge();
  s.insert(s.end(), {{120, {"btEmmaLunettes1"}, "btEmmaLunettes1"}});
  return s;
}

std::vector<Stop> labStopsAfterTheGlasses() {
  return {{136, {"btEmmaLunettes2"}, "btEmmaLunettes2"},
          {210, {"btEmmaLunettes4"}, "btEmmaLunettes4"},
          {225, {"btEmmaLunettes12"}, "btEmmaLunettes12"},
          {340, {"btEmmanext1", "btEmmanext1e", "btEmmanext1f"}, "btEmmanext1e"},
          {355, {"btmainsEma"}, "btmainsEma"},
          {465, {"btEmmaLunettes11"}, "btEmmaLunettes11"}};
}

TEST(TheLab, ItsPathItsTwoWaitsItsAmbienceSwapAndItsBells) {
  Hosted g(kLab);
  const HostLoop loop(g);
  const rt::PlaybackId host = loop.channel();
  rt::Clip* lab = g.find(kLab);
  ASSERT_NE(lab, nullptr);
  tapThrough(g, *lab, labStops());

  // The first wait clicks on arrival and holds while the glasses are shown, with nothing to tap.
  ASSERT_TRUE(g.untilStopped(*lab, 121, 10));
  EXPECT_TRUE(Hosted::liveButtons(*lab).empty());
  ASSERT_NE(g.find("LunetttesAni_1037"), nullptr) << "the glasses stand on the wait";
  g.ticks(100);
  EXPECT_EQ(lab->frame(), 121);
  EXPECT_FALSE(lab->playing());
  tapThrough(g, *lab, labStopsAfterTheGlasses());

  // The second wait holds, without a click, until the analyses play the lab on.
  ASSERT_TRUE(g.untilStopped(*lab, 601, 200));
  EXPECT_TRUE(Hosted::liveButtons(*lab).empty());
  ASSERT_NE(g.find("ManoirEnsembleAnalyses_1053"), nullptr);
  // The room loop gave way to the crime's by its channel: the receiver's loop still sounds.
  EXPECT_TRUE(g.order.sounding(host));
  EXPECT_TRUE(g.order.sounding(lab->behaviour<game::ConversationClip>()->cue("sceneCrime101").channel()));
  EXPECT_FALSE(g.order.sounding(lab->behaviour<game::ConversationClip>()->cue("sceneChambre101a").channel()));
  g.ticks(700);
  EXPECT_EQ(lab->frame(), 601);
  for (int i = 0; i < 200 && !g.inner().playing(); ++i) g.stage->tick();
  EXPECT_TRUE(g.inner().playing()) << "the lab's end plays its receiver on";
  g.stage->tick();
  EXPECT_EQ(g.inner().frame(), 62);
  EXPECT_EQ(g.find(kLab), nullptr);

  const std::string L = std::string("enter ") + kLab + " ", S = std::string("sound ");
  auto sound = [&](const std::string& what, const std::string& cue, const std::string& rest) {
    return S + what + " " + kLab + " " + cue + rest;
  };
  const std::string click = sound("play", "clic125", " loops=1");
  const Lines expected = {
      L + "1", sound("create", "clic125", " /tarnelle/audio/click.mp3"),
      sound("create", "sceneChambre101a", " /tarnelle/audio/sceneChambre.mp3"),
      sound("play", "sceneChambre101a", " loops=9999"),
      L + "15", L + "16", click, L + "45", L + "61", click, L + "75", L + "91", click, L + "120", L + "121", click,
      L + "136", L + "137", sound("create", "lunettes101", " /tarnelle/audio/mini/lunettes.mp3"),
      sound("play", "lunettes101", " loops=1"), click,
      L + "210", L + "211", click, L + "225", L + "226", click,
      L + "247", sound("stop", "sceneChambre101a", ""),
      sound("create", "sceneCrime101", " /tarnelle/audio/sceneCrime.mp3"), sound("play", "sceneCrime101", " loops=9999"),
      L + "311", click, L + "340", L + "341", click, L + "355", L + "356", click,
      // The three bells, with no tap between them.
      L + "416", sound("create", "cloche101", " /tarnelle/audio/mini/cloche.mp3"), sound("play", "cloche101", " loops=1"),
      L + "430", sound("play", "cloche101", " loops=1"), L + "445", sound("play", "cloche101", " loops=1"),
      L + "465", L + "466", click, L + "601",
      // The analyses' own end stops everything; the lab itself never does.
      "sound stopall", L + "602", sound("stop", "sceneCrime101", "")};
  EXPECT_EQ(memberLines(g.trace, kLab), expected);
}

TEST(TheLab, TheGlassesButtonPlaysOnAndEachOfTheThreeAnswersLeadsToOneFrame) {
  {
    Hosted g(kLab);
    rt::Clip* lab = g.find(kLab);
    lab->gotoAndStop(136);
    ASSERT_TRUE(g.stage->tap("btEmmaLunettes2"));
    EXPECT_TRUE(lab->playing()) << "not left stopped on 136";
    g.stage->tick();
    EXPECT_EQ(lab->frame(), 137);
  }
  for (const char* answer : {"btEmmanext1", "btEmmanext1e", "btEmmanext1f"}) {
    SCOPED_TRACE(answer);
    Hosted g(kLab);
    rt::Clip* lab = g.find(kLab);
    lab->gotoAndStop(340);
    const std::size_t mark = g.trace.mark();
    ASSERT_TRUE(g.stage->tap(answer));
    EXPECT_EQ(memberLines(g.trace, kLab, mark),
              (Lines{std::string("enter ") + kLab + " 341", std::string("sound play ") + kLab + " clic125 loops=1"}));
  }
}

// --- the fist fight

TEST(TheFistFight, NoStopAfterTheMergeUntilTheFirstFist) {
  Hosted g(kFight);
  rt::Clip* fight = g.find(kFight);
  tapThrough(g, *fight, toTheFirstMerge());
  ASSERT_TRUE(g.untilStopped(*fight, 145, 100));
  for (const std::string& l : memberLines(g.trace, kFight))
    EXPECT_NE(l, std::string("enter ") + kFight + " 120") << "no stop at 120";
  EXPECT_EQ(Hosted::liveButtons(*fight), (std::vector<std::string>{"poings1"}));
}

TEST(TheFistFight, EightFistsAndAnAnswerFourteenPunchesAndOneHandBackInSilence) {
  Hosted g(kFight);
  const HostLoop loop(g);
  const rt::PlaybackId host = loop.channel();
  rt::Clip* fight = g.find(kFight);
  tapThrough(g, *fight, toTheFirstMerge());
  const std::string F = std::string("enter ") + kFight + " ", punch = std::string("sound play ") + kFight + " poing101 loops=1";
  // Each stop, the one control it offers, and what the tap sets off at once.
  struct Case {
    int stop;
    const char* control;
    Lines atOnce;
  };
  const Case cases[] = {
      {145, "poings1", {F + "146", std::string("sound create ") + kFight + " poing101 /tarnelle/audio/mini/punch.mp3", punch}},
      {170, "poings2", {F + "171", punch}},
      {195, "poings3", {F + "196", punch}},
      {220, "poings4", {F + "221", punch}},
      {245, "btJackiezz23", {F + "246", std::string("sound play ") + kFight + " clic122 loops=1"}},
      {295, "poings10", {F + "296", punch}},
      {320, "poings11", {F + "321", punch}},
      {384, "poings15", {F + "385", punch}},
      {409, "poings16", {F + "410", punch}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    ASSERT_TRUE(g.untilStopped(*fight, c.stop, 100));
    EXPECT_EQ(Hosted::liveButtons(*fight), (std::vector<std::string>{c.control}));
    testing_support::expectNoScreenProblems(*g.stage);
    EXPECT_EQ(g.inner().frame(), 61) << "the receiver waits";
    const std::size_t mark = g.trace.mark();
    ASSERT_TRUE(g.stage->tap(c.control));
    EXPECT_EQ(memberLines(g.trace, kFight, mark), c.atOnce);
  }
  // On to 434, which silences everything, the receiver's loop with it; then the hand-back.
  for (int i = 0; i < 40 && fight->frame() < 434; ++i) g.stage->tick();
  EXPECT_EQ(fight->frame(), 434);
  EXPECT_FALSE(g.order.sounding(host));
  EXPECT_TRUE(g.order.sounding().empty());
  for (int i = 0; i < 200 && !g.inner().playing(); ++i) g.stage->tick();
  EXPECT_EQ(fight->frame(), 555);
  g.ticks(5);
  EXPECT_EQ(g.inner().frame(), 62) << "played on once, to its stop";
  EXPECT_EQ(g.find(kFight), nullptr);

  const Lines all = memberLines(g.trace, kFight);
  EXPECT_EQ(std::count(all.begin(), all.end(), punch), 14);
  // The runs after the answer and after the fourth fist land three punches each, untapped.
  for (const char* frame : {"256", "275", "285", "345", "364", "374"}) {
    auto at = std::find(all.begin(), all.end(), F + frame);
    ASSERT_NE(at, all.end()) << frame;
    EXPECT_EQ(*(at + 1), punch) << frame;
  }
  // The stop-all comes before the end, and nothing after it sounds.
  const auto stopAll = std::find(all.begin(), all.end(), "sound stopall");
  ASSERT_NE(stopAll, all.end());
  EXPECT_EQ(Lines(stopAll - 1, all.end()), (Lines{F + "434", "sound stopall", F + "555"}));
}

// --- the last conversation, on the game timeline's last stop

struct AtTheEnd : harness::StartedGame {
  rt::Clip* last = nullptr;
  AtTheEnd() {
    loadWithBank("chercherTom", 40);
    last = find(kLast);
  }
  // Taps through a pass of the questions up to the second branching.
  void toTheEnding() {
    for (const char* b : {"btJackie1", "btDialogueDaniel1", "btJackiez2", "btJackieR1"}) {
      ASSERT_TRUE(await(b, 400)) << b;
      ASSERT_TRUE(stage->tap(b)) << b;
    }
    ASSERT_TRUE(await("googlestore", 400));
    ASSERT_EQ(last->frame(), 150);
  }
};

const std::vector<std::string> kEnding = {"btJackieU1", "btJackieU2", "btJackieU3",
                                          "accueilaccueiluu2", "QUITTER2", "googlestore"};

TEST(TheLastConversation, TheEndingIsOfferedBesideTheAnswersOfTheSecondBranching) {
  AtTheEnd g;
  ASSERT_NE(g.last, nullptr);
  g.toTheEnding();
  EXPECT_EQ(Hosted::liveButtons(*g.last), kEnding);
  testing_support::expectNoScreenProblems(*g.stage);
  EXPECT_EQ(g.root().scene(), "chercherTom");
  EXPECT_EQ(g.root().frame(), 40);
}

using Pages = harness::WebPagesSet;

TEST(TheLastConversation, HomeQuitAndTheStorePage) {
  const Pages pages;
  {
    SCOPED_TRACE("home");
    AtTheEnd g;
    g.toTheEnding();
    const std::size_t mark = g.trace.mark();
    ASSERT_TRUE(g.stage->tap("accueilaccueiluu2"));
    g.ticks(1);
    const Lines after = g.trace.after(mark);
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.front(), "sound stopall") << "every sound first, no click";
    EXPECT_TRUE(g.trace.has("frame intro 1"));
    EXPECT_EQ(g.root().scene(), "intro");
    EXPECT_EQ(g.root().frame(), 2) << "on to the title";
    EXPECT_EQ(g.find(kLast), nullptr);
    for (const std::string& l : after) EXPECT_EQ(l.find("clic125a"), std::string::npos) << l;
  }
  {
    SCOPED_TRACE("quit");
    AtTheEnd g;
    g.toTheEnding();
    const std::size_t mark = g.trace.mark();
    ASSERT_TRUE(g.stage->tap("QUITTER2"));
    EXPECT_EQ(g.trace.after(mark), (Lines{"quit"})) << "nothing saved, nothing played";
    EXPECT_TRUE(g.system.quitRequested());
  }
  {
    SCOPED_TRACE("store page");
    AtTheEnd g;
    g.toTheEnding();
    const std::size_t mark = g.trace.mark();
    ASSERT_TRUE(g.stage->tap("googlestore"));
    EXPECT_EQ(g.trace.after(mark), (Lines{"open https://example.org/store"}));
    EXPECT_EQ(g.system.opened(), (std::vector<std::string>{"https://example.org/store"}));
    g.ticks(50);
    EXPECT_EQ(g.last->frame(), 150);
    EXPECT_FALSE(g.last->playing());
    EXPECT_EQ(Hosted::liveButtons(*g.last), kEnding) << "every control still live";
    ASSERT_TRUE(g.stage->tap("btJackieU3"));
    g.ticks(1);
    EXPECT_EQ(g.last->frame(), 182);
  }
}

TEST(TheLastConversation, BackToTheQuestionsFromEveryEndAndNeverOnByItself) {
  AtTheEnd g;
  g.toTheEnding();
  // From each end of the last runs: both ways are offered; back leads to the questions.
  const std::pair<const char*, int> ends[] = {{"btJackieU1", 165}, {"btJackieU2", 180}, {"btJackieU3", 195}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(ends[i].second);
    ASSERT_TRUE(g.stage->tap(ends[i].first));
    const std::string back = "btPrecedentDialogue" + std::to_string(i + 1);
    ASSERT_TRUE(g.await(back, 100));
    EXPECT_EQ(g.last->frame(), ends[i].second);
    EXPECT_EQ(Hosted::liveButtons(*g.last),
              (std::vector<std::string>{back, std::vector<std::string>{"btJackiew1", "btJackiew2", "btJackiew4"}[i]}));
    ASSERT_TRUE(g.stage->tap(back));
    ASSERT_TRUE(g.await("btDialogueDaniel1", 100));
    EXPECT_EQ(g.last->frame(), 45);
    const char* merges[] = {"btJackiez2", "btJackiez3", "btJackiez4"};
    const char* questions[] = {"btDialogueDaniel1", "btDialogueDaniel2", "btDialogueDaniel3"};
    for (const char* b : {questions[i], merges[i], "btJackieR2"}) {
      ASSERT_TRUE(g.await(b, 100)) << b;
      ASSERT_TRUE(g.stage->tap(b));
    }
    ASSERT_TRUE(g.await("googlestore", 100)) << "the ending again on every pass";
  }
  // On past the second merge to the closing stop, which offers only the way back.
  ASSERT_TRUE(g.stage->tap("btJackieU1"));
  ASSERT_TRUE(g.await("btJackiew1", 100));
  ASSERT_TRUE(g.stage->tap("btJackiew1"));
  ASSERT_TRUE(g.await("btPrecedentDialogue2s", 100));
  EXPECT_EQ(g.last->frame(), 211);
  EXPECT_EQ(Hosted::liveButtons(*g.last), (std::vector<std::string>{"btPrecedentDialogue2s"}));
  testing_support::expectNoScreenProblems(*g.stage);
  // It waits there for good: nothing hands back, nothing wraps to its frame 1.
  g.ticks(2000);
  EXPECT_EQ(g.last->frame(), 211);
  EXPECT_EQ(g.root().frame(), 40);
  EXPECT_FALSE(g.root().playing());
  EXPECT_EQ(g.trace.count(std::string("enter ") + kLast + " 1"), 1u);
  ASSERT_TRUE(g.stage->tap("btPrecedentDialogue2s"));
  ASSERT_TRUE(g.await("btDialogueDaniel1", 100));
  EXPECT_EQ(g.last->frame(), 45);
  EXPECT_EQ(g.trace.starting(std::string("sound create ") + kLast).size(), 1u) << "its click made once";
}

// Every stop holds however long: the game goes on only by the player's taps.
TEST(TheLastConversation, EachStopHoldsUntilATap) {
  AtTheEnd g;
  ASSERT_NE(g.last, nullptr);
  int stops = 0;
  for (int i = 0; i < 3000 && g.last->frame() != 211; ++i) {
    if (g.last->playing()) {
      g.stage->tick();
      continue;
    }
    const int at = g.last->frame();
    g.ticks(300);
    EXPECT_EQ(g.last->frame(), at);
    EXPECT_FALSE(g.root().playing());
    std::vector<std::string> live = Hosted::liveButtons(*g.last);
    ASSERT_FALSE(live.empty()) << "stopped at " << at << " with nothing to tap";
    // The way on: the last button of the answers' row, never an ending control.
    std::string on;
    for (const std::string& b : live)
      if (b.rfind("btJackie", 0) == 0 || b.rfind("btDialogue", 0) == 0) on = b;
    ASSERT_FALSE(on.empty()) << at;
    ASSERT_TRUE(g.stage->tap(on));
    ++stops;
  }
  EXPECT_EQ(g.last->frame(), 211);
  EXPECT_EQ(stops, 6);
  EXPECT_EQ(g.root().frame(), 40);
}

}  // namespace
