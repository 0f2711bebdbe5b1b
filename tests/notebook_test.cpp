// The notebook: its open and close runs, its tabs and its page flippers at both ends.
#include <gtest/gtest.h>

#include "game/flow/chapters_and_notebook.h"
#include "tests/scenery_harness.h"

namespace {

using scenery_test::Game;

// One kind of notebook and how it sounds. With `pageSound` set, opening creates and plays the page
// turn cue and closing plays it again; without it, both runs stop every sound instead.
struct NotebookCase {
  const char* symbol;
  bool pageSound;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the same namespace as the struct.
void PrintTo(const NotebookCase& c, std::ostream* os) { *os << c.symbol; }

class NotebookRun : public ::testing::TestWithParam<NotebookCase> {};

// Runs the notebook through two full open and close rounds. The second round starts from the frame
// the first one wrapped to, so anything left over from a closing run would show there.
TEST_P(NotebookRun, OpensAndClosesAnyNumberOfTimes) {
  const NotebookCase& c = GetParam();
  const std::string s = c.symbol;
  Game g;
  g.host(1, {rt::instance("carnet", c.symbol, 1, 1)});
  g.start("Host");
  rt::Clip* nb = g.root().child("carnet");
  // Closed, the notebook must hold frame 1 by itself, with no close control on the stage until it
  // has opened.
  g.ticks(5);
  EXPECT_EQ(nb->frame(), 1);
  EXPECT_FALSE(g.stage->findShown("fermeture"));
  // The notebook's own sounds (the page turn, or a stop of everything), playbacks unnumbered.
  auto sounds = [&] {
    std::vector<std::string> out;
    for (const auto& l : g.trace.lines)
      if (l == "sound stopall" || l.rfind("sound create " + s + " ", 0) == 0 || l.rfind("sound play " + s + " ", 0) == 0)
        out.push_back(l.substr(0, l.find(" #")));
    // Cuts each line before its playback number, so a round's expectation doesn't depend on how
    // many sounds came before it. A line without a number, such as the stop of everything, is kept
    // whole.
    return out;
  };

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // Cleared in each round, so the expectations below count this opening alone. The second
    // opening must therefore create the cue again, not just play it.
    g.trace.clear();
    ASSERT_TRUE(g.stage->tap("calepin"));
    EXPECT_EQ(nb->frame(), 2);
    // The tap lands on frame 2, so 12 ticks reach 14, the last frame without the close control,
    // and one more reaches 15, where it appears.
    g.ticks(12);
    EXPECT_EQ(nb->frame(), 14);
    EXPECT_FALSE(g.stage->findShown("fermeture"));
    g.ticks(1);
    EXPECT_EQ(nb->frame(), 15);
    g.ticks(20);
    EXPECT_EQ(nb->frame(), 15);  // waits open
    if (c.pageSound)
      EXPECT_EQ(sounds(), (std::vector<std::string>{
                              "sound create " + s + " agenda1a /tarnelle/audio/mini/calepinfeuille.mp3",
                              "sound play " + s + " agenda1a loops=1"}));
    else
      EXPECT_EQ(sounds(), std::vector<std::string>{"sound stopall"});

    g.trace.clear();
    ASSERT_TRUE(g.stage->tap("fermeture"));
    EXPECT_EQ(nb->frame(), 16);
    if (c.pageSound)
      EXPECT_EQ(sounds(), std::vector<std::string>{"sound play " + s + " agenda1a loops=1"});
    else
      EXPECT_EQ(sounds(), std::vector<std::string>{"sound stopall"});
    // From frame 16, `kNotebookFrames - 16` ticks reach the last frame, and the extra one wraps
    // round.
    g.ticks(game::kNotebookFrames - 16 + 1);  // the closing run wraps to frame 1
    EXPECT_EQ(nb->frame(), 1);
    EXPECT_FALSE(nb->playing());
  }
}

// The symbol names double as test names, which must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Members, NotebookRun,
                         ::testing::Values(NotebookCase{"Copiedecalepin13222_864", true},
                                           NotebookCase{"Copiedecalepin1_100", false}),
                         [](const auto& info) { return std::string(info.param.symbol); });

TEST(NotebookSilence, OpeningTheVillageNotebookSilencesTheAmbience) {
  Game g;
  g.start();
  g.root().gotoAndStop(3, "boulangerie");
  game::SoundCue loop(g.root(), "ambience");
  loop.create("/tarnelle/audio/sceneOiseaux.mp3");
  // The loop never ends by itself, so the silence after the tap can only come from the opening
  // notebook.
  loop.play(game::kLoopForever);
  const auto id = loop.channel();
  ASSERT_TRUE(g.audio.sounding(id));
  ASSERT_TRUE(g.stage->tap("calepin"));
  EXPECT_FALSE(g.audio.sounding(id));
  g.ticks(100);
  EXPECT_TRUE(g.audio.sounding().empty());  // nothing restarts it
}

