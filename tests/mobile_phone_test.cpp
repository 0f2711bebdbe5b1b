// The mobile phone on crime 43: silence, the ring through the pick-up, the call held for its
// conversation, two keypad beeps, and the hand-back in silence.
#include "game/conversations/mobile_phone.h"

#include <gtest/gtest.h>

#include "tests/walk_harness.h"

namespace {

using walk_test::playsOn;
using walk_test::Walk;

constexpr const char* kPhone = "telephoneMobile_774";
const std::string kRing = "/tarnelle/audio/mini/TelephoneSonnerie2.mp3";
const std::string kCall = "/tarnelle/audio/sceneTelephone.mp3";

struct Phone : Walk {
  Phone() {
    standIn("Boss", {{"done", "End the call", playsOn}});
    placeInside(kPhone, "Boss", game::telephoneMobile_774::kCall);
    begin();
    // With a length given, the footstep has not run out by the time the phone appears, so its
    // silence must come from the stop-all.
    audio.setLength("/tarnelle/audio/mini/piedsBitume.mp3", 100);
    load("crime", 42);
  }
  rt::Clip* phone() const { return find(kPhone); }
};

TEST(MobilePhone, ItsFirstFrameSilencesWhatTheVillageStartedOnTheSameTick) {
  Phone w;
  EXPECT_EQ(w.sounding("/tarnelle/audio/sceneOiseaux.mp3"), 1);
  const std::size_t mark = w.trace.mark();
  ASSERT_TRUE(w.tap("btversvillagee20"));
  ASSERT_EQ(w.root().frame(), 43);
  // The order is the point: frame 43 starts its footstep and click first and the phone's frame 1
  // stops everything after them, which is why the ring has to wait for frame 2.
  EXPECT_EQ(w.trace.after(mark),
            (std::vector<std::string>{"frame crime 43", "sound play GameTimeline piedsBitume10 loops=1",
                                      "sound play GameTimeline clic1010 loops=1", "enter telephoneMobile_774 1",
                                      "sound stopall"}));
  EXPECT_TRUE(w.audio.sounding().empty()) << "the birds of 42 and the footstep and click of 43 are gone";
  w.tick();
  EXPECT_EQ(w.phone()->frame(), 2);
  EXPECT_EQ(w.sounding(kRing), 1) << "the ring starts one frame later";
}

TEST(MobilePhone, RingsThroughThePickUpTakesTheCallAndHandsBackInSilence) {
  Phone w;
  // A short length, so that a ring played just once would be over well before the long waits
  // below.
  w.audio.setLength(kRing, 5);
  ASSERT_TRUE(w.tap("btversvillagee20"));
  w.tick();
  rt::Clip* p = w.phone();
  ASSERT_EQ(p->frame(), 2);
  EXPECT_FALSE(p->playing());
  EXPECT_EQ(w.trace.count("sound create telephoneMobile_774 clic20a /tarnelle/audio/click.mp3"), 1u);
  // The click is made on frame 2 but first played on frame 3, after the pick-up.
  EXPECT_EQ(w.plays(kPhone, "clic20a"), 0u);
  EXPECT_FALSE(w.shown("invisiblephone1"));
  w.tick(30);
  EXPECT_EQ(p->frame(), 2) << "it rings until it is picked up";
  ASSERT_TRUE(w.tap("mobilephone1"));
  EXPECT_TRUE(p->playing());
  w.tick();
  EXPECT_EQ(p->frame(), 3);
  EXPECT_EQ(w.plays(kPhone, "clic20a"), 1u);
  // From 3, these 17 ticks lead to 20, where the phone stops again. The ring goes on until the
  // second tap, on invisiblephone1, leads to 21.
  for (int f = 4; f <= 20; ++f) {
    w.tick();
    EXPECT_EQ(w.sounding(kRing), 1) << "still ringing on frame " << f;
  }
  ASSERT_EQ(p->frame(), 20);
  EXPECT_FALSE(p->playing());
  w.tick(40);
  EXPECT_EQ(w.sounding(kRing), 1) << "the first tap does not end the ring";
  ASSERT_TRUE(w.tap("invisiblephone1"));
  w.tick();
  EXPECT_EQ(p->frame(), 21);
  EXPECT_EQ(w.sounding(kRing), 0);
  w.tick();
  ASSERT_EQ(p->frame(), 22);
  EXPECT_FALSE(p->playing());
  EXPECT_EQ(w.sounding(kCall), 1);
  EXPECT_EQ(w.plays(kPhone, "TelephoneTouche"), 1u);
  w.tick(100);
  EXPECT_EQ(p->frame(), 22) << "the call waits for its conversation";
  EXPECT_EQ(w.sounding(kCall), 1);
  ASSERT_TRUE(w.tap("done"));
  w.tick();
  EXPECT_EQ(p->frame(), 23);
  EXPECT_EQ(w.plays(kPhone, "TelephoneTouche"), 2u) << "the second beep as the call goes on";
  EXPECT_EQ(w.sounding(kCall), 1);
  // 23 + 18 = 41, the last frame before the hand-back on 42.
  w.tick(18);
  ASSERT_EQ(p->frame(), 41);
  EXPECT_TRUE(w.audio.sounding().empty()) << "the call ambience stops one frame before the hand-back";
  const std::size_t mark = w.trace.mark();
  w.tick();
  EXPECT_EQ(p->frame(), 42);
  EXPECT_TRUE(w.root().playing());
  // The last frame adds no sound line: it only plays the game timeline on, which goes from 43 to
  // 44 on the next tick and takes the phone off.
  EXPECT_EQ(w.trace.after(mark), (std::vector<std::string>{"enter telephoneMobile_774 42"}));
  w.tick();
  EXPECT_EQ(w.root().frame(), 44);
  EXPECT_EQ(w.phone(), nullptr);
  EXPECT_EQ(w.trace.count("sound create telephoneMobile_774 Sonnerie2 /tarnelle/audio/mini/TelephoneSonnerie2.mp3"),
            1u);
  EXPECT_EQ(w.plays(kPhone, "TelephoneTouche"), 2u);
  // The message after << is evaluated only when the check fails, so begin() is read only when the
  // set has an entry.
  EXPECT_TRUE(w.screen.empty()) << *w.screen.begin();
}

}  // namespace
