// The clips that play by themselves, each member as a row on a small host, and the helicopter
// and the crow where they stand in crime.
#include "game/investigation/cutscenes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/walk_harness.h"

namespace {

using walk_test::Walk;

// Runs every row of a small table through one parameterised test: a host shows the clip on its
// first frame, the clip plays to its last, and the trace and the sounding audio are compared with
// the row. Another test ties the size of the game's own table to this one. The last two load crime
// itself, since the helicopter and the crow also depend on the frames around them.
struct Member {
  const char* symbol;
  const char* cue;  // nullptr: silent
  const char* path;
  int loops;
  bool silencesFirst;
  int end;         // its last frame
  bool handsBack;  // else it holds its last frame
  bool silencesAtEnd;
};

const Member kMembers[] = {
    {"ch2cheminHelico_598", nullptr, nullptr, 0, false, 525, true, false},
    {"ch2corbeau1_363", "ailesOiseau", "/tarnelle/audio/mini/ailesOiseau.mp3", 1, false, 27, false, false},
    {"Copiedech2Riviere223_1275", nullptr, nullptr, 0, true, 2, false, false},
    {"ManoirEnsembleAnalyses_1053", "tictac101", "/tarnelle/audio/mini/tictac.mp3", 999999, false, 801, true, true},
};

void PrintTo(const Member& m, std::ostream* os) { *os << m.symbol; }

// A host that starts a loop of its own on the frame that shows the clip, before the clip's first
// frame runs, and stops there; its frame 2 is where a hand-back lands.
void addHost(Walk& w, const char* symbol) {
  // The clip stands on frame 1 alone, so the host's move to frame 2 removes it, and a missing
  // child proves the hand-back.
  w.library.add(rt::clipSymbol("Host", 2, {rt::instance("kid", symbol, 1, 1)}));
  w.behaviours.add("Host", [](rt::Clip& c) {
    auto own = std::make_shared<game::SoundCue>(c, "hostLoop");
    c.addFrameScript(1, [&c, own] {
      own->create("/tarnelle/audio/sceneOiseaux.mp3");
      own->play(game::kLoopForever);
      c.stop();
    });
    c.addFrameScript(2, [&c] { c.stop(); });
    return std::make_unique<rt::Behaviour>(c);
  });
}

class Cutscene : public ::testing::TestWithParam<Member> {};

TEST_P(Cutscene, SoundsOrSilencesOnItsFirstFrameAndEndsAsItsRowSays) {
  const Member& m = GetParam();
  Walk w;
  addHost(w, m.symbol);
  // One tick a pass: a ticking that did not repeat would be silent long before frame 800, while
  // 999999 passes outlast the clip.
  w.audio.setLength("/tarnelle/audio/mini/tictac.mp3", 1);
  w.start("Host");
  rt::Clip* kid = w.root().child("kid");
  ASSERT_NE(kid, nullptr);
  const std::string birds = "/tarnelle/audio/sceneOiseaux.mp3";
  EXPECT_EQ(w.sounding(birds), m.silencesFirst ? 0 : 1) << "the host's loop of the same tick";
  if (m.cue) {
    EXPECT_EQ(w.trace.count(std::string("sound create ") + m.symbol + " " + m.cue + " " + m.path), 1u);
    // The space after the number ends the match, so loops=1 cannot pass for a longer number such
    // as loops=12.
    EXPECT_EQ(
        w.trace
            .containing(std::string("sound play ") + m.symbol + " " + m.cue + " loops=" + std::to_string(m.loops) + " ")
            .size(),
        1u);
    EXPECT_EQ(w.sounding(m.path), 1);
  } else {
    EXPECT_TRUE(w.trace.containing(std::string("sound create ") + m.symbol).empty());
  }
  // The clip is on frame 1 after the start, so end - 2 ticks bring it to end - 1: 25 ticks to
  // frame 26 for the crow's 27, none for the river's 2.
  w.tick(m.end - 2);
  EXPECT_EQ(kid->frame(), m.end - 1);
  EXPECT_TRUE(kid->playing()) << "no stop before its last frame";
  if (m.cue && m.loops > 1) {
    EXPECT_EQ(w.sounding(m.path), 1) << "its loop sounds all along";
  }
  EXPECT_EQ(w.root().frame(), 1);
  w.tick();
  EXPECT_EQ(kid->frame(), m.end);
  // The host's own loop still runs in this row, so an empty list shows that the clip stops all
  // sound and not its cue alone.
  if (m.silencesAtEnd) {
    EXPECT_TRUE(w.audio.sounding().empty());
  }
  w.tick(50);
  if (m.handsBack) {
    EXPECT_EQ(w.root().frame(), 2) << "its parent played on";
    EXPECT_EQ(w.root().child("kid"), nullptr);
  } else {
    EXPECT_EQ(w.root().frame(), 1);
    EXPECT_EQ(kid->frame(), m.end) << "it holds its last frame";
    EXPECT_FALSE(kid->playing());
    EXPECT_EQ(w.trace.containing(std::string("sound create ") + m.symbol).size(), m.cue ? 1u : 0u);
  }
  EXPECT_TRUE(w.screen.empty()) << *w.screen.begin();
}

INSTANTIATE_TEST_SUITE_P(Members, Cutscene, ::testing::ValuesIn(kMembers),
                         [](const auto& info) { return std::string(info.param.symbol); });

// Equal sizes and a row found for each symbol here, all distinct, mean that a row added to the
// game's table needs one above as well.
TEST(CutsceneTable, EveryMemberHasARow) {
  EXPECT_EQ(game::cutsceneRows().size(), std::size(kMembers));
  for (const Member& m : kMembers) EXPECT_NE(game::cutsceneRow(m.symbol), nullptr) << m.symbol;
}

TEST(Helicopter, FliesOverTheRoadTwiceHeardAndLetsThePlayerWalkOn) {
  Walk w;
  w.begin();
  // Lengths count in ticks: two passes of 100 still sound after tick 199 and end at 200.
  w.audio.setLength("/tarnelle/audio/mini/helico.mp3", 100);
  w.load("crime", 25);
  ASSERT_TRUE(w.tap("btretourversroute"));
  ASSERT_EQ(w.root().frame(), 28);
  rt::Clip* film = w.find("ch2cheminHelico_598");
  ASSERT_NE(film, nullptr);
  EXPECT_EQ(film->child("pays130"), film->children().front());
  EXPECT_EQ(w.pictures.count("/tarnelle/images/fonds/cheminhelico.jpg"), 2u) << "the road's and the film's";
  EXPECT_EQ(w.sounding("/tarnelle/audio/mini/helico.mp3"), 1);
  w.tick(199);
  EXPECT_EQ(w.sounding("/tarnelle/audio/mini/helico.mp3"), 1) << "twice back to back";
  w.tick(1);
  EXPECT_EQ(w.sounding("/tarnelle/audio/mini/helico.mp3"), 0);
  // 199 + 1 + 324 ticks make 524, which take the film from frame 1 to 525; crime waits on 28 until
  // the tick after.
  w.tick(524 - 200);
  EXPECT_EQ(film->frame(), 525);
  EXPECT_EQ(w.root().frame(), 28);
  w.tick();
  EXPECT_EQ(w.root().frame(), 29);
  EXPECT_TRUE(w.shown("btavanceRoute1"));
  EXPECT_TRUE(w.screen.empty()) << *w.screen.begin();
}

TEST(Crow, FliesUpOnceAsThePlayerLandsOnTheFarBank) {
  Walk w;
  w.begin();
  for (int visit = 1; visit <= 2; ++visit) {  // each visit a new crow, a new flight
    SCOPED_TRACE(visit);
    const std::size_t mark = w.trace.mark();
    w.load("crime", 16);
    std::vector<std::string> lines = w.trace.after(mark);
    const std::string wings = "sound play ch2corbeau1_363 ailesOiseau loops=1";
    ASSERT_EQ(std::count(lines.begin(), lines.end(), wings), 1);
    // After the far bank's stop-all, so it is heard.
    EXPECT_GT(std::find(lines.begin(), lines.end(), wings), std::find(lines.begin(), lines.end(), "sound stopall"));
    // One and not two on the second visit: the stop-all has ended the wings of the first.
    EXPECT_EQ(w.sounding("/tarnelle/audio/mini/ailesOiseau.mp3"), 1);
  }
  w.tick(40);
  EXPECT_EQ(w.find("ch2corbeau1_363")->frame(), 27);
  ASSERT_TRUE(w.tap("btavancePont1b"));
  EXPECT_EQ(w.find("ch2corbeau1_363"), nullptr);
  EXPECT_TRUE(w.screen.empty()) << *w.screen.begin();
}

}  // namespace
