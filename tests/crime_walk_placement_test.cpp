// Where the crime chapter's walk stands: each clip on the frame that waits for it, the props
// where a player meets them, and none of them covering a control shown with it.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/flow/game_timeline.h"
#include "tests/walk_harness.h"

namespace {

using walk_test::Walk;

// Instances of `symbol` placed on the game timeline over exactly `first` to `last` of crime.
int placedOver(const char* symbol, int first, int last) {
  const rt::SymbolDef& def = *game::library().find(game::kGameTimelineSymbol);
  int n = 0;
  for (const rt::Placement& p : def.children)
    if (p.symbol == symbol && p.first == def.absolute("crime", first) && p.last == def.absolute("crime", last)) ++n;
  return n;
}

int placedAnywhere(const char* symbol) {
  const rt::SymbolDef& def = *game::library().find(game::kGameTimelineSymbol);
  int n = 0;
  for (const rt::Placement& p : def.children) n += p.symbol == symbol;
  return n;
}

TEST(CrimeWalkPlacement, EachClipStandsOnTheFrameThatWaitsForIt) {
  struct Row {
    const char* symbol;
    int first, last;
  };
  const Row rows[] = {
      {"ch2cheminHelico_598", 28, 28},
      {"ch2cheminsouslePont1_613", 31, 31},
      {"Copiedech2cheminEntreeVillage1_659", 36, 36},
      {"telephoneMobile_774", 43, 43},
      {"murFune_825", 62, 62},
      {"funfenw2_827", 60, 62},
      {"funepostit1_822", 60, 62},
      {"ch2corbeau1_363", 16, 16},
      {"chOiseal6_366", 17, 17},
      {"CopiedeSymbole27_651", 37, 37},
      {"Copiedech2Riviere223_1275", 63, 63},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(placedOver(r.symbol, r.first, r.last), 1) << r.symbol;
    EXPECT_EQ(placedAnywhere(r.symbol), 1) << r.symbol << " stands nowhere else";
  }
  // The montage waits for the manor's lab; the manor's post-it stands at the manor alone.
  EXPECT_EQ(placedAnywhere("ManoirEnsembleAnalyses_1053"), 0);
  EXPECT_EQ(placedAnywhere("Copiedefunepostit1_888"), 1);
  const rt::SymbolDef& timeline = *game::library().find(game::kGameTimelineSymbol);
  for (const rt::Placement& p : timeline.children)
    if (p.symbol == "Copiedefunepostit1_888") {
      EXPECT_GE(p.first, timeline.absolute("chercherTom", 1));
    }
  // The plank: one instance over 14 and 15, and one each on 1 and 13.
  const rt::SymbolDef& def = *game::library().find(game::kGameTimelineSymbol);
  std::vector<std::pair<int, int>> planks;
  for (const rt::Placement& p : def.children)
    if (p.name == "planche") planks.push_back({p.first, p.last});
  EXPECT_EQ(planks, (std::vector<std::pair<int, int>>{{def.absolute("crime", 1), def.absolute("crime", 1)},
                                                      {def.absolute("crime", 13), def.absolute("crime", 13)},
                                                      {def.absolute("crime", 14), def.absolute("crime", 15)}}));
  // The bin toggle is the wall's `poubelle1`.
  const rt::SymbolDef& wall = *game::library().find("murFune_825");
  bool bin = false;
  for (const rt::Placement& p : wall.children)
    bin = bin || (p.name == "poubelle1" && p.symbol == "Copiedepoubelle1_898");
  EXPECT_TRUE(bin);
}

TEST(CrimeWalkPlacement, ThePropsCoverNoControlOpenOrClosed) {
  struct Row {
    int frame;
    std::vector<const char*> taps;  // the props' controls, tapped in turn
  };
  const Row rows[] = {
      {16, {}},
      {17, {"btOisal1", "btOisal2"}},
      {37, {"fenfun1"}},
      {60, {"fenfun1", "postitzoom", "fenfun2"}},
      {61, {"loupepostit", "fenfun1"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.frame);
    Walk w;
    w.begin();
    w.load("crime", r.frame);
    for (const char* t : r.taps) {
      ASSERT_TRUE(w.tap(t)) << t;
      w.tick(20);  // a post-it's opening run to its open stop
    }
    // With the options panel open over them too.
    ASSERT_TRUE(w.tap("playplay"));
    w.tick(20);
    EXPECT_TRUE(w.screen.empty()) << *w.screen.begin();
  }
}

TEST(CrimeWalkPlacement, TheRiverBeneathTheChapterCardSilencesOnlyWhatCameBefore) {
  Walk w;
  w.begin();
  w.load("crime", 62);
  w.tick();
  ASSERT_TRUE(w.tap("fenfun3"));
  ASSERT_TRUE(w.waitFor("poubelle3"));
  ASSERT_TRUE(w.tap("poubelle3"));
  ASSERT_TRUE(w.waitFor("poubelle4"));
  ASSERT_TRUE(w.tap("poubelle4"));
  const std::size_t mark = w.trace.mark();
  w.tick(45);
  ASSERT_EQ(w.root().frame(), 63);
  std::vector<std::string> lines = w.trace.after(mark);
  auto river = std::find(lines.begin(), lines.end(), "enter Copiedech2Riviere223_1275 1");
  ASSERT_NE(river, lines.end());
  EXPECT_EQ(*(river + 1), "sound stopall");
  // The music of both forms of the card starts on their next frame and goes on; the card leads
  // on to the manor.
  w.tick();
  EXPECT_EQ(w.sounding("/tarnelle/audio/sceneChapitre.mp3"), 2);
  ASSERT_TRUE(w.waitFor("chapitre2Play", 1000));
  EXPECT_EQ(w.sounding("/tarnelle/audio/sceneChapitre.mp3"), 2);
  ASSERT_TRUE(w.tap("chapitre2Play"));
  w.tick(400);
  EXPECT_EQ(w.root().scene(), "chercherTom");
  EXPECT_EQ(w.root().frame(), 1);
  EXPECT_TRUE(w.screen.empty()) << *w.screen.begin();
}

}  // namespace