TEST(NotebookTabs, EachTabClicksThenShowsItsPage) {
  Game g;
  g.host(1, {rt::instance("carnet", "Copiedecallepin322_866", 1, 1)});
  g.start("Host");
  rt::Clip* tabs = g.root().child("carnet");
  const std::string create = "sound create Copiedecallepin322_866 agendaclic10 /tarnelle/audio/click.mp3";
  EXPECT_EQ(g.trace.count(create), 1u);
  EXPECT_EQ(tabs->frame(), 1);

  struct Step {
    const char* tab;
    int page;
    const char* flipper;  // what the page shows
  };
  // The second `callepin3` taps the tab whose page is already open: it must click again and stay
  // on page 3.
  const Step steps[] = {{"callepin3", 3, "personnages_358"},      {"callepin3", 3, "personnages_358"},
                        {"callepin2", 2, "CopiedeSymbole224_867"}, {"callepin4", 4, "Symbole224_357"},
                        {"callepin1", 1, "Copiedepersonnages_868"}};
  std::size_t clicks = 0;
  for (const Step& st : steps) {
    SCOPED_TRACE(st.tab);
    // The trace isn't cleared between steps, so this mark separates the lines of this tap from the
    // earlier ones, while the click count below runs over the whole test.
    std::size_t mark = g.trace.lines.size();
    ASSERT_TRUE(g.stage->tap(st.tab));
    auto after = g.trace.since(mark);
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after[0].rfind("sound play Copiedecallepin322_866 agendaclic10 loops=1", 0), 0u);  // before the page
    EXPECT_EQ(g.trace.containing("agendaclic10 loops=1").size(), ++clicks);
    EXPECT_EQ(tabs->frame(), st.page);
    EXPECT_FALSE(tabs->playing());
    EXPECT_NE(g.find(st.flipper), nullptr);
  }
  // Back on page 1 the click cue was made anew.
  EXPECT_EQ(g.trace.count(create), 2u);
}

// One page flipper and where its page sound comes from. With `pagesSound` the page plays it on
// being entered, so a tap that changes no page is silent; otherwise the tap plays it, even at an
// end. `previousLiveOnPage1` tells whether the previous button sounds on the first page before any
// page has been turned.
struct Flipper {
  const char* symbol;
  int pages;
  bool previousLiveOnPage1;
  bool pagesSound;
};

const Flipper kFlippers[] = {
    {"personnages_358", 4, true, false},      {"Copiedepersonnages_868", 11, true, false},
    {"CopiedeSymbole224_867", 3, true, false}, {"Symbole224_357", 2, false, false},
    {"Copiedepersonnages4_115", 2, true, true},
};

void PrintTo(const Flipper& f, std::ostream* os) { *os << f.symbol; }

class PageFlipper : public ::testing::TestWithParam<Flipper> {};

