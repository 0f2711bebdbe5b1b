// Sound cues: the channel holds only the latest playback; stop-all stops every playback.
#include <gtest/gtest.h>

#include <functional>

#include "game/shared/sound_cue.h"
#include "platform/headless.h"
#include "runtime/stage.h"
#include "tests/harness.h"

namespace {

// A host of two frames with a child "noisy" on frame 1 only; the child owns two cues.
struct Noisy : rt::Behaviour {
  // The strings are the names the trace prints after the clip's, as in "sound stop Noisy a #3".
  explicit Noisy(rt::Clip& c) : Behaviour(c), a(c, "a"), b(c, "b") {}
  game::SoundCue a, b;
};

struct Bench {
  rt::Library lib;
  rt::BehaviourRegistry reg;
  // The length of one pass in ticks: a single loop still sounds after 47 ticks and has ended after
  // 48.
  platform::HeadlessAudio audio{48};
  harness::TraceLog trace;
  // Declared after the library, registry, audio and trace it is built with, so it is destroyed
  // before them.
  std::unique_ptr<rt::Stage> stage;
  // Belongs to the child on frame 1; once the host goes to frame 2 that child is gone and this
  // must not be used.
  Noisy* noisy = nullptr;

  Bench() {
    lib.add(rt::clipSymbol("Host", 2, {rt::instance("noisy", "Noisy", 1, 1)}));
    lib.add(rt::clipSymbol("Noisy", 1));
    reg.add<Noisy>("Noisy");
    rt::Services s;
    s.audio = &audio;
    s.trace = &trace;
    stage = std::make_unique<rt::Stage>(lib, reg, s);
    stage->start("Host");
    // Host has two frames, so without this stop a tick could move it off frame 1 and take the
    // noisy child away.
    stage->root()->stop();
    // Cleared before the cues are created, because the last test expects the trace to begin with
    // their create and fetch lines.
    trace.clear();
    noisy = stage->root()->child("noisy")->behaviour<Noisy>();
    noisy->a.create("/tarnelle/audio/a.mp3");
    noisy->b.create("/tarnelle/audio/b.mp3");
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) stage->tick();
  }
  std::vector<rt::PlaybackId> sounding() const { return audio.sounding(); }
};

using Ids = std::vector<rt::PlaybackId>;

TEST(SoundCue, ThreePlaysThenAChannelStopStopsOnlyTheThird) {
  Bench b;
  b.noisy->a.play();
  b.noisy->a.play();
  b.noisy->a.play();
  // Playback ids count up from 1 in the order of the plays, and a new play does not cut off the
  // earlier ones.
  EXPECT_EQ(b.sounding(), (Ids{1, 2, 3}));
  b.noisy->a.stop();
  EXPECT_EQ(b.sounding(), (Ids{1, 2}));
  // Lines in full carry the tick as a prefix, T0 here because no tick has run; the entries of
  // lines, compared in the last test, do not.
  EXPECT_EQ(b.trace.full.back(), "T0 sound stop Noisy a #3");
}

TEST(SoundCue, StopAllThenPlaySoundsOnlyTheLaterPlayback) {
  Bench b;
  b.noisy->a.play(game::kLoopForever);
  b.noisy->b.play(game::kLoopForever);
  game::StopAllSounds(*b.stage->root());
  b.noisy->a.play();
  // The two stopped loops took ids 1 and 2, so the later play is 3.
  EXPECT_EQ(b.sounding(), (Ids{3}));
  // The channels keep the stopped playbacks: stopping b again is harmless.
  b.noisy->b.stop();
  EXPECT_EQ(b.sounding(), (Ids{3}));
}

TEST(SoundCue, ReCreatingACueLeavesTheOldPlaybackOutOfReach) {
  Bench b;
  b.noisy->a.play(game::kLoopForever);
  b.noisy->a.create("/tarnelle/audio/a.mp3");  // the frame entered again
  EXPECT_EQ(b.noisy->a.channel(), 1u);        // until it plays again the channel keeps #1
  // This play becomes #2 and replaces #1 in the channel, so the stop below ends #2 and leaves #1
  // looping.
  b.noisy->a.play(game::kLoopForever);
  b.noisy->a.stop();
  EXPECT_EQ(b.sounding(), (Ids{1}));  // a stacked loop only stop-all ends
  game::StopAllSounds(*b.stage->root());
  EXPECT_TRUE(b.sounding().empty());
}

TEST(SoundCue, LoopCountsEndOrDoNot) {
  struct Row {
    int loops;
    int ticks;
    bool sounding;
  };
  // With 48 ticks a pass, two loops last 2 x 48 = 96 ticks, hence true at 95 and false at 96; 9999
  // loops would need 479952, far beyond 20000.
  const Row rows[] = {{1, 47, true}, {1, 48, false}, {2, 95, true}, {2, 96, false}, {9999, 20000, true}};
  for (const Row& r : rows) {
    // A new bench for each row makes its playback number 1 again, the id asked for below.
    Bench b;
    b.noisy->a.play(r.loops);
    b.ticks(r.ticks);
    EXPECT_EQ(b.audio.sounding(1), r.sounding) << r.loops << " loops after " << r.ticks << " ticks";
  }
}

TEST(SoundCue, StoppingACueNeverPlayedIsHarmless) {
  Bench b;
  b.noisy->b.stop();
  EXPECT_EQ(b.trace.full.back(), "T0 sound stop Noisy b none");
  EXPECT_EQ(b.audio.plays(), 0u);
}

TEST(SoundCue, APlaybackOutlivesTheClipThatStartedIt) {
  Bench b;
  b.noisy->a.play(game::kLoopForever);
  b.stage->root()->gotoAndStop(2);  // removes the noisy child
  EXPECT_EQ(b.stage->root()->child("noisy"), nullptr);
  // 100 ticks is more than two passes of 48, so the sound is still looping and not just finishing
  // its first pass.
  b.ticks(100);
  EXPECT_EQ(b.sounding(), (Ids{1}));
}

TEST(SoundCue, PlayingOnTheFrameThatCreatesItStartsAtOnce) {
  Bench b;
  rt::Clip& root = *b.stage->root();
  // This cue is made on the root clip, so the trace names Host as its owner.
  game::SoundCue c(root, "c");
  c.create("/tarnelle/audio/mini/eclair.mp3");
  c.play();
  // The whole trace is compared: each create is followed by its fetch, and the play comes straight
  // after with no tick between.
  EXPECT_EQ(b.trace.lines,
            (std::vector<std::string>{"sound create Noisy a /tarnelle/audio/a.mp3", "fetch /tarnelle/audio/a.mp3",
                                      "sound create Noisy b /tarnelle/audio/b.mp3", "fetch /tarnelle/audio/b.mp3",
                                      "sound create Host c /tarnelle/audio/mini/eclair.mp3",
                                      "fetch /tarnelle/audio/mini/eclair.mp3", "sound play Host c loops=1 #1"}));
  EXPECT_TRUE(b.audio.sounding(1));
}

}  // namespace
