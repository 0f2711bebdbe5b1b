// The telephone call on frame 91 of boulangerie: the ring, the answer, thirteen pages, the
// hang-up and the one hand-back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/conversations/telephone_call.h"
#include "tests/harness.h"
#include "tests/screen_check.h"

namespace {

using game::DIaloguet_293;
using Lines = std::vector<std::string>;
const std::string S = "DIaloguet_293";
const std::string kClick = "sound play " + S + " clicclic6 loops=1";

TEST(TelephoneCall, RingsUntilAnsweredPagesThroughHangsUpAndPlaysTheTimelineOnOnce) {
  harness::StartedGame g;
  // The passage's jazz, as a player arrives at aunt Jackie's; then on to the telephone, as a
  // load would go there, with the jazz still playing.
  g.loadWithBank("boulangerie", 68);
  g.root().play();
  g.ticks(30);
  ASSERT_EQ(g.root().frame(), 90);
  const rt::PlaybackId jazz = harness::TraceLog::playbackOf(g.trace.starting("sound play GameTimeline XsceneJazz5").back());
  g.root().gotoAndStop(91, "boulangerie");
  rt::Clip* call = g.find(S);
  ASSERT_NE(call, nullptr);
  const rt::PlaybackId ring = harness::TraceLog::playbackOf(g.trace.starting("sound play " + S + " TelSonnerie").back());
  EXPECT_EQ(g.audio.playback(ring).loops, 999);
  EXPECT_TRUE(g.audio.sounding(jazz));

  // It waits for the answer, however long the ring goes on.
  ASSERT_TRUE(g.untilStopped(*call, DIaloguet_293::kRinging, 1000));
  g.ticks(2000);
  EXPECT_EQ(call->frame(), DIaloguet_293::kRinging);
  testing_support::expectNoScreenProblems(*g.stage);

  // The answer silences the ring and the game timeline's loop; only the call's own plays on.
  g.audio.setLength("/tarnelle/audio/sceneCrime.mp3", 1000);
  std::size_t mark = g.trace.mark();
  ASSERT_TRUE(g.stage->tap("btplaytelephone"));
  EXPECT_EQ(g.trace.after(mark),
            (Lines{"sound stopall", "enter " + S + " 62", "sound stopall",
                   "sound create " + S + " sceneCrime1 /tarnelle/audio/sceneCrime.mp3",
                   "sound create " + S + " clicclic6 /tarnelle/audio/click.mp3", "sound play " + S + " sceneCrime1 loops=999",
                   kClick}));
  EXPECT_FALSE(g.audio.sounding(ring));
  EXPECT_FALSE(g.audio.sounding(jazz));

  // Thirteen taps: the first page shows without a click, every later page and 338 with one.
  ASSERT_TRUE(g.untilStopped(*call, DIaloguet_293::kFirstPage, 1000));
  EXPECT_EQ(g.trace.containing(kClick).size(), 1u) << "only the answer's";
  for (int i = 0; i < DIaloguet_293::kPages; ++i) {
    const int page = DIaloguet_293::kFirstPage + i;
    ASSERT_EQ(call->frame(), page);
    ASSERT_FALSE(call->playing());
    testing_support::expectNoScreenProblems(*g.stage);
    mark = g.trace.mark();
    ASSERT_TRUE(g.stage->tap(DIaloguet_293::kPageButtons[static_cast<std::size_t>(i)]));
    EXPECT_EQ(g.trace.after(mark), (Lines{"enter " + S + " " + std::to_string(page + 1), kClick}));
  }
  EXPECT_TRUE(call->playing()) << "on from the last page into the hang-up";

  // The hang-up over the call's loop; both cut at 475.
  ASSERT_TRUE(g.untilStopped(*call, DIaloguet_293::kLastButton, 1000));
  EXPECT_EQ(g.trace.containing("sound play " + S + " TelRaccroche loops=1").size(), 1u);
  EXPECT_TRUE(g.audio.sounding().empty());
  testing_support::expectNoScreenProblems(*g.stage);

  // The last tap: everything stops, then the click, which is heard.
  mark = g.trace.mark();
  ASSERT_TRUE(g.stage->tap("btplaytelephoneo"));
  EXPECT_EQ(g.trace.after(mark), (Lines{"sound stopall", kClick}));
  const rt::PlaybackId last = harness::TraceLog::playbackOf(g.trace.starting(kClick).back());
  EXPECT_TRUE(g.audio.sounding(last));
  EXPECT_EQ(call->frame(), DIaloguet_293::kLastButton + 1);

  // 562 plays the game timeline on, once; its next frame no longer shows the call.
  g.stage->tick();
  EXPECT_EQ(call->frame(), DIaloguet_293::kHandBack);
  EXPECT_TRUE(g.root().playing());
  mark = g.trace.mark();
  g.stage->tick();
  EXPECT_EQ(g.root().frame(), 92);
  EXPECT_EQ(g.find(S), nullptr);
  g.ticks(600);
  EXPECT_EQ(g.trace.count("frame boulangerie 92"), 1u);
  for (const std::string& l : g.trace.since(mark)) EXPECT_EQ(l.find(" " + S + " "), std::string::npos) << l;
}

}  // namespace
