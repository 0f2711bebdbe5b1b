// The village entrance and the path under the bridge on their crime frames, with stand-ins for
// the conversations they wait for.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/walk_harness.h"

namespace {

using walk_test::playsOn;
using walk_test::sendsTo;
using walk_test::Walk;

constexpr const char* kEntrance = "Copiedech2cheminEntreeVillage1_659";
constexpr const char* kBridgePath = "ch2cheminsouslePont1_613";

// The village entrance with a stand-in on each wait frame, entered from crime 33.
struct Entrance : Walk {
  Entrance() {
    for (int f : {41, 45, 46, 47}) {
      std::string s = "StandIn" + std::to_string(f);
      standIn(s, {{"done", "End the conversation", playsOn}});
      placeInside(kEntrance, s, f);
    }
    begin();
    load("crime", 33);
  }
  rt::Clip* entrance() const { return find(kEntrance); }
  std::size_t clicks() const { return plays(kEntrance, "clic17"); }
};

TEST(VillageEntrance, SilencesTheRoadThenArrivesInTheBarWithTheJazzAndTheDoor) {
  Entrance w;
  w.audio.setLength("/tarnelle/audio/mini/piedsBitume.mp3", 200);
  std::size_t mark = w.trace.mark();
  ASSERT_TRUE(w.tap("btversbackvil7"));
  ASSERT_EQ(w.root().frame(), 36);
  // Crime 36 plays its footstep and click and stops nothing; the entrance's frame 1 then silences
  // those and the birds of 33.
  EXPECT_EQ(w.trace.after(mark),
            (std::vector<std::string>{"frame crime 36", "sound play GameTimeline piedsBitume10 loops=1",
                                      "sound play GameTimeline clic1010 loops=1",
                                      "enter Copiedech2cheminEntreeVillage1_659 1", "sound stopall"}));
  EXPECT_TRUE(w.audio.sounding().empty());
  mark = w.trace.mark();
  w.tick();
  EXPECT_EQ(w.trace.after(mark),
            (std::vector<std::string>{
                "enter Copiedech2cheminEntreeVillage1_659 2",
                "sound create Copiedech2cheminEntreeVillage1_659 clic17 /tarnelle/audio/click.mp3",
                "sound create Copiedech2cheminEntreeVillage1_659 sceneJazz13 /tarnelle/audio/sceneJazz.mp3",
                "sound play Copiedech2cheminEntreeVillage1_659 sceneJazz13 loops=9999",
                "sound create Copiedech2cheminEntreeVillage1_659 porte10 /tarnelle/audio/mini/porte3.mp3",
                "sound play Copiedech2cheminEntreeVillage1_659 porte10 loops=1",
            }));
  ASSERT_TRUE(w.waitFor("versBar2", 60));
  EXPECT_EQ(w.entrance()->frame(), 40);
  EXPECT_FALSE(w.entrance()->playing());
  EXPECT_EQ(w.clicks(), 0u) << "the arrival run plays no click";
  EXPECT_TRUE(w.screen.empty()) << *w.screen.begin();
}

TEST(VillageEntrance, EachStopClicksOnArrivalAndTheWaitsGoOnWithTheirConversations) {
  Entrance w;
  ASSERT_TRUE(w.tap("btversbackvil7"));
  ASSERT_TRUE(w.waitFor("versBar2", 60));
  rt::Clip* e = w.entrance();
  // Each step: what to tap, where the entrance stops then. Every arrival plays one click and the
  // tap itself plays nothing.
  struct Step {
    const char* tap;
    int frame;
  };
  const Step steps[] = {{"versBar2", 41},   {"done", 42},       {"versResto2", 43},   {"verscouloir1", 42},
                        {"versResto2", 43}, {"versResto3", 44}, {"verscouloir2", 43}, {"versResto3", 44},
                        {"versEma1", 45},   {"done", 46},       {"done", 47}};
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.tap) + " to " + std::to_string(s.frame));
    const std::size_t before = w.clicks();
    const std::size_t mark = w.trace.mark();
    ASSERT_TRUE(w.tap(s.tap));
    const bool handedOn = std::string(s.tap) == "done";  // the parent plays on at the next tick
    if (handedOn) {
      EXPECT_EQ(w.clicks(), before) << "the conversation's end plays no click";
      w.tick();
    }
    EXPECT_EQ(e->frame(), s.frame);
    EXPECT_FALSE(e->playing());
    EXPECT_EQ(w.clicks(), before + 1);
    std::vector<std::string> lines = w.trace.after(mark);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("sound", 0) == 0; }),
              1);
    // A wait frame shows no control of the entrance: only its conversation goes on from it.
    const bool wait = s.frame == 41 || s.frame >= 45;
    EXPECT_EQ(w.shown("done"), wait);
    w.tick(30);
    EXPECT_EQ(e->frame(), s.frame) << "it holds there";
  }
  EXPECT_EQ(w.sounding("/tarnelle/audio/sceneJazz.mp3"), 1);
  // The last conversation ends: the jazz channel, then every sound, then the game timeline on.
  const std::size_t mark = w.trace.mark();
  ASSERT_TRUE(w.tap("done"));
  w.tick();
  EXPECT_EQ(w.root().frame(), 36);
  EXPECT_TRUE(w.root().playing());
  w.tick();
  std::vector<std::string> lines = w.trace.after(mark);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
            (std::vector<std::string>{"enter Copiedech2cheminEntreeVillage1_659 48",
                                      "sound stop Copiedech2cheminEntreeVillage1_659 sceneJazz13", "sound stopall",
                                      "frame crime 37"}));
  EXPECT_EQ(w.root().frame(), 37);
  EXPECT_EQ(w.entrance(), nullptr) << "crime 37 took it away";
  EXPECT_EQ(w.sounding("/tarnelle/audio/sceneJazz.mp3"), 0);
  EXPECT_TRUE(w.screen.empty()) << *w.screen.begin();
}

