// The funeral home: the wall's order with its sounds and its hand-back, the post-it zooms, and
// the window, the post-it and the bin where they stand.
#include "game/investigation/funeral_home.h"

#include <gtest/gtest.h>

#include "tests/walk_harness.h"

namespace {

using walk_test::Walk;

constexpr const char* kWall = "murFune_825";

// The root reaches the wall by a tap on 61. The wall then waits at 2, 15 and 36 for one control
// each, runs on to 80, and a tick later the root stands on 63 with the wall gone.
TEST(FuneralWall, TheShutterThenTheBinThenTheButtonAndOnToTheChapterCard) {
  Walk w;
  w.begin();
  // The shutter is given ten frames, so its two loops last twenty and have a definite end.
  w.audio.setLength("/tarnelle/audio/mini/volet.mp3", 10);
  w.load("crime", 61);
  ASSERT_TRUE(w.tap("retourFun2"));
  ASSERT_EQ(w.root().frame(), 62);
  rt::Clip* wall = w.find(kWall);
  ASSERT_NE(wall, nullptr);
  // The wall is made on its frame 1 when the root arrives; this tick takes it to its first stop,
  // frame 2.
  w.tick();
  // Each stop shows only its own control, so nothing can be done out of order.
  struct Stop {
    int frame;
    const char* control;
    int nextStop;
  };
  // The gaps give the ticks between stops: 15 - 2 = 13 and 36 - 15 = 21. The 80 only marks the
  // last row.
  const Stop stops[] = {{2, "fenfun3", 15}, {15, "poubelle3", 36}, {36, "poubelle4", 80}};
  const char* controls[] = {"fenfun3", "poubelle3", "poubelle4"};
  for (const Stop& s : stops) {
    SCOPED_TRACE(s.control);
    ASSERT_EQ(wall->frame(), s.frame);
    EXPECT_FALSE(wall->playing());
    for (const char* c : controls) EXPECT_EQ(w.shown(c), std::string(c) == s.control) << c;
    // The bin toggle inside the wall opens and closes without moving it.
    ASSERT_TRUE(w.tap("funpoubelle1"));
    ASSERT_TRUE(w.tap("funpoubelle2"));
    w.tick(20);
    EXPECT_EQ(wall->frame(), s.frame);
    // Only what the trace gains after this mark is compared, so the bin toggle's own entries stay
    // out of it.
    const std::size_t mark = w.trace.mark();
    ASSERT_TRUE(w.tap(s.control));
    EXPECT_EQ(w.trace.after(mark), std::vector<std::string>{}) << "the tap itself sounds nothing";
    EXPECT_TRUE(wall->playing());
    // Leaving without a tick keeps the wall on 36, so the checks after the loop can show that the
    // click of frame 37 does not exist yet.
    if (s.nextStop == 80) break;
    w.tick(s.nextStop - s.frame);
  }
  // The shutter twice back to back, the bin once, the click on 37.
  EXPECT_EQ(w.trace.containing("sound play murFune_825 volet loops=2 ").size(), 1u);
  EXPECT_EQ(w.trace.containing("sound play murFune_825 poubelle10 loops=1 ").size(), 1u);
  EXPECT_EQ(w.trace.count("sound create murFune_825 clic26 /tarnelle/audio/click.mp3"), 0u);
  w.tick();
  EXPECT_EQ(wall->frame(), 37);
  EXPECT_EQ(w.trace.count("sound create murFune_825 clic26 /tarnelle/audio/click.mp3"), 1u);
  EXPECT_EQ(w.trace.containing("sound play murFune_825 clic26 loops=1 ").size(), 1u);
  // 37 + 42 = 79, the last frame before the end, with the root still on 62.
  w.tick(42);
  EXPECT_EQ(wall->frame(), 79);
  EXPECT_EQ(w.root().frame(), 62);
  w.tick();
  EXPECT_EQ(wall->frame(), 80);
  EXPECT_TRUE(w.audio.sounding().empty());
  w.tick();
  EXPECT_EQ(w.root().frame(), 63);
  EXPECT_EQ(w.find(kWall), nullptr);
  EXPECT_EQ(w.pictures.count("/tarnelle/images/fonds/murfunerarium.jpg"), 2u) << "the place's and the wall's";
  // GoogleTest evaluates the streamed message only when the check fails, so begin() is
  // dereferenced only when there is an entry to show.
  EXPECT_TRUE(w.screen.empty()) << *w.screen.begin();
}

TEST(FuneralWall, TheShutterSoundsExactlyTwiceBackToBack) {
  Walk w;
  w.begin();
  w.audio.setLength("/tarnelle/audio/mini/volet.mp3", 10);
  w.load("crime", 62);
  w.tick();
  ASSERT_TRUE(w.tap("fenfun3"));
  // This tick enters frame 3 and starts the shutter, so it is the first of the twenty frames.
  // Eighteen more make nineteen, still sounding; the next makes twenty and ends it.
  w.tick();
  ASSERT_EQ(w.find(kWall)->frame(), 3);
  const std::string volet = "/tarnelle/audio/mini/volet.mp3";
  // Twenty frames of sound from the tick that started it: two of ten.
  w.tick(18);
  EXPECT_EQ(w.sounding(volet), 1);
  w.tick();
  EXPECT_EQ(w.sounding(volet), 0);
}

// One post-it: its symbol, the cue it plays both ways, and the controls that open it and close it.
// Both lists need an entry, since the test repeats their first pair.
struct PostIt {
  const char* symbol;
  const char* cue;
  std::vector<const char*> opens;
  std::vector<const char*> closes;
};

const PostIt kPostIts[] = {
    {"funepostit1_822", "feueill10", {"postitzoom", "loupepostit"}, {"postitzoom2"}},
    {"Copiedefunepostit1_888", "feuille101", {"postitzoom", "loupefeuillemanoir"}, {"postitzoom2w", "finfin"}},
};

void PrintTo(const PostIt& p, std::ostream* os) { *os << p.symbol; }

class PostItZoom : public ::testing::TestWithParam<PostIt> {};

TEST_P(PostItZoom, EveryControlOpensOrClosesItWithAPageTurnEachWay) {
  const PostIt& m = GetParam();
  Walk w;
  // The host has a single frame, so the note is never removed by its parent moving on.
  w.host(1, {rt::instance("note", m.symbol, 1, 1, 150, 50)});
  w.start("Host");
  rt::Clip* note = w.root().child("note");
  ASSERT_NE(note, nullptr);
  const std::string create =
      std::string("sound create ") + m.symbol + " " + m.cue + " /tarnelle/audio/mini/calepinfeuille.mp3";
  w.tick(30);
  EXPECT_EQ(note->frame(), 1) << "it waits closed";
  std::size_t round = 0;
  // Each open control with each close control, and the first pair once more.
  std::vector<std::pair<const char*, const char*>> pairs;
  for (const char* o : m.opens)
    for (const char* c : m.closes) pairs.push_back({o, c});
  // The first post-it has 2 x 1 pairs and so 3 rounds, the second 2 x 2 and so 5.
  pairs.push_back(pairs.front());
  for (const auto& [open, close] : pairs) {
    SCOPED_TRACE(std::string(open) + " then " + close);
    ++round;
    for (const char* c : m.closes) EXPECT_FALSE(w.shown(c)) << c;
    ASSERT_TRUE(w.tap(open));
    EXPECT_EQ(note->frame(), 2);
    EXPECT_EQ(w.trace.count(create), round) << "each opening fetches the page turn anew";
    // Opening and closing each play once: 1 and 2 in the first round, 3 and 4 in the second.
    EXPECT_EQ(w.plays(m.symbol, m.cue), 2 * round - 1);
    // The tap has already put the note on frame 2, so 13 ticks bring it to 15, which the open
    // frame must equal.
    w.tick(13);
    ASSERT_EQ(note->frame(), game::kPostItOpenFrame);
    EXPECT_FALSE(note->playing());
    w.tick(20);
    EXPECT_EQ(note->frame(), game::kPostItOpenFrame) << "it waits open";
    for (const char* o : m.opens) EXPECT_FALSE(w.shown(o)) << o;
    ASSERT_TRUE(w.tap(close));
    EXPECT_EQ(note->frame(), game::kPostItOpenFrame + 1);
    EXPECT_EQ(w.trace.count(create), round) << "the closing plays the opening's cue";
    EXPECT_EQ(w.plays(m.symbol, m.cue), 2 * round);
    // The tap left the note one past the open frame. One tick fewer than this reaches the last
    // frame, and the final one wraps to frame 1, where it stops.
    w.tick(game::kPostItFrames - game::kPostItOpenFrame);
    EXPECT_EQ(note->frame(), 1);
    EXPECT_FALSE(note->playing());
  }
  // The text also matches a stop of all sounds, so neither kind may occur in any round.
  EXPECT_TRUE(w.trace.containing("sound stop").empty());
  EXPECT_TRUE(w.screen.empty()) << *w.screen.begin();
}

// The symbols serve directly as test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Members, PostItZoom, ::testing::ValuesIn(kPostIts),
                         [](const auto& info) { return std::string(info.param.symbol); });

