// The plank puzzle with the game timeline: the look before the bridge, the take after it, the
// river and the laying, and on to the far bank.
#include <gtest/gtest.h>

#include "game/flow/location_frame.h"
#include "tests/walk_harness.h"

namespace {

using walk_test::Walk;

constexpr const char* kPlank = "Plasdfsdfnche_335";
const std::string kBirds = "/tarnelle/audio/sceneOiseaux.mp3";
const std::string kRiver = "/tarnelle/audio/sceneRiviere.mp3";

// The plank's own sound lines since `mark`, playback numbers taken off, each after the frame of
// the plank that played it ("@51").
std::vector<std::string> plankSounds(const Walk& w, std::size_t mark) {
  std::vector<std::string> out;
  const std::string enter = std::string("enter ") + kPlank + " ";
  for (const std::string& l : w.trace.after(mark)) {
    if (l.rfind(enter, 0) == 0) out.push_back("@" + l.substr(enter.size()));
    if (l.rfind("sound ", 0) == 0 && l.find(kPlank) != std::string::npos) out.push_back(l);
  }
  // Only the frames that sound.
  std::vector<std::string> kept;
  for (std::size_t i = 0; i < out.size(); ++i)
    if (out[i][0] != '@' || (i + 1 < out.size() && out[i + 1][0] != '@')) kept.push_back(out[i]);
  return kept;
}

TEST(Plank, BeforeTheBridgeItOnlyTurnsBetweenItsFirstTwoFrames) {
  Walk w;
  w.begin();
  w.load("crime", 13);
  ASSERT_TRUE(w.tap("btversVersChemin2"));
  rt::Clip* plank = w.root().child("planche");
  ASSERT_NE(plank, nullptr);
  ASSERT_TRUE(plank->visible());
  const std::size_t mark = w.trace.mark();
  for (const char* back : {"planche2xyz123", "planche2xyz123b"}) {
    SCOPED_TRACE(back);
    EXPECT_EQ(plank->frame(), 1);
    EXPECT_FALSE(w.shown("planche3xyz1234"));
    ASSERT_TRUE(w.tap("plancheplanchexyz123"));
    EXPECT_EQ(plank->frame(), 2);
    EXPECT_FALSE(plank->playing());
    ASSERT_TRUE(w.tap(back));
    EXPECT_EQ(plank->frame(), 1);
    w.tick(60);
    EXPECT_EQ(plank->frame(), 1);
  }
  EXPECT_TRUE(plankSounds(w, mark).empty()) << "nothing plays";
  EXPECT_EQ(w.root().frame(), 14);
  EXPECT_TRUE(w.screen.empty()) << *w.screen.begin();
}

TEST(Plank, TakenCarriedAndLaidItBringsThePlayerToTheFarBank) {
  Walk w;
  w.begin();
  w.load("crime", 14);
  rt::Clip* plank = w.root().child("planche");
  ASSERT_NE(plank, nullptr);
  auto fromTheBridge = [&] {
    ASSERT_TRUE(w.tap("verscheminPlanche2"));
    ASSERT_EQ(w.root().frame(), 15);
    EXPECT_EQ(w.root().child("planche"), plank) << "one plank over 14 and 15";
    EXPECT_FALSE(plank->visible());
    ASSERT_TRUE(w.tap("versRetourChemin1xx"));
    ASSERT_EQ(w.root().frame(), 14);
    EXPECT_EQ(w.root().child("planche"), plank);
    EXPECT_TRUE(plank->visible());
    EXPECT_EQ(plank->frame(), 3);
    EXPECT_FALSE(plank->playing());
  };
  auto take = [&] {
    ASSERT_TRUE(w.tap("planche3xyz1234"));
    EXPECT_EQ(plank->frame(), 4);
    EXPECT_TRUE(plank->playing());
    w.tick(46);
    ASSERT_EQ(plank->frame(), 50);
    EXPECT_FALSE(plank->playing());
  };
  fromTheBridge();
  w.tap("plancheplanchexyz123");  // the look of frame 1 is gone: frame 3 stays
  EXPECT_EQ(plank->frame(), 3);
  take();
  // Back from the bridge once more, the plank lies at frame 3 again and must be taken again.
  fromTheBridge();
  const std::size_t mark = w.trace.mark();
  take();
  EXPECT_EQ(w.sounding(kBirds), 1) << "the game timeline's birds still sound";
  ASSERT_TRUE(w.tap("plancheplancheplanchevers"));
  EXPECT_EQ(plank->frame(), 51);
  EXPECT_FALSE(plank->playing());
  EXPECT_EQ(w.sounding(kBirds), 0) << "the stop-all silenced them";
  EXPECT_EQ(w.sounding(kRiver), 1);
  ASSERT_TRUE(w.tap("btInstallPlanche1234"));
  w.tick(44);
  ASSERT_EQ(plank->frame(), 96);
  EXPECT_EQ(w.root().frame(), 14);
  EXPECT_EQ(w.sounding(kRiver), 1) << "the plank's river goes on to the far bank";
  EXPECT_EQ(w.sounding(kBirds), 0);
  w.tick();
  EXPECT_EQ(w.root().frame(), 16);
  EXPECT_FALSE(w.root().playing());
  EXPECT_EQ(w.root().child("planche"), nullptr);
  EXPECT_EQ(plankSounds(w, mark),
            (std::vector<std::string>{
                "@11", "sound create Plasdfsdfnche_335 Trompette11 /tarnelle/audio/mini/Trompette.mp3",
                "sound play Plasdfsdfnche_335 Trompette11 loops=1", "@51",
                "sound create Plasdfsdfnche_335 sceneRiviere11 /tarnelle/audio/sceneRiviere.mp3",
                "sound play Plasdfsdfnche_335 sceneRiviere11 loops=9999",
                "sound create Plasdfsdfnche_335 piedsPont11 /tarnelle/audio/mini/piedsPont.mp3",
                "sound play Plasdfsdfnche_335 piedsPont11 loops=1",
                "sound create Plasdfsdfnche_335 clic11 /tarnelle/audio/click.mp3",
                "sound play Plasdfsdfnche_335 clic11 loops=1", "@52",
                "sound create Plasdfsdfnche_335 clic11b /tarnelle/audio/click.mp3",
                "sound play Plasdfsdfnche_335 clic11b loops=1", "@77",
                "sound play Plasdfsdfnche_335 Trompette11 loops=1",  // the cue of 11: no new fetch
            }));
  std::vector<std::string> fetched = w.trace.since(mark);
  EXPECT_EQ(std::count(fetched.begin(), fetched.end(), "fetch /tarnelle/audio/mini/Trompette.mp3"), 1);
  // The far bank stops all sounds: its own river is the one that sounds.
  EXPECT_EQ(w.sounding(kRiver), 1);
  EXPECT_TRUE(w.screen.empty()) << *w.screen.begin();
}

}  // namespace