TEST(VillageEntrance, ShowsTheBarsPicturesEachOnceOverItsFrames) {
  Entrance w;
  ASSERT_TRUE(w.tap("btversbackvil7"));
  ASSERT_TRUE(w.waitFor("versBar2", 60));
  for (const char* t : {"versBar2", "done", "versResto2", "verscouloir1", "versResto2", "versResto3", "versEma1"}) {
    ASSERT_TRUE(w.tap(t)) << t;
    w.tick();
  }
  w.tap("done");
  w.tick();
  w.tap("done");
  w.tick();
  ASSERT_EQ(w.entrance()->frame(), 47);
  for (const char* file : {"hallbar.jpg", "bar.jpg", "barsalon3.jpg", "bluebarema.jpg", "bartable.png"})
    EXPECT_EQ(w.pictures.count("/tarnelle/images/fonds/" + std::string(file)), 1u) << file;
  // barsalon1.jpg stands over 42 and 43: walking between them keeps the one picture.
  EXPECT_EQ(w.pictures.count("/tarnelle/images/fonds/barsalon1.jpg"), 1u);
  for (const char* bb : {"bb5", "bb6"}) EXPECT_NE(w.entrance()->child(bb), nullptr) << bb;
  EXPECT_EQ(w.entrance()->children().front(), w.entrance()->child("bb5")) << "the pictures beneath the rest";
}

// The path under the bridge with Marie's two parts: part 1 sends it to 62, part 2 may send it
// back to 61 and at last plays it on.
struct BridgePath : Walk {
  BridgePath() {
    standIn("PartOne", {{"done", "End part 1", sendsTo(62)}});
    standIn("PartTwo", {{"again", "Back to part 1", sendsTo(61)}, {"done", "End part 2", playsOn}});
    placeInside(kBridgePath, "PartOne", 61);
    placeInside(kBridgePath, "PartTwo", 62);
    begin();
    load("crime", 30);
  }
  rt::Clip* path() const { return find(kBridgePath); }
};

TEST(BridgePath, MeetsMarieGoesBackToHerFirstPartThreeTimesAndLeadsOnToTheRoad) {
  BridgePath w;
  ASSERT_TRUE(w.tap("btavanceRoute2"));
  ASSERT_EQ(w.root().frame(), 31);
  EXPECT_EQ(w.sounding("/tarnelle/audio/sceneMarie.mp3"), 1);
  w.tick();
  rt::Clip* p = w.path();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->frame(), 2);
  EXPECT_FALSE(p->playing());
  w.tick(20);
  EXPECT_EQ(p->frame(), 2);
  EXPECT_EQ(w.plays(kBridgePath, "clicMarie"), 0u);
  ASSERT_TRUE(w.tap("ch2Marie1"));
  EXPECT_EQ(p->frame(), 3);
  EXPECT_EQ(w.trace.count("sound create ch2cheminsouslePont1_613 clicMarie /tarnelle/audio/click.mp3"), 1u);
  EXPECT_EQ(w.plays(kBridgePath, "clicMarie"), 1u);
  w.tick(57);
  EXPECT_EQ(p->frame(), 60);
  w.tick();
  ASSERT_EQ(p->frame(), 61);
  EXPECT_FALSE(p->playing());
  for (int round = 1; round <= 4; ++round) {
    SCOPED_TRACE(round);
    w.tick(10);
    ASSERT_EQ(p->frame(), 61) << "part 1 holds it";
    ASSERT_TRUE(w.tap("done"));
    ASSERT_EQ(p->frame(), 62);
    w.tick(10);
    EXPECT_EQ(p->frame(), 62) << "part 2 holds it";
    if (round < 4) {
      ASSERT_TRUE(w.tap("again"));
      EXPECT_EQ(p->frame(), 61);
    }
  }
  ASSERT_TRUE(w.tap("done"));
  EXPECT_TRUE(p->playing());
  w.tick(42);
  EXPECT_EQ(p->frame(), 104);
  EXPECT_EQ(w.root().frame(), 31);
  w.tick();
  EXPECT_EQ(p->frame(), 105);
  EXPECT_TRUE(w.root().playing());
  w.tick();
  EXPECT_EQ(w.root().frame(), 32);
  EXPECT_EQ(w.path(), nullptr);
  EXPECT_EQ(w.plays(kBridgePath, "clicMarie"), 1u) << "the one click of the meeting";
  EXPECT_EQ(w.pictures.count("/tarnelle/images/fonds/petitpont2.jpg"), 1u);
  EXPECT_TRUE(w.screen.empty()) << *w.screen.begin();
}

}  // namespace