TEST(FuneralHome, TheWindowAndThePostItKeepTheirStateFromTheWayThereToTheWall) {
  Walk w;
  w.begin();
  w.load("crime", 59);
  ASSERT_TRUE(w.tap("versFuner1"));
  ASSERT_EQ(w.root().frame(), 60);
  rt::Clip* toggle = w.find("funfenw2_827");
  rt::Clip* note = w.find("funepostit1_822");
  ASSERT_NE(toggle, nullptr);
  ASSERT_NE(note, nullptr);
  ASSERT_TRUE(w.tap("fenfun1"));  // the window opens with its knock
  EXPECT_EQ(w.trace.containing("sound play funfenw2_827 toctoc10 loops=2 ").size(), 1u);
  ASSERT_TRUE(w.tap("postitzoom"));
  w.tick(13);
  ASSERT_EQ(note->frame(), game::kPostItOpenFrame);
  ASSERT_TRUE(w.tap("btversFun1"));
  ASSERT_EQ(w.root().frame(), 61);
  ASSERT_TRUE(w.tap("retourFun2"));
  ASSERT_EQ(w.root().frame(), 62);
  // Equal pointers show that the two clips were carried along from frame 60 to 62 and not made
  // again; that is why the open states checked next survive.
  EXPECT_EQ(w.find("funfenw2_827"), toggle);
  EXPECT_EQ(w.find("funepostit1_822"), note);
  EXPECT_EQ(toggle->frame(), 2);
  EXPECT_EQ(note->frame(), game::kPostItOpenFrame);
  // Over the wall: its controls, the bin's, the window's and the post-it's, all live at once.
  w.tick();
  ASSERT_TRUE(w.shown("fenfun3"));
  ASSERT_TRUE(w.tap("funpoubelle1"));
  ASSERT_TRUE(w.tap("postitzoom2"));
  ASSERT_TRUE(w.tap("fenfun2"));
  EXPECT_EQ(toggle->frame(), 1);
  ASSERT_TRUE(w.tap("fenfun3"));
  // Thirteen ticks take the wall from 2 to 15, and the fourteenth finds it waiting there. By then
  // the post-it closed above has run back to frame 1.
  w.tick(14);
  EXPECT_EQ(w.find(kWall)->frame(), 15);
  EXPECT_EQ(note->frame(), 1);
  EXPECT_TRUE(w.screen.empty()) << *w.screen.begin();
  // Left and entered again, they start closed.
  w.load("crime", 59);
  w.load("crime", 60);
  // Both clips are looked up afresh, because toggle and note may point to removed clips once the
  // place has been left.
  EXPECT_EQ(w.find("funfenw2_827")->frame(), 1);
  EXPECT_EQ(w.find("funepostit1_822")->frame(), 1);
}

}  // namespace
