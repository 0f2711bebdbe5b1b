// The bedroom, entered from the frame in front of its door in both village sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/harness.h"
#include "tests/screen_check.h"

namespace {

using Lines = std::vector<std::string>;

struct Door {
  const char* scene;
  int front;  // the frame in front of the door, where the bedroom sends the game timeline back
  const char* exit;
  const char* bedroom;
};

// The scene name crime appears twice, with different frames and different rooms, so a row is
// identified by scene and frame together. PrintTo writes both for that reason.
const Door kDoors[] = {
    {"boulangerie", 5, "verschambreinterieur", "chambreZ2_157"},
    {"crime", 5, "verschambreinterieurz", "chambreZ2_157"},
    {"crime", 52, "averschambreinterieur", "CopiedechambreZ22_807"},
};

void PrintTo(const Door& d, std::ostream* os) { *os << d.scene << " " << d.front; }

const std::string kMusic = "/tarnelle/audio/sceneChambre.mp3";

// Goes from each sounding playback to its sound and from there to the file path. A file that
// sounds twice is listed twice, so comparing the whole list also catches doubled music.
std::vector<std::string> soundingPaths(const harness::Game& g) {
  std::vector<std::string> out;
  for (rt::PlaybackId id : g.audio.sounding()) out.push_back(g.audio.path(g.audio.playback(id).sound));
  return out;
}

class Bedroom : public ::testing::TestWithParam<Door> {};

TEST_P(Bedroom, SilencesItsArrivalLoopsBetweenTwoViewsAndLeavesStoppingOnlyItsMusic) {
  const Door& d = GetParam();
  const std::string s = d.bedroom;
  harness::StartedGame g;
  g.loadWithBank(d.scene, d.front);
  ASSERT_TRUE(g.stage->tap(d.exit));
  // The game timeline's frame ran first; the room's frame 1 silenced it on the same tick.
  rt::Clip* room = g.find(d.bedroom);
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(soundingPaths(g), (std::vector<std::string>{kMusic}));

  ASSERT_TRUE(g.untilStopped(*room, 50, 100));
  EXPECT_EQ(g.stage->findShown("retoura1ze"), nullptr) << "the way out is on the second view";
  // Two rounds, because only a return to the first view could start the music again. Each round
  // ends on that view, so the way out needs one more tap on btchambreint1 below.
  for (int round = 0; round < 2; ++round) {
    std::size_t mark = g.trace.mark();
    ASSERT_TRUE(g.stage->tap("btchambreint1"));
    EXPECT_EQ(g.trace.after(mark), (Lines{"sound play " + s + " cliclic11 loops=1", "enter " + s + " 51"}));
    testing_support::expectNoScreenProblems(*g.stage);
    mark = g.trace.mark();
    ASSERT_TRUE(g.stage->tap("btchambreint2"));
    // Going back to frame 30 leaves no enter line, unlike frame 51, so the arrival is checked on
    // the clip itself.
    EXPECT_EQ(g.trace.after(mark), (Lines{"sound play " + s + " cliclic11 loops=1"}));
    EXPECT_EQ(room->frame(), 30);
    ASSERT_TRUE(g.untilStopped(*room, 50, 100));
    testing_support::expectNoScreenProblems(*g.stage);
  }
  EXPECT_EQ(g.trace.containing("sound play " + s + " XsceneChambre5 loops=9999").size(), 1u) << "never restarted";
  EXPECT_EQ(g.sounding(kMusic), 1);

  ASSERT_TRUE(g.stage->tap("btchambreint1"));
  std::size_t mark = g.trace.mark();
  ASSERT_TRUE(g.stage->tap("retoura1ze"));
  Lines out = g.trace.after(mark);
  ASSERT_GE(out.size(), 2u);
  EXPECT_EQ(out[0], "sound stop " + s + " XsceneChambre5");
  // The lists are compared by position: a stop-all would stand between the music's own stop and
  // the game timeline's frame, and would push this line out of place.
  EXPECT_EQ(out[1], "frame " + std::string(d.scene) + " " + std::to_string(d.front)) << "no stop-all of its own";
  EXPECT_EQ(g.root().scene(), d.scene);
  EXPECT_EQ(g.root().frame(), d.front);
  EXPECT_FALSE(g.root().playing());
  EXPECT_EQ(g.find(d.bedroom), nullptr);
  EXPECT_EQ(g.sounding(kMusic), 0);
  EXPECT_EQ(g.sounding("/tarnelle/audio/sceneOiseaux.mp3"), 1) << "the birds again";
}

INSTANTIATE_TEST_SUITE_P(BothSets, Bedroom, ::testing::ValuesIn(kDoors));

}  // namespace