TEST_P(PageFlipper, TurnsOnePageAtATimeBoundedAtBothEnds) {
  const Flipper& f = GetParam();
  Game g;
  g.host(1, {rt::instance("pages", f.symbol, 1, 1)});
  g.start("Host");
  rt::Clip* fl = g.root().child("pages");
  const std::string turnLine = "sound play " + std::string(f.symbol) + " agenda1a loops=1";
  auto turns = [&] { return g.trace.containing(turnLine).size(); };
  EXPECT_EQ(g.trace.count("sound create " + std::string(f.symbol) + " agenda1a /tarnelle/audio/mini/calepinfeuille.mp3"),
            1u);
  EXPECT_EQ(turns(), f.pagesSound ? 1u : 0u);  // the self-sounding flipper sounds when shown

  // First page: previous keeps the page; it sounds where taps sound and previous is live.
  ASSERT_TRUE(g.stage->tap("btpreviewcallepin"));
  EXPECT_EQ(fl->frame(), 1);
  // `expected` is the running total of page sounds from here on. `Symbole224_357` starts at 0 and
  // goes to 1 on page 2, 2 for the tap at the end, 3 back on page 1 and 4 for the last tap.
  // `Copiedepersonnages4_115` starts at 1 from being shown and only reaches 3.
  std::size_t expected = (f.pagesSound ? 1u : 0u) + (!f.pagesSound && f.previousLiveOnPage1 ? 1u : 0u);
  EXPECT_EQ(turns(), expected);

  for (int p = 2; p <= f.pages; ++p) {
    ASSERT_TRUE(g.stage->tap("btnextcallepin"));
    EXPECT_EQ(fl->frame(), p);
    EXPECT_FALSE(fl->playing());
    EXPECT_EQ(turns(), ++expected);  // one page sound each, by the tap or by the page
  }
  ASSERT_TRUE(g.stage->tap("btnextcallepin"));  // last page: stays
  EXPECT_EQ(fl->frame(), f.pages);
  // No page is entered here, so only a flipper whose taps sound adds one.
  if (!f.pagesSound) ++expected;
  EXPECT_EQ(turns(), expected);

  for (int p = f.pages - 1; p >= 1; --p) {
    ASSERT_TRUE(g.stage->tap("btpreviewcallepin"));
    EXPECT_EQ(fl->frame(), p);
    EXPECT_EQ(turns(), ++expected);
  }
  ASSERT_TRUE(g.stage->tap("btpreviewcallepin"));  // first page again: now live in every member
  EXPECT_EQ(fl->frame(), 1);
  // `previousLiveOnPage1` no longer matters: after coming back to page 1, every flipper whose taps
  // sound does so here.
  if (!f.pagesSound) ++expected;
  EXPECT_EQ(turns(), expected);
  // Page 1 was entered again: the cue made anew.
  EXPECT_EQ(g.trace.containing("sound create " + std::string(f.symbol) + " agenda1a").size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Members, PageFlipper, ::testing::ValuesIn(kFlippers),
                         [](const auto& info) { return std::string(info.param.symbol); });

// Follows the nesting inwards, from notebook to tabs to the flipper of the first tab. The 13 ticks
// take the notebook from frame 2 to 15, where it waits open.
TEST(NotebookNesting, TheOpenNotebookShowsTheTabsAndTheTabsTheirFlippers) {
  Game g;
  g.host(1, {rt::instance("carnet", "Copiedecalepin13222_864", 1, 1)});
  g.start("Host");
  ASSERT_TRUE(g.stage->tap("calepin"));
  g.ticks(13);
  ASSERT_NE(g.find("Copiedecallepin322_866"), nullptr);
  ASSERT_NE(g.find("Copiedepersonnages_868"), nullptr);
  ASSERT_TRUE(g.stage->tap("btnextcallepin"));
  EXPECT_EQ(g.find("Copiedepersonnages_868")->frame(), 2);
  ASSERT_TRUE(g.stage->tap("fermeture"));
  // No tick lies between the tap and this check: the tabs must go as soon as the closing run
  // starts.
  EXPECT_EQ(g.find("Copiedecallepin322_866"), nullptr);
}

TEST(NotebookNesting, ControlsAreButtonsButTheCloseControlIsAClip) {
  Game g;
  g.host(1, {rt::instance("carnet", "Copiedecalepin13222_864", 1, 1)});
  g.start("Host");
  ASSERT_NE(g.stage->findShown("calepin"), nullptr);
  EXPECT_EQ(g.stage->findShown("calepin")->kind(), rt::Kind::Button);
  ASSERT_TRUE(g.stage->tap("calepin"));
  g.ticks(13);
  ASSERT_NE(g.stage->findShown("fermeture"), nullptr);
  EXPECT_EQ(g.stage->findShown("fermeture")->kind(), rt::Kind::Clip);
  for (const char* b : {"callepin1", "callepin2", "callepin3", "callepin4", "btnextcallepin", "btpreviewcallepin"}) {
    ASSERT_NE(g.stage->findShown(b), nullptr) << b;
    EXPECT_EQ(g.stage->findShown(b)->kind(), rt::Kind::Button) << b;
  }
}

// Checks the game timeline's definition without running a game: in each scene the notebook must be
// placed on exactly the listed frames, neither missing from one nor present on another.
TEST(NotebookPlacement, OnEveryLocationFrameWithExits) {
  const rt::SymbolDef& def = *game::library().find(game::kGameTimelineSymbol);
  struct Row {
    const char* scene;
    std::vector<int> frames;
    const char* notebook;
  };
  // Appends `a` to `b`, both included, to the list it is given, so nested calls read from the
  // inside out: `range(7, 12, range(1, 5))` gives 1 to 5, then 7 to 12.
  auto range = [](int a, int b, std::vector<int> v = {}) {
    for (int i = a; i <= b; ++i) v.push_back(i);
    return v;
  };
  std::vector<int> crime = range(44, 61, {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 21, 23, 25,
                                          26, 27, 29, 30, 32, 33, 34, 35, 37, 38, 41, 42});
  std::vector<int> chercherTom = range(21, 29, range(7, 18, {2, 3, 5}));
  chercherTom.push_back(31);
  const Row rows[] = {{"boulangerie", range(19, 24, range(14, 17, range(7, 12, range(1, 5)))), "Copiedecalepin1_100"},
                      {"crime", crime, "Copiedecalepin13222_864"},
                      {"chercherTom", chercherTom, "Copiedecalepin13222_864"}};
  for (const Row& r : rows) {
    std::size_t covered = 0;
    // Frames count from 1 within the scene, and `absolute` giving 0 ends the loop. Placements hold
    // frames of the whole timeline, hence the conversion before comparing.
    for (int f = 1; def.absolute(r.scene, f); ++f) {
      int a = def.absolute(r.scene, f);
      bool has = false;
      for (const rt::Placement& p : def.children)
        if (p.symbol == r.notebook && p.first <= a && a <= p.last) has = true;
      bool location = std::find(r.frames.begin(), r.frames.end(), f) != r.frames.end();
      EXPECT_EQ(has, location) << r.scene << " " << f;
      covered += has;
    }
    // Catches a listed frame that lies past the end of the scene, which the loop never reaches.
    EXPECT_EQ(covered, r.frames.size()) << r.scene;
  }
}

}  // namespace
