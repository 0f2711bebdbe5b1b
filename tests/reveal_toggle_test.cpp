// The reveal toggles, each member as a row: its controls, its sound, its way back.
#include <gtest/gtest.h>

#include "game/scenery/reveal_toggle.h"
#include "tests/scenery_harness.h"

namespace {

using scenery_test::Game;

struct Member {
  const char* symbol;
  const char* open;
  // Empty for a member that cannot be closed; with several, each of them must lead back to frame
  // 1.
  std::vector<const char*> closes;
  const char* cue;   // nullptr: silent
  const char* path;
  // How many times the sound plays in a row for one opening, as the trace writes it after
  // "loops=".
  int loops;
};

const Member kMembers[] = {
    {"Symbole283_276", "fenfun1", {"fenfun2"}, nullptr, nullptr, 0},
    {"CopiedeSymbole178_210", "fenfun1", {"fenfun2"}, "cat100a", "/tarnelle/audio/mini/chat1.mp3", 1},
    {"CopiedeSymbole27_651", "fenfun1", {}, nullptr, nullptr, 0},
    {"chOiseal6_366", "btOisal1", {"btOisal2"}, nullptr, nullptr, 0},
    {"Symbole247_891", "playplayxx", {"kitkitxx", "kitkitxx2"}, nullptr, nullptr, 0},
    {"CopiedeManoirPanneauCamera_973", "fenfun1", {"fenfun2"}, nullptr, nullptr, 0},
    {"Copiedepoubelle1_898", "funpoubelle1", {"funpoubelle2"}, nullptr, nullptr, 0},
    {"funfenw2_827", "fenfun1", {"fenfun2"}, "toctoc10", "/tarnelle/audio/mini/toctoc.mp3", 2},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Member. Failures then name the symbol instead of dumping bytes.
void PrintTo(const Member& m, std::ostream* os) { *os << m.symbol; }

class Toggle : public ::testing::TestWithParam<Member> {};

TEST_P(Toggle, OpensAndClosesByItsControlsWithItsSound) {
  const Member& m = GetParam();
  Game g;
  g.host(1, {rt::instance("prop", m.symbol, 1, 1, 100, 100)});
  g.start("Host");
  rt::Clip* t = g.root().child("prop");
  ASSERT_NE(t, nullptr);
  g.ticks(10);
  EXPECT_EQ(t->frame(), 1);  // waits closed, never plays on by itself
  EXPECT_FALSE(t->playing());
  // The close controls stand on frame 2, so a tap on one must find nothing while the clip is on
  // frame 1.
  for (const char* c : m.closes) EXPECT_FALSE(g.stage->tap(c)) << c << " is not shown while closed";

  // The trace lines expected for this member; for funfenw2_827 the second reads "sound play
  // funfenw2_827 toctoc10 loops=2". A silent member leaves both empty, since a std::string cannot
  // be made from its null cue.
  const std::string create = m.cue ? "sound create " + std::string(m.symbol) + " " + m.cue + " " + m.path : "";
  const std::string play = m.cue ? "sound play " + std::string(m.symbol) + " " + m.cue + " loops=" + std::to_string(m.loops) : "";
  auto opens = [&] { return m.cue ? g.trace.containing(play).size() : 0u; };

  ASSERT_TRUE(g.stage->tap(m.open));
  EXPECT_EQ(t->frame(), 2);
  EXPECT_FALSE(t->playing());
  if (m.cue) {
    EXPECT_EQ(g.trace.count(create), 1u);
    EXPECT_EQ(opens(), 1u);
  }
  if (m.closes.empty()) {  // the one-way member stays open
    EXPECT_FALSE(g.stage->tap(m.open));
    g.ticks(10);
    EXPECT_EQ(t->frame(), 2);
    return;
  }
  // Each close control leads back to frame 1, and each opening sounds again.
  std::size_t round = 1;
  for (const char* c : m.closes) {
    ASSERT_TRUE(g.stage->tap(c)) << c;
    EXPECT_EQ(t->frame(), 1);
    ASSERT_TRUE(g.stage->tap(m.open));
    ++round;
    EXPECT_EQ(t->frame(), 2);
    if (m.cue) {
      EXPECT_EQ(opens(), round);
    }
  }
  // A sound begun by an opening is left to run out, as the knock test further down shows in ticks.
  EXPECT_TRUE(g.trace.containing("sound stop").empty());  // closing stops nothing
}

INSTANTIATE_TEST_SUITE_P(Members, Toggle, ::testing::ValuesIn(kMembers),
                         [](const auto& info) { return std::string(info.param.symbol); });

TEST(ToggleTable, EveryMemberHasARow) {
  // Equal counts catch a row added to the game without one here; the lookups then catch a symbol
  // that the library does not know.
  EXPECT_EQ(game::revealToggleRows().size(), std::size(kMembers));
  for (const Member& m : kMembers) EXPECT_NE(game::library().find(m.symbol), nullptr) << m.symbol;
}

// Each control's kind and the name of the handler it carries.
struct Control {
  const char* name;
  const char* handler;
  bool button;  // a button, or a clip used as a button
};

struct Controls {
  const char* symbol;
  Control open;
  std::vector<Control> closes;
};

// The kind cannot be told from the name: fenfun1 is a button in Symbole283_276 and a clip in the
// other members that have it. Handler names follow no single pattern either, so they are written
// out.
const Controls kControls[] = {
    {"Symbole283_276", {"fenfun1", "fenfun1s", true}, {{"fenfun2", "fenfun2s", false}}},
    {"CopiedeSymbole178_210", {"fenfun1", "fenfun1s", false}, {{"fenfun2", "fenfun2s", false}}},
    {"CopiedeSymbole27_651", {"fenfun1", "fenfun1s", false}, {}},
    {"chOiseal6_366", {"btOisal1", "Oisal1", true}, {{"btOisal2", "Oisal2", true}}},
    {"Symbole247_891", {"playplayxx", "playplayxxx", false}, {{"kitkitxx", "kitkitxxx", false}, {"kitkitxx2", "kitkitxx22", false}}},
    {"CopiedeManoirPanneauCamera_973", {"fenfun1", "fenfun1s", false}, {{"fenfun2", "fenfun2s", false}}},
    {"Copiedepoubelle1_898", {"funpoubelle1", "funpoubelle1w", false}, {{"funpoubelle2", "funpoubelle2w", false}}},
    {"funfenw2_827", {"fenfun1", "fenfun1s", false}, {{"fenfun2", "fenfun2s", false}}},
};

TEST(ToggleControls, EachControlIsOfItsKindAndCarriesItsHandler) {
  ASSERT_EQ(std::size(kControls), std::size(kMembers));
  for (const Controls& m : kControls) {
    SCOPED_TRACE(m.symbol);
    Game g;
    g.host(1, {rt::instance("prop", m.symbol, 1, 1)});
    g.start("Host");
    rt::Clip* t = g.root().child("prop");
    ASSERT_NE(t, nullptr);
    // An ASSERT inside the lambda leaves the lambda alone; the test goes on with the next control.
    auto check = [&](const Control& c) {
      SCOPED_TRACE(c.name);
      rt::Clip* b = t->child(c.name);
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(b->kind(), c.button ? rt::Kind::Button : rt::Kind::Clip);
      EXPECT_TRUE(b->hasHandler(rt::Event::Tap, c.handler));
    };
    check(m.open);
    // The close controls exist on frame 2 only, so the toggle is opened before they are looked up.
    ASSERT_TRUE(g.stage->tap(m.open.name));
    ASSERT_EQ(t->frame(), 2);
    for (const Control& c : m.closes) check(c);
  }
}

TEST(ToggleControls, TheOneWayMemberHoldsItsButterflyOnBothFrames) {
  Game g;
  g.host(1, {rt::instance("prop", "CopiedeSymbole27_651", 1, 1)});
  g.start("Host");
  rt::Clip* t = g.root().child("prop");
  EXPECT_NE(t->child("papillon1"), nullptr);
  ASSERT_TRUE(g.stage->tap("fenfun1"));
  EXPECT_NE(t->child("papillon1"), nullptr);
}

TEST(ToggleSound, TheKnockPlaysTwiceAndOutlivesAClose) {
  Game g;
  // Set before the first tap: two loops of 10 ticks make a knock of 20.
  g.audio.setLength("/tarnelle/audio/mini/toctoc.mp3", 10);
  g.host(1, {rt::instance("prop", "funfenw2_827", 1, 1)});
  g.start("Host");
  ASSERT_TRUE(g.stage->tap("fenfun1"));
  ASSERT_TRUE(g.stage->tap("fenfun2"));  // closed during the knock
  // After 19 ticks the first playback, id 1, has one tick left although its toggle was closed at
  // once. The second opening gets id 2 and does not cut it short, and the tick after that ends id
  // 1 alone.
  g.ticks(19);
  EXPECT_TRUE(g.audio.sounding(1));  // two knocks of 10 frames back to back
  ASSERT_TRUE(g.stage->tap("fenfun1"));  // a fresh opening beside it
  EXPECT_TRUE(g.audio.sounding(1));
  EXPECT_TRUE(g.audio.sounding(2));
  g.ticks(1);
  EXPECT_FALSE(g.audio.sounding(1));
}

TEST(ToggleState, AToggleShownAgainStartsClosed) {
  Game g;
  // The toggle stands on frames 1 and 2 of a host with three, so frame 3 is the place where it is
  // gone.
  g.host(3, {rt::instance("prop", "Symbole283_276", 1, 2)});
  g.start("Host");
  // Holds the host still, so that only the jumps below change its frame.
  g.root().stop();
  ASSERT_TRUE(g.stage->tap("fenfun1"));
  g.root().gotoAndStop(2);  // within the span: stays open
  EXPECT_EQ(g.root().child("prop")->frame(), 2);
  // Leaving the span removes the toggle; coming back to 1 places it anew on its closed frame, and
  // the open state is lost.
  g.root().gotoAndStop(3);
  g.root().gotoAndStop(1);
  EXPECT_EQ(g.root().child("prop")->frame(), 1);
  EXPECT_TRUE(g.stage->findShown("fenfun1"));
}

}  // namespace
