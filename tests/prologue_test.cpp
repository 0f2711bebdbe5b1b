// The intro cinematic and the prologue walk, played headless: by the script driver as a player
// would, and by hand for the edge cases.
#include <gtest/gtest.h>

#include <algorithm>

#include <sstream>

#include "app/script_runner.h"
#include "game/flow/title_and_intro.h"
#include "tests/screen_check.h"
#include "tests/title_harness.h"

using title_test::Game;
using title_test::TraceLog;
using Lines = std::vector<std::string>;

namespace {

// Looks among the root's direct children alone and gives null when the clip is not there.
// CinematicSkip relies on that null to show that the film left with frame 1, so a caller that goes
// on to use the film should check the result first.
rt::Clip* cinematicOf(Game& g) {
  for (rt::Clip* c : g.root().children())
    if (c->symbol() == "Symbole247_16") return c;
  return nullptr;
}

// The game timeline's own lines from `mark` on: its frames and the sounds of its cues.
Lines timelineLines(const TraceLog& t, std::size_t mark) {
  Lines out;
  // Three kinds of line pass: those beginning with "frame ", those naming GameTimeline between
  // spaces, and the bare "sound stopall". A film line such as "sound play Symbole247_16 clicintro1
  // loops=1" is dropped, so the walk can be compared without the cinematic's own sounds.
  for (const std::string& l : t.after(mark))
    if (l.rfind("frame ", 0) == 0 || l.find(" GameTimeline ") != std::string::npos || l == "sound stopall") out.push_back(l);
  return out;
}

TEST(Prologue, AScriptedNewGameWalksToTheDoorAndWaitsOnTheConversationFrame) {
  Game g;
  g.start("GameTimeline");
  std::ostringstream err;
  app::ScriptRunner runner(*g.stage, err, [&] { return g.system.quitRequested(); });
  // Each tap moves the walk one stop on: next1 from frame 3 to 4, portail1 to 5, next2 to 6,
  // portail2 to 7, next3 to 22, then the three door controls through the knocks. The last 100
  // ticks are more than the way from 25 to 92 takes, so ticks are left over to show that the
  // timeline really waits there.
  std::istringstream script(
      "await boutonA\n"
      "tap boutonA\n"
      "tick 10\n"
      "tap passervideo\n"
      "await btzzzzzzz\n"
      "tap btzzzzzzz\n"
      "await next1\n"
      "tap next1\ntap portail1\ntap next2\ntap portail2\ntap next3\n"
      "tap porte1\ntap porte1b\ntap porte1c\n"
      "tick 100\n");
  // A set, so a complaint that comes up again on later ticks is reported once.
  std::set<std::string> screen;
  ASSERT_EQ(testing_support::runChecked(runner, *g.stage, script, screen), 0) << err.str();
  for (const std::string& p : screen) ADD_FAILURE() << p;

  Lines walk;
  bool in = false;
  for (const std::string& l : timelineLines(g.trace, 0)) {
    // Drops what the title and the cinematic logged. Once frame 3 is seen the flag stays set, so
    // later lines are kept in their order.
    if (l == "frame hunter 3") in = true;
    if (!in) continue;
    // The frames the walk plays through say nothing of interest here.
    if (l.rfind("frame hunter ", 0) == 0) {
      // "frame hunter " is 13 characters long, so the number starts at index 13.
      int f = std::stoi(l.substr(13));
      if (f > 26 && f != 54 && f != 92) continue;
    }
    walk.push_back(l);
  }
  // Order matters: a frame's line comes before its sounds, and frame 54 starts the jazz before it
  // stops the birds. Frames 8 to 21 would pass the filter above, so their absence shows that next3
  // leads straight from 7 to 22.
  EXPECT_EQ(walk, (Lines{
                      "frame hunter 3", "sound play GameTimeline sceneOiseaux loops=9999",
                      "frame hunter 4", "sound play GameTimeline piedsGraviers loops=1", "sound play GameTimeline clicclic loops=1",
                      "frame hunter 5", "sound play GameTimeline portail loops=1", "sound play GameTimeline clicclic loops=1",
                      "frame hunter 6", "sound play GameTimeline piedsGraviers loops=1", "sound play GameTimeline clicclic loops=1",
                      "frame hunter 7", "sound play GameTimeline portail loops=1", "sound play GameTimeline clicclic loops=1",
                      "frame hunter 22", "sound play GameTimeline piedsGraviers loops=1",
                      "frame hunter 23", "sound play GameTimeline toctoc loops=1",
                      "frame hunter 24", "sound play GameTimeline toctoc loops=1",
                      "frame hunter 25", "sound play GameTimeline toctoc loops=1",
                      "frame hunter 26", "sound play GameTimeline toctoc loops=1", "sound play GameTimeline porte3 loops=1",
                      "frame hunter 54", "sound play GameTimeline sceneJazz loops=9999", "sound stop GameTimeline sceneOiseaux",
                      "frame hunter 92",
                  }));
  EXPECT_EQ(g.trace.containing("sound play GameTimeline toctoc").size(), 4u) << "four knocks";
  EXPECT_EQ(g.root().scene(), "hunter");
  EXPECT_EQ(g.root().frame(), 92);
  EXPECT_FALSE(g.root().playing());
  // The jazz still sounds while the conversation runs; the birds do not.
  rt::PlaybackId jazz = TraceLog::playbackOf(g.trace.starting("sound play GameTimeline sceneJazz").back());
  // The checks go by playback id, taken from the trace line of the latest start, so they follow
  // that one sounding and not just a sound of that name.
  rt::PlaybackId birds = TraceLog::playbackOf(g.trace.starting("sound play GameTimeline sceneOiseaux").back());
  EXPECT_TRUE(g.audio.sounding(jazz));
  EXPECT_FALSE(g.audio.sounding(birds));
}

TEST(Prologue, AfterTheConversationTheWalkGoesOnThroughAClickIntoTheVillage) {
  Game g;
  ASSERT_TRUE(title_test::toWalk(g));
  // The string_view chooses the overload that takes text, not a frame number. It has to land where
  // porte1 is shown, or the next tap fails.
  g.root().gotoAndStop(std::string_view("20"));  // as if walked to the door
  ASSERT_TRUE(g.stage->tap("porte1"));
  ASSERT_TRUE(g.stage->tap("porte1b"));
  ASSERT_TRUE(g.stage->tap("porte1c"));
  ASSERT_TRUE(title_test::tickUntil(g, "hunter", 92, 200));
  // The timeline stands stopped on 92 and ticks alone do not move it. After play() the next stop,
  // 113, is 21 frames on, within the 30 allowed.
  g.root().play();  // the conversation's hand-back
  ASSERT_TRUE(title_test::tickUntil(g, "hunter", 113, 30));
  g.ticks(20);
  EXPECT_EQ(g.root().frame(), 113) << "waits for its control";
  std::size_t m = g.trace.mark();
  ASSERT_TRUE(g.stage->tap("retoure1"));
  // No tick lies between the tap and this check: the tap itself moves the timeline to 114 and
  // sounds the click.
  EXPECT_EQ(timelineLines(g.trace, m), (Lines{"frame hunter 114", "sound play GameTimeline clicclic loops=1"}));
  EXPECT_TRUE(g.root().playing());
  ASSERT_TRUE(title_test::tickUntil(g, "boulangerie", 1, 30));
  Lines end = timelineLines(g.trace, m);
  const Lines leaving{"frame hunter 133", "sound stopall", "frame boulangerie 1"};
  // std::search wants the three lines next to one another, so no other timeline line may come
  // between the stop of the sounds on 133 and the first frame of boulangerie.
  EXPECT_NE(std::search(end.begin(), end.end(), leaving.begin(), leaving.end()), end.end());
}

// --- the cinematic

TEST(IntroCinematic, UnskippedItRunsToItsWaitAndStaysThere) {
  Game g;
  title_test::toTitle(g);
  ASSERT_TRUE(g.stage->tap("boutonA"));
  rt::Clip* film = cinematicOf(g);
  ASSERT_NE(film, nullptr);
  std::size_t m = g.trace.mark();
  // The film already stands on frame 1 after the tap, so kWait - 1 ticks bring it exactly to
  // kWait.
  g.ticks(game::Symbole247_16::kWait - 1);
  EXPECT_EQ(film->frame(), game::Symbole247_16::kWait);
  // The mark was taken after the tap, so what frame 1 logged is not in this list. The click is
  // created here but not played: that waits for the continue control.
  EXPECT_EQ(g.trace.after(m), (Lines{"enter Symbole247_16 2", "enter Symbole247_16 1840", "sound stopall",
                                     "sound create Symbole247_16 cricketz1 /tarnelle/audio/sceneCricket.mp3",
                                     "sound play Symbole247_16 cricketz1 loops=9999", "enter Symbole247_16 1895",
                                     "sound create Symbole247_16 clicintro1 /tarnelle/audio/click.mp3"}));
  g.ticks(5000);
  EXPECT_EQ(film->frame(), game::Symbole247_16::kWait) << "no time-out moves it on";
  EXPECT_EQ(g.root().frame(), 1);
}

// The parameter: ticks between new game and the skip.
class CinematicSkip : public ::testing::TestWithParam<int> {};

TEST_P(CinematicSkip, ResumesAt1795WithTheMusicUntil1840AndStillWaitsForContinue) {
  Game g;
  title_test::toTitle(g);
  ASSERT_TRUE(g.stage->tap("boutonA"));
  rt::Clip* film = cinematicOf(g);
  g.ticks(GetParam());
  ASSERT_TRUE(g.stage->tap("passervideo"));
  EXPECT_EQ(film->frame(), game::Symbole247_16::kSkipTo);
  rt::PlaybackId music = TraceLog::playbackOf(g.trace.starting("sound play Symbole247_16 hunter").back());
  rt::PlaybackId thunder = TraceLog::playbackOf(g.trace.starting("sound play GameTimeline eclairintro").back());
  // Lengths far beyond the ticks of this test, so that neither sound can run out by itself. The
  // silence checked at 1840 must then come from the stop.
  g.audio.setLength("/tarnelle/audio/hunter.mp3", 100000);
  g.audio.setLength("/tarnelle/audio/mini/eclair.mp3", 100000);
  // Ends one frame short of kAmbience: from 1795, 44 ticks reach 1839, and the single tick after
  // the check enters 1840.
  g.ticks(game::Symbole247_16::kAmbience - game::Symbole247_16::kSkipTo - 1);
  EXPECT_TRUE(g.audio.sounding(music)) << "the music goes on until 1840";
  g.stage->tick();
  EXPECT_FALSE(g.audio.sounding(music));
  EXPECT_FALSE(g.audio.sounding(thunder)) << "1840 stops every sound, the thunderclap too";
  g.ticks(200);
  EXPECT_EQ(film->frame(), game::Symbole247_16::kWait);
  EXPECT_EQ(g.stage->findShown("passervideo"), nullptr);

  // Continue: the click, the ending, every sound stopped, then the game timeline plays on.
  std::size_t m = g.trace.mark();
  ASSERT_TRUE(g.stage->tap("btzzzzzzz"));
  EXPECT_EQ(g.trace.after(m), (Lines{"sound play Symbole247_16 clicintro1 loops=1"}));
  EXPECT_EQ(film->frame(), game::Symbole247_16::kWait + 1);
  // The tap has already moved the film to kWait + 1, so this many ticks leave it on kEnd - 1, with
  // the game timeline still on frame 1.
  g.ticks(game::Symbole247_16::kEnd - game::Symbole247_16::kWait - 2);
  EXPECT_EQ(g.root().frame(), 1);
  m = g.trace.mark();
  g.stage->tick();
  EXPECT_EQ(g.trace.after(m), (Lines{"enter Symbole247_16 1970", "sound stop Symbole247_16 hunter", "sound stopall"}));
  EXPECT_TRUE(g.audio.sounding().empty());
  // The film's last frame sets the game timeline playing, but the timeline moves only with the
  // next tick, which enters frame 2 and stops the sounds once more.
  EXPECT_TRUE(g.root().playing());
  m = g.trace.mark();
  g.stage->tick();
  EXPECT_EQ(g.trace.after(m), (Lines{"frame hunter 2", "sound stopall"}));
  EXPECT_EQ(cinematicOf(g), nullptr) << "removed with the frame it stood on";
}

// Skips near the start, midway and at the last moment: 1793 ticks after frame 1 the film is on
// 1794, one frame before the place the skip leads to.
INSTANTIATE_TEST_SUITE_P(AtAnyTime, CinematicSkip, ::testing::Values(1, 900, 1793));

// --- loading into the walk

struct WalkLoad {
  int frame;
  Lines sounds;  // what the frame loaded plays
};

TEST(PrologueLoad, AWalkFramePlaysItsOwnSoundsButNoBirdsAndTheWalkGoesOn) {
  const WalkLoad cases[] = {
      {4, {"sound play GameTimeline piedsGraviers loops=1", "sound play GameTimeline clicclic loops=1"}},
      {5, {"sound play GameTimeline portail loops=1", "sound play GameTimeline clicclic loops=1"}},
      {6, {"sound play GameTimeline piedsGraviers loops=1", "sound play GameTimeline clicclic loops=1"}},
      {7, {"sound play GameTimeline portail loops=1", "sound play GameTimeline clicclic loops=1"}},
      {22, {"sound play GameTimeline piedsGraviers loops=1"}},
      {23, {"sound play GameTimeline toctoc loops=1"}},
      {24, {"sound play GameTimeline toctoc loops=1"}},
  };
  for (const WalkLoad& c : cases) {
    SCOPED_TRACE(c.frame);
    Game g;
    // The record holds the frame number as text, and it is written before the title is reached, so
    // that charge1 has something to load.
    g.memoryRecords.write("saveMonJeu", {{"numImage", std::to_string(c.frame)}, {"numSeq", "hunter"}});
    title_test::toTitle(g);
    std::size_t m = g.trace.mark();
    ASSERT_TRUE(g.stage->tap("charge1"));
    // Loading stops the title's crickets before it enters the saved frame. The frame's own sounds
    // follow in the order of the table.
    Lines expected{"sound stop GameTimeline cricket", "frame hunter " + std::to_string(c.frame)};
    expected.insert(expected.end(), c.sounds.begin(), c.sounds.end());
    EXPECT_EQ(timelineLines(g.trace, m), expected);
    EXPECT_FALSE(g.root().playing());
    // Walk on to the conversation: frame 54 stops a birds channel that holds nothing.
    const std::pair<int, const char*> next[] = {{4, "portail1"}, {5, "next2"}, {6, "portail2"}, {7, "next3"},
                                                {22, "porte1"}, {23, "porte1b"}, {24, "porte1c"}};
    for (auto [f, control] : next) {
      // Leaves out the controls of stops before the loaded one: a game loaded on 6 starts with
      // portail2, one loaded on 23 with porte1b.
      if (f < c.frame) continue;
      ASSERT_TRUE(g.stage->tap(control)) << control;
    }
    ASSERT_TRUE(title_test::tickUntil(g, "hunter", 92, 200));
    EXPECT_TRUE(g.trace.has("sound stop GameTimeline sceneOiseaux none"));
    // The birds start on frame 3, which a load on a later frame never enters. The stop on 54 must
    // therefore cope with an empty channel, which the trace marks with "none".
    EXPECT_TRUE(g.trace.starting("sound play GameTimeline sceneOiseaux").empty());
  }
}

TEST(PrologueLoad, GoingHomeInTheWalkAndStartingAgainShowsTheCinematicFromItsStart) {
  Game g;
  ASSERT_TRUE(title_test::toWalk(g));
  ASSERT_TRUE(g.stage->tap("next1"));
  ASSERT_TRUE(g.stage->tap("accueilaccueil"));
  g.stage->tick();
  ASSERT_TRUE(g.stage->tap("boutonA"));
  rt::Clip* film = cinematicOf(g);
  ASSERT_NE(film, nullptr);
  EXPECT_EQ(film->frame(), 1);
  // One creation comes from the first way into the walk and one from this new game, so the film
  // was built afresh and not resumed.
  EXPECT_EQ(g.trace.starting("sound create Symbole247_16 hunter").size(), 2u) << "its music again";
}

}  // namespace
