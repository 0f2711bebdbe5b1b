// The bread popup's open/close shape and the five fanfare inserts, each on a small host.
#include <gtest/gtest.h>

#include "game/scenery/popup_and_fanfares.h"
#include "tests/title_harness.h"

namespace {

using title_test::Game;

// A host that shows one clip on its frame 1 and stops on frame 1; its frame 2 (where
// a hand-back lands) and everything it sees are traced.
void addHost(Game& g, const std::string& symbol) {
  // The kid stands on frame 1 alone, so the host's move to frame 2 removes it.
  rt::SymbolDef host = rt::clipSymbol("Host", 3, {rt::instance("kid", symbol, 1, 1)});
  g.library.add(host);
  g.behaviours.add("Host", [](rt::Clip& c) {
    c.addFrameScript(1, [&c] { c.stop(); });
    // Holds the host where a hand-back put it, so a test can still read frame 2 many ticks later.
    c.addFrameScript(2, [&c] { c.stop(); });
    return std::make_unique<rt::Behaviour>(c);
  });
}

// What one insert is expected to do; startedByHost and a restFrame of 0 each choose another branch
// in the test below.
struct FanfareCase {
  const char* symbol;
  const char* cue;
  int fanfareFrame;   // frame of the kid on which the trumpet is created and played
  int restFrame;      // where it rests after running long enough (0: handed back, removed)
  bool startedByHost; // only sounds once its parent sends it to frame 2
};

// The fourth insert rests on frame 1 because it goes back there to wait for its next start.
const FanfareCase kFanfares[] = {
    {"pain_233", "Trompettexx", 1, 111, false},
    {"Symbole69_98", "trompette1", 8, 111, false},
    {"clippainaze_283", "trompette555", 1, 86, false},
    {"CopiedeSymbole243_131", "agendaTrompette", 2, 1, true},
    {"LunetttesAni_1037", "Trompette125", 17, 0, false},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FanfareCase; without it a failure would print the row as raw bytes.
void PrintTo(const FanfareCase& c, std::ostream* os) { *os << c.symbol; }

// Empty, but TEST_P needs a class that carries the parameter type.
class Fanfare : public ::testing::TestWithParam<FanfareCase> {};

// Runs an insert until its trumpet is created, checks when that was, then runs on to see that it
// sounds no second time and ends where its row says.
TEST_P(Fanfare, SoundsOnceOnItsFrameAndEndsAsItsRowSays) {
  const FanfareCase& c = GetParam();
  Game g;
  addHost(g, c.symbol);
  g.start("Host");
  rt::Clip* kid = g.root().child("kid");
  ASSERT_NE(kid, nullptr);
  const std::string create = std::string("sound create ") + c.symbol + " " + c.cue + " /tarnelle/audio/mini/Trompette.mp3";
  // Only the start of the line, matched as a prefix: what follows differs from one playback to the
  // next.
  const std::string play = std::string("sound play ") + c.symbol + " " + c.cue + " loops=1";

  if (c.startedByHost) {
    g.ticks(200);
    EXPECT_EQ(kid->frame(), 1) << "it waits on frame 1";
    EXPECT_TRUE(g.trace.starting("sound").empty()) << "no sound before it is started";
    kid->gotoAndPlay(2);
  }
  // The tick on which the trumpet sounds is the fanfare frame's: frame 1 at creation.
  std::uint64_t soundedAt = 0;
  // Runs no tick if the trumpet has sounded already, as on frame 1 at creation. The limit of 300
  // ends the loop if it never sounds, and the count below then fails.
  for (int i = 0; i < 300 && !g.trace.has(create); ++i) g.stage->tick();
  ASSERT_EQ(g.trace.count(create), 1u);
  // lines and full run in parallel; full has the tick in front, after one letter. stoull stops at
  // the first character that is not a digit.
  for (std::size_t i = 0; i < g.trace.lines.size(); ++i)
    if (g.trace.lines[i] == create) soundedAt = std::stoull(g.trace.full[i].substr(1));
  if (!c.startedByHost) {
    // Frame 1 is there at tick 0, so frame n comes at tick n - 1: frame 8 at tick 7, frame 17 at
    // tick 16.
    EXPECT_EQ(soundedAt, static_cast<std::uint64_t>(c.fanfareFrame - 1));
  } else {
    // The 200 ticks of waiting came first, so the tick number says nothing here and the frame is
    // checked instead.
    EXPECT_EQ(kid->frame(), c.fanfareFrame);
  }
  EXPECT_EQ(g.trace.starting(play).size(), 1u);
  EXPECT_TRUE(g.trace.containing("sound stop").empty()) << "nothing stops the fanfare";

  // Longer than any run in the table, whose last rest frame is 111, so an insert that looped would
  // sound again.
  g.ticks(300);
  EXPECT_EQ(g.trace.count(create), 1u) << "one fanfare per run";
  if (c.restFrame) {
    // Compared before kid is used again: had the insert been removed, the old pointer could not be
    // followed.
    ASSERT_EQ(g.root().child("kid"), kid);
    EXPECT_EQ(kid->frame(), c.restFrame);
    EXPECT_FALSE(kid->playing());
    EXPECT_EQ(g.root().frame(), 1) << "it hands nothing back";
  } else {
    EXPECT_EQ(g.root().frame(), 2) << "its parent played on";
    EXPECT_EQ(g.root().child("kid"), nullptr) << "and it went with the frame it stood on";
  }
}

// The symbols serve as test names, so each must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Members, Fanfare, ::testing::ValuesIn(kFanfares),
                         [](const auto& info) { return std::string(info.param.symbol); });

TEST(FanfareEdge, TheGlassesHandBack95FramesAfterTheirFanfareEvenWithoutSound) {
  Game g;
  addHost(g, "LunetttesAni_1037");
  rt::Services none;  // no audio at all: the fanfare cannot sound
  // Replaces the game's stage with one whose services are all left at their defaults, and starts
  // it directly.
  g.stage = std::make_unique<rt::Stage>(g.library, g.behaviours, none);
  g.stage->start("Host");
  g.ticks(16);
  EXPECT_EQ(g.root().child("kid")->frame(), 17);
  // 16 ticks led to frame 17 and 94 more lead to 111, one short of the hand-back.
  g.ticks(94);
  EXPECT_EQ(g.root().frame(), 1);
  g.ticks(1);  // frame 112: the hand-back
  // The hand-back only sets the host playing; its move to frame 2 takes the next tick.
  EXPECT_TRUE(g.root().playing());
  g.ticks(1);
  EXPECT_EQ(g.root().frame(), 2);
}

TEST(FanfareEdge, TheWaitingInsertSoundsOnceEachStartAndAgainWhenRestartedMidRun) {
  Game g;
  addHost(g, "CopiedeSymbole243_131");
  g.start("Host");
  rt::Clip* kid = g.root().child("kid");
  const std::string create = "sound create CopiedeSymbole243_131 agendaTrompette /tarnelle/audio/mini/Trompette.mp3";
  for (int run = 1; run <= 2; ++run) {
    // Sounds at once, without a tick, since frame 2 is the fanfare frame; 100 ticks are enough to
    // come round to frame 1 and stop.
    kid->gotoAndPlay(2);
    g.ticks(100);
    EXPECT_EQ(g.trace.count(create), static_cast<std::size_t>(run));
    EXPECT_EQ(kid->frame(), 1);
    EXPECT_FALSE(kid->playing());
  }
  kid->gotoAndPlay(2);
  g.ticks(5);
  kid->gotoAndPlay(2);  // still running: back to 2, a second trumpet beside the first
  // Two full runs, the run broken off after 5 ticks and its restart make four.
  EXPECT_EQ(g.trace.count(create), 4u);
  std::vector<std::string> plays = g.trace.starting("sound play CopiedeSymbole243_131");
  ASSERT_EQ(plays.size(), 4u);
  EXPECT_NE(plays[2], plays[3]) << "two playbacks";
}

TEST(FanfareEdge, AOneShotShownAgainPlaysFromTheStartFanfareIncluded) {
  Game g;
  rt::SymbolDef host = rt::clipSymbol("Host", 2, {rt::instance("kid", "pain_233", 1, 1)});
  g.library.add(host);
  g.behaviours.add("Host", [](rt::Clip& c) {
    c.addFrameScript(1, [&c] { c.stop(); });
    return std::make_unique<rt::Behaviour>(c);
  });
  g.start("Host");
  // Lets the insert reach its rest on frame 111, so being on frame 1 later proves a new start.
  g.ticks(150);
  // Frame 2 of the host is empty, so going there removes the kid and coming back creates it anew,
  // trumpet included, with no tick between.
  g.root().gotoAndStop(2);
  g.root().gotoAndStop(1);
  EXPECT_EQ(g.root().child("kid")->frame(), 1);
  EXPECT_EQ(g.trace.starting("sound create pain_233 Trompettexx").size(), 2u);
}

// --- the open/close shape on the bread popup

struct BreadPopup : ::testing::Test {
  Game g;
  rt::Clip* popup = nullptr;
  void SetUp() override {
    rt::SymbolDef host = rt::clipSymbol("Host", 2, {rt::instance("pain", "painBT_239", 1, 1)});
    g.library.add(host);
    g.behaviours.add("Host", [](rt::Clip& c) {
      c.addFrameScript(1, [&c] { c.stop(); });
      return std::make_unique<rt::Behaviour>(c);
    });
    g.start("Host");
    // Belongs to the stage and is good only while the host stays on frame 1; after leaving, the
    // child must be looked up again.
    popup = g.root().child("pain");
  }
};

TEST_F(BreadPopup, OpensAndClosesTwiceWithItsControlsWorkingEachTime) {
  ASSERT_NE(popup, nullptr);
  g.ticks(10);
  EXPECT_EQ(popup->frame(), 1) << "waits closed";
  EXPECT_EQ(g.stage->findShown("fermeture"), nullptr);
  // The second round shows that closing leaves the popup ready to open again.
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(g.stage->tap("btonpain"));
    EXPECT_EQ(popup->frame(), 2);
    EXPECT_TRUE(popup->playing());
    // The tap itself goes to frame 2, so 18 ticks reach the open stop on 20.
    g.ticks(18);
    EXPECT_EQ(popup->frame(), 20);
    g.ticks(10);
    EXPECT_EQ(popup->frame(), 20) << "waits open";
    EXPECT_FALSE(popup->playing());
    EXPECT_EQ(g.stage->findShown("btonpain"), nullptr);
    ASSERT_TRUE(g.stage->tap("fermeture"));
    EXPECT_EQ(popup->frame(), 21);
    // The closing tap lands on 21; this reaches the last frame, and one tick more wraps to frame
    // 1, where it stops.
    g.ticks(game::painBT_239::kFrames - 21);
    EXPECT_EQ(popup->frame(), game::painBT_239::kFrames);
    g.ticks(1);
    EXPECT_EQ(popup->frame(), 1) << "wrapped closed";
    g.ticks(10);
    EXPECT_EQ(popup->frame(), 1);
    EXPECT_FALSE(popup->playing());
  }
  EXPECT_TRUE(g.trace.starting("sound").empty()) << "the bread popup has no sounds";
}

TEST_F(BreadPopup, ShownAgainAfterItsParentLeftItStartsClosed) {
  ASSERT_TRUE(g.stage->tap("btonpain"));
  // More than the 18 ticks that opening takes, so the popup is left fully open.
  g.ticks(25);
  ASSERT_EQ(popup->frame(), 20);
  g.root().gotoAndStop(2);
  g.root().gotoAndStop(1);
  rt::Clip* again = g.root().child("pain");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->frame(), 1);
  EXPECT_FALSE(again->playing());
  EXPECT_NE(g.stage->findShown("btonpain"), nullptr);
}

}  // namespace
