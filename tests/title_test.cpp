// The title menu, the saved position, the options panel, home, quit and the page link, played
// headless from start-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/script_runner.h"
#include "game/flow/title_and_intro.h"
#include "game/shared/game_actions.h"
#include "game/shared/save_record.h"
#include "platform/record/file_record_store.h"
#include "tests/title_harness.h"

namespace fs = std::filesystem;
using title_test::Game;
using title_test::tickUntil;
using title_test::toTitle;
using title_test::toWalk;
using Lines = std::vector<std::string>;

namespace {

// Owns a fresh directory for one test's file store and deletes it with everything in it at the end
// of its scope. Declare it before the games and stores that use it: locals die in reverse order,
// so the directory outlives them.
struct TempDir {
  fs::path path;
  TempDir() {
    // mkdtemp overwrites the six trailing X's in place to get a unique name, so the template has
    // to sit in a writable string and not in a literal.
    std::string t = (fs::temp_directory_path() / "tarnelle-title-XXXXXX").string();
    path = ::mkdtemp(t.data());
  }
  ~TempDir() {
    // With an error code, remove_all reports a file system failure through ec and does not throw
    // it out of the destructor.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// Looks only at the direct children of the game timeline and returns null when no clip of that
// symbol stands there. The result belongs to the stage, so fetch it again after a jump that may
// have replaced the clip.
rt::Clip* cinematicOf(Game& g) {
  for (rt::Clip* c : g.root().children())
    if (c->symbol() == "Symbole247_16") return c;
  return nullptr;
}

// Finds the panel through whichever of its two toggles is shown, playplay when closed or
// playplayplay when open, and returns that button's parent. Null means that neither toggle is on
// the screen.
rt::Clip* panelOf(Game& g) {
  rt::Clip* b = g.stage->findShown("playplay");
  if (!b) b = g.stage->findShown("playplayplay");
  return b ? b->parent() : nullptr;
}

// Writes the position straight into the game's memory records, in the same two text fields that
// the save button fills, so a test can load a frame without walking to it. It has no effect on a
// game whose records point to another store.
void saveAt(Game& g, int frame, std::string scene) {
  g.memoryRecords.write("saveMonJeu", {{"numImage", std::to_string(frame)}, {"numSeq", std::move(scene)}});
}

TEST(TitleMenu, ItsFrameRunsInOrderAndWaitsWithoutEnd) {
  Game g;
  g.start("GameTimeline");
  // Stopping on frame 1 puts the mark just before the title, so the single tick below yields the
  // trace of frame 2 alone.
  ASSERT_TRUE(tickUntil(g, "intro", 1));
  std::size_t m = g.trace.mark();
  g.stage->tick();
  EXPECT_EQ(g.trace.after(m), (Lines{"frame intro 2", "sound create GameTimeline cricket /tarnelle/audio/sceneCricket.mp3",
                                     "sound play GameTimeline cricket loops=999",
                                     "sound create GameTimeline eclairintro /tarnelle/audio/mini/eclair.mp3",
                                     "enter Symbole222_120 1"}));
  // If frame 2 did not stop the timeline, this many ticks would carry it well away from the title.
  g.ticks(3000);
  EXPECT_EQ(g.root().frame(), 2);
  EXPECT_EQ(g.root().scene(), "intro");
  EXPECT_FALSE(g.root().playing());
}

// The handlers bear the names the title's and the panel's buttons have always had.
TEST(TitleMenu, TheTitleAndThePanelRegisterTheirNamedHandlers) {
  struct Row {
    const char* button;
    const char* handler;
  };
  // ASSERT_NE returns from the enclosing function, which must therefore return void. Here that is
  // the lambda: a missing button ends this check, and the test itself goes on.
  auto check = [](Game& g, std::initializer_list<Row> rows) {
    for (const Row& r : rows) {
      rt::Clip* b = g.stage->findShown(r.button);
      ASSERT_NE(b, nullptr) << r.button;
      EXPECT_TRUE(b->hasHandler(rt::Event::Tap, r.handler)) << r.button << " " << r.handler;
    }
  };
  Game g;
  toTitle(g);
  check(g, {{"QUITTERintro", "quitter_CLICK2"}, {"save1", "sauveDonnees"}, {"charge1", "chargeDonnees"},
            {"boutonA", "gogogogo"}});
  // The stage already exists and stands on the title, so toWalk neither starts the game again nor
  // ticks before it taps boutonA.
  ASSERT_TRUE(title_test::toWalk(g));
  check(g, {{"save1", "sauveDonnees"}, {"charge1", "chargeDonnees"}, {"accueilaccueil", "accueilaccueiluu"}});
  ASSERT_TRUE(g.stage->tap("playplay"));
  // The tap puts the panel on frame 2 and eight ticks bring it to frame 10, where it waits open
  // with QUITTER shown.
  g.ticks(8);
  check(g, {{"QUITTER", "quitter_CLICK"}});
}

TEST(TitleMenu, NewGameRestartsTheCricketSilencesItAndThundersIntoTheCinematic) {
  Game g;
  toTitle(g);
  std::size_t m = g.trace.mark();
  ASSERT_TRUE(g.stage->tap("boutonA"));
  Lines got = g.trace.after(m);
  // Only the first seven lines matter here. Were there fewer, resize would pad with empty strings
  // and the comparison would still fail.
  got.resize(7);
  EXPECT_EQ(got, (Lines{"sound play GameTimeline cricket loops=999", "sound stopall",
                        "sound play GameTimeline eclairintro loops=1", "frame hunter 1", "enter Symbole247_16 1",
                        "sound create Symbole247_16 hunter /tarnelle/audio/hunter.mp3",
                        "sound play Symbole247_16 hunter loops=1"}));
  // The thunder starts after the stopall, so it must still sound over the cinematic, while the
  // loop below checks that every cricket playback, the title's first one and the restarted one,
  // has been silenced.
  rt::PlaybackId thunder = title_test::TraceLog::playbackOf(g.trace.starting("sound play GameTimeline eclairintro").back());
  EXPECT_TRUE(g.audio.sounding(thunder));
  for (const auto& l : g.trace.starting("sound play GameTimeline cricket"))
    EXPECT_FALSE(g.audio.sounding(title_test::TraceLog::playbackOf(l))) << l;
  EXPECT_FALSE(g.root().playing());
}

// --- the saved position through the real file store, over two runs

TEST(SaveAndLoad, APositionSavedInOneRunIsLoadedInTheNext) {
  // Declared outside the first run's block, so the record file is still there when the second run
  // opens its own store on the same path.
  TempDir d;
  {
    Game first;
    platform::FileRecordStore store(d.path);
    // The file store is put in before toWalk starts the stage, so the whole run saves through it
    // and not through the memory records.
    first.records = &store;
    ASSERT_TRUE(toWalk(first));
    ASSERT_TRUE(first.stage->tap("next1"));  // frame 4 of hunter, label "2"
    ASSERT_TRUE(first.stage->tap("save1"));
    EXPECT_TRUE(first.trace.has("save hunter 4"));
    // The store was declared after the game and so is destroyed before it. Dropping the stage here
    // ends it while the store still exists.
    first.stage.reset();
  }
  Game second;
  platform::FileRecordStore store(d.path);
  second.records = &store;
  toTitle(second);
  // The playback is noted before the load, because the check below is about this very cricket and
  // not about the cue in general.
  rt::PlaybackId cricket = title_test::TraceLog::playbackOf(second.trace.starting("sound play GameTimeline cricket").back());
  std::size_t m = second.trace.mark();
  ASSERT_TRUE(second.stage->tap("charge1"));
  Lines got = second.trace.after(m);
  ASSERT_GE(got.size(), 5u);
  got.resize(5);
  EXPECT_EQ(got, (Lines{"load hunter 4", "sound stop GameTimeline cricket", "frame hunter 4",
                        "sound play GameTimeline piedsGraviers loops=1", "sound play GameTimeline clicclic loops=1"}));
  EXPECT_FALSE(second.audio.sounding(cricket));
  EXPECT_TRUE(second.trace.starting("sound play GameTimeline sceneOiseaux").empty()) << "no birds: only frame 3 starts them";
  EXPECT_FALSE(second.root().playing());
  ASSERT_TRUE(second.stage->tap("portail1")) << "the walk goes on from the frame loaded";
  EXPECT_EQ(second.root().frame(), 5);
  // A load does not clear the position: it loads again, from the panel this time.
  ASSERT_TRUE(second.stage->tap("charge1"));
  EXPECT_EQ(second.root().frame(), 4);
  EXPECT_EQ(second.trace.count("load hunter 4"), 2u);
}

// One broken save. With a record set, the store writes it, so the file is well formed and only its
// values are bad. Without one, the raw bytes become the file itself, and an empty string gives an
// empty file.
struct DamagedRecord {
  const char* what;
  std::optional<rt::Record> record;  // written through the store
  std::string raw;                   // or written as bytes
};

TEST(SaveAndLoad, ADamagedOrHandEditedRecordLoadsAsNothingSaved) {
  // The values fail in different ways: no such scene or frame, text that is not plain digits, a
  // missing field, or a real frame that is no stop, such as hunter 50. The garbage case passes its
  // length explicitly, because a string built from the bare literal would end at the first zero
  // byte.
  const DamagedRecord cases[] = {
      {"a scene that does not exist", rt::Record{{"numImage", "3"}, {"numSeq", "nowhere"}}, ""},
      {"a frame past the scene's end", rt::Record{{"numImage", "134"}, {"numSeq", "hunter"}}, ""},
      {"frame 0", rt::Record{{"numImage", "0"}, {"numSeq", "hunter"}}, ""},
      {"not a number", rt::Record{{"numImage", "abc"}, {"numSeq", "hunter"}}, ""},
      {"a number with a blank", rt::Record{{"numImage", "4 "}, {"numSeq", "hunter"}}, ""},
      {"a negative number", rt::Record{{"numImage", "-4"}, {"numSeq", "hunter"}}, ""},
      {"a signed number", rt::Record{{"numImage", "+4"}, {"numSeq", "hunter"}}, ""},
      {"a fraction", rt::Record{{"numImage", "4.0"}, {"numSeq", "hunter"}}, ""},
      {"a huge number", rt::Record{{"numImage", "99999999999999999999"}, {"numSeq", "hunter"}}, ""},
      {"no scene", rt::Record{{"numImage", "4"}}, ""},
      {"no frame", rt::Record{{"numSeq", "hunter"}}, ""},
      {"an empty scene", rt::Record{{"numImage", "4"}, {"numSeq", ""}}, ""},
      {"a frame that plays through", rt::Record{{"numImage", "50"}, {"numSeq", "hunter"}}, ""},
      {"the opening", rt::Record{{"numImage", "5"}, {"numSeq", "ouverture"}}, ""},
      {"the frame before the title", rt::Record{{"numImage", "1"}, {"numSeq", "intro"}}, ""},
      {"an empty file", std::nullopt, ""},
      {"a truncated file", std::nullopt, "tarnelle-record 1\nnumImage=4\nnumSe"},
      {"binary garbage", std::nullopt, std::string("\x7f" "ELF\x02\x01\x01\x00\x00\x00\n\xff\xfe", 14)},
  };
  for (const DamagedRecord& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir d;
    platform::FileRecordStore store(d.path);
    if (c.record) {
      ASSERT_TRUE(store.write("saveMonJeu", *c.record));
    } else {
      // The path comes from the store, so the bytes land where its read will look. The stream is a
      // temporary and closes at the end of this statement, so the file is complete before the game
      // starts.
      std::ofstream(store.pathOf("saveMonJeu"), std::ios::binary) << c.raw;
    }
    Game g;
    g.records = &store;
    toTitle(g);
    std::size_t m = g.trace.mark();
    ASSERT_TRUE(g.stage->tap("charge1"));
    // The extra ticks would reveal a jump or a sound that came only after the tap.
    g.ticks(5);
    EXPECT_EQ(g.trace.after(m), (Lines{"load none"})) << "no jump, no sound stopped";
    EXPECT_EQ(g.root().scene(), "intro");
    // The panel's load does nothing either, and confirms nothing.
    ASSERT_TRUE(toWalk(g));
    m = g.trace.mark();
    ASSERT_TRUE(g.stage->tap("charge1"));
    g.ticks(5);
    EXPECT_EQ(g.trace.after(m), (Lines{"load none"}));
    EXPECT_EQ(g.root().frame(), 3);
  }
}

// A save on any frame the panel stands on loads onto a frame that stays stopped.
TEST(SaveAndLoad, EveryFrameOfThePrologueThatShowsThePanelIsAStop) {
  // The expected answer for the whole scene: the loop below asks about each frame from 1 to 133,
  // so a stop that is missing here fails just as an extra one does. Frame 7 must be savable, for
  // instance, and frame 8 must not. Change this list together with the stops of the timeline.
  const int stops[] = {1, 3, 4, 5, 6, 7, 22, 23, 24, 92, 113};
  const rt::SymbolDef& timeline = *game::library().find("GameTimeline");
  for (int f = 1; f <= 133; ++f) {
    bool stop = std::find(std::begin(stops), std::end(stops), f) != std::end(stops);
    EXPECT_EQ(game::isSavablePosition(timeline, {f, "hunter"}), stop) << "hunter " << f;
  }
  // The second pass loads each stop for real in a new game. Ten ticks later the timeline must
  // still be on the same frame, which shows that the frame stops on a jump as well as by the
  // rule's answer.
  for (int f : stops) {
    SCOPED_TRACE(f);
    Game g;
    saveAt(g, f, "hunter");
    toTitle(g);
    ASSERT_TRUE(g.stage->tap("charge1"));
    g.ticks(10);
    EXPECT_EQ(g.root().scene(), "hunter");
    EXPECT_EQ(g.root().frame(), f);
    EXPECT_FALSE(g.root().playing());
    EXPECT_NE(panelOf(g), nullptr);
  }
  // The scenes of the others: play-through frames and the scene ends hold no panel.
  const std::pair<const char*, int> through[] = {{"boulangerie", 25}, {"boulangerie", 60}, {"boulangerie", 94},
                                                 {"boulangerie", 97}, {"crime", 64},       {"crime", 65},
                                                 {"chercherTom", 32}, {"chercherTom", 37}, {"intro", 1},
                                                 {"ouverture", 211}};
  for (auto [scene, f] : through) EXPECT_FALSE(game::isSavablePosition(timeline, {f, scene})) << scene << " " << f;
  const std::pair<const char*, int> stopsElsewhere[] = {{"boulangerie", 1}, {"boulangerie", 24}, {"boulangerie", 90},
                                                        {"boulangerie", 93}, {"crime", 1}, {"crime", 63},
                                                        {"chercherTom", 1}, {"chercherTom", 31}, {"chercherTom", 40},
                                                        {"intro", 2}};
  for (auto [scene, f] : stopsElsewhere) EXPECT_TRUE(game::isSavablePosition(timeline, {f, scene})) << scene << " " << f;
}

// --- the edge cases of the title and the panel

TEST(TitleEdge, LoadingATitleSaveOnTheTitleOnlyStopsTheCricket) {
  Game g;
  toTitle(g);
  ASSERT_TRUE(g.stage->tap("save1"));
  EXPECT_TRUE(g.trace.has("save intro 2"));
  // The mark comes after the save, so the trace holds the load alone. The timeline already stands
  // on intro 2, so the jump enters no frame, and the frame's script, which would create and play
  // the cricket again, does not run.
  std::size_t m = g.trace.mark();
  ASSERT_TRUE(g.stage->tap("charge1"));
  g.ticks(10);
  EXPECT_EQ(g.trace.after(m), (Lines{"load intro 2", "sound stop GameTimeline cricket"}));
  EXPECT_TRUE(g.audio.sounding().empty()) << "the title stays silent";
  EXPECT_EQ(g.root().frame(), 2);
}

// The same record as in the test above, but loaded from hunter 3. The timeline now really changes
// frame, so the title's script runs and starts its cricket. Unlike the title's own load, the
// panel's load stops no cricket before it jumps.
TEST(TitleEdge, LoadingATitleSaveFromThePanelShowsTheTitleWithItsCricket) {
  Game g;
  toTitle(g);
  ASSERT_TRUE(g.stage->tap("save1"));
  ASSERT_TRUE(toWalk(g));
  std::size_t m = g.trace.mark();
  ASSERT_TRUE(g.stage->tap("charge1"));
  Lines got = g.trace.after(m);
  EXPECT_EQ(got, (Lines{"load intro 2", "frame intro 2", "sound create GameTimeline cricket /tarnelle/audio/sceneCricket.mp3",
                        "sound play GameTimeline cricket loops=999",
                        "sound create GameTimeline eclairintro /tarnelle/audio/mini/eclair.mp3", "enter Symbole222_120 1"}))
      << "the panel that was tapped has gone: no confirmation";
  EXPECT_NE(g.stage->findShown("boutonA"), nullptr);
}

TEST(TitleEdge, HomeFromThePanelCutsItsClickAndLeavesOnlyTheCricket) {
  Game g;
  ASSERT_TRUE(toWalk(g));
  std::size_t m = g.trace.mark();
  ASSERT_TRUE(g.stage->tap("accueilaccueil"));
  // The order explains the silence: the tap stops everything and plays the click, then the jump
  // enters intro 1, whose own stopall cuts that click at once.
  EXPECT_EQ(g.trace.after(m), (Lines{"sound stopall", "sound play Symbole108_123 agendaclicoption loops=1", "frame intro 1",
                                     "sound stopall"}));
  rt::PlaybackId click = title_test::TraceLog::playbackOf(g.trace.starting("sound play Symbole108_123").back());
  EXPECT_FALSE(g.audio.sounding(click));
  // Home lands on intro 1, which is silent. It takes one tick to reach the title on frame 2, where
  // the cricket starts.
  g.stage->tick();
  EXPECT_EQ(g.root().frame(), 2);
  std::vector<rt::PlaybackId> now = g.audio.sounding();
  ASSERT_EQ(now.size(), 1u);
  EXPECT_EQ(g.audio.path(g.audio.playback(now[0]).sound), "/tarnelle/audio/sceneCricket.mp3");
}

TEST(TitleEdge, NewGameAfterHomeIsAsOnFirstStart) {
  Game g;
  ASSERT_TRUE(toWalk(g));
  ASSERT_TRUE(g.stage->tap("next1"));
  ASSERT_TRUE(g.stage->tap("accueilaccueil"));
  g.stage->tick();
  std::size_t m = g.trace.mark();
  ASSERT_TRUE(g.stage->tap("boutonA"));
  Lines got = g.trace.after(m);
  // A cinematic left over from the first game or entered twice would show here as a count other
  // than one.
  EXPECT_EQ(std::count(got.begin(), got.end(), "enter Symbole247_16 1"), 1);
  ASSERT_NE(cinematicOf(g), nullptr);
  EXPECT_EQ(cinematicOf(g)->frame(), 1);
  // This counts over the whole trace, both new games included. The blank after the cue name keeps
  // out cues whose names merely begin with it.
  EXPECT_EQ(g.trace.starting("sound create GameTimeline clicclic ").size(), 1u) << "the bank is made once";
  ASSERT_TRUE(title_test::throughCinematic(g));
  EXPECT_EQ(g.root().frame(), 3);
}

TEST(TitleEdge, LoadingOntoAHandOffFrameStartsItsChildOver) {
  Game g;
  toTitle(g);
  ASSERT_TRUE(g.stage->tap("boutonA"));
  // The tap leaves the cinematic on frame 1, so thirty ticks bring it to 31, far enough for a
  // restart to be told from a resume.
  g.ticks(30);
  rt::Clip* cinematic = cinematicOf(g);
  ASSERT_NE(cinematic, nullptr);
  EXPECT_EQ(cinematic->frame(), 31);
  ASSERT_TRUE(g.stage->tap("save1"));  // the panel over the cinematic
  // The record holds only the game timeline's position. The cinematic's own frame 31 is not saved,
  // which is why the load below begins it again at frame 1.
  EXPECT_TRUE(g.trace.has("save hunter 1"));
  // The cinematic is long past its frame 2, so the skip control is already registered and needs no
  // tick first, unlike in throughCinematic.
  ASSERT_TRUE(g.stage->tap("passervideo"));
  ASSERT_TRUE(title_test::tickUntilShown(g, "btzzzzzzz"));
  ASSERT_TRUE(g.stage->tap("btzzzzzzz"));
  ASSERT_TRUE(title_test::tickUntilShown(g, "next1"));
  std::size_t m = g.trace.mark();
  ASSERT_TRUE(g.stage->tap("charge1"));
  Lines got = g.trace.after(m);
  got.resize(4);
  EXPECT_EQ(got, (Lines{"load hunter 1", "frame hunter 1", "enter Symbole247_16 1",
                        "sound create Symbole247_16 hunter /tarnelle/audio/hunter.mp3"}));
  rt::Clip* again = cinematicOf(g);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->frame(), 1);
}

TEST(TitleEdge, QuittingSavesNothingAndALaterStartFindsTheLastSave) {
  TempDir d;
  {
    Game g;
    platform::FileRecordStore store(d.path);
    g.records = &store;
    ASSERT_TRUE(toWalk(g));
    ASSERT_TRUE(g.stage->tap("next1"));
    ASSERT_TRUE(g.stage->tap("save1"));
    // Walks on to frame 5 after saving frame 4. A save made on quitting would overwrite the record
    // with 5, and the read at the end would show it.
    ASSERT_TRUE(g.stage->tap("portail1"));
    ASSERT_TRUE(g.stage->tap("playplay"));
    g.ticks(8);
    std::size_t m = g.trace.mark();
    ASSERT_TRUE(g.stage->tap("QUITTER"));
    EXPECT_EQ(g.trace.after(m), (Lines{"quit"}));
    EXPECT_TRUE(g.system.quitRequested());
  }
  // A new store on the same directory reads what is really on the disk, after the game and its
  // store have gone.
  EXPECT_EQ(platform::FileRecordStore(d.path).read("saveMonJeu"), (rt::Record{{"numImage", "4"}, {"numSeq", "hunter"}}));
}

TEST(TitleEdge, QuitOnTheTitleEndsTheScriptAtOnceWithStatusZero) {
  Game g;
  g.start("GameTimeline");
  std::ostringstream err;
  // The runner is given the quit request as its condition to stop, so the script's last line,
  // which would start a new game, must never run.
  app::ScriptRunner runner(*g.stage, err, [&] { return g.system.quitRequested(); });
  std::istringstream script("await QUITTERintro\ntap QUITTERintro\ntap boutonA\n");
  EXPECT_EQ(runner.run(script), 0);
  EXPECT_TRUE(g.trace.has("quit"));
  EXPECT_FALSE(g.trace.has("frame hunter 1")) << "nothing runs after the quit";
  EXPECT_FALSE(g.memoryRecords.read("saveMonJeu").has_value());
}

// --- the panel

TEST(OptionsPanel, SaveConfirmsOnlyOnceTheRecordIsWritten) {
  Game g;
  ASSERT_TRUE(toWalk(g));
  rt::Clip* panel = panelOf(g);
  ASSERT_NE(panel, nullptr);
  // Makes the store refuse the record, so the first tap shows that the confirmation hangs on the
  // result of the write and not on the tap.
  g.memoryRecords.failWrites(true);
  std::size_t m = g.trace.mark();
  ASSERT_TRUE(g.stage->tap("save1"));
  g.ticks(3);
  // A failed write: no save and no fanfare; the trace alone says it failed, and why.
  EXPECT_EQ(g.trace.after(m), (Lines{"save-failed the disk is full"}));
  EXPECT_EQ(panel->child("bibibibi")->frame(), 1);
  g.memoryRecords.failWrites(false);
  m = g.trace.mark();
  ASSERT_TRUE(g.stage->tap("save1"));
  EXPECT_EQ(g.trace.after(m), (Lines{"save hunter 3", "enter CopiedeSymbole243_131 2",
                                     "sound create CopiedeSymbole243_131 agendaTrompette /tarnelle/audio/mini/Trompette.mp3",
                                     "sound play CopiedeSymbole243_131 agendaTrompette loops=1"}));
  EXPECT_EQ(panel->child("bibibibi")->frame(), 2);
  // The panel has two confirmation clips of one symbol, so the trace cannot tell them apart.
  // Saving moves bibibibi and loading moves bibibibi2; hence the check on each child's frame.
  EXPECT_EQ(panel->child("bibibibi2")->frame(), 1);
}

TEST(OptionsPanel, LoadJumpsThenConfirmsOnThePanelStillShown) {
  Game g;
  ASSERT_TRUE(toWalk(g));
  ASSERT_TRUE(g.stage->tap("next1"));
  ASSERT_TRUE(g.stage->tap("save1"));
  ASSERT_TRUE(g.stage->tap("portail1"));
  ASSERT_TRUE(g.stage->tap("next2"));
  // Kept from before the load to compare the pointers afterwards: the same clip must still be
  // there, because a new panel would not carry the confirmation.
  rt::Clip* panel = panelOf(g);
  std::size_t m = g.trace.mark();
  ASSERT_TRUE(g.stage->tap("charge1"));
  Lines got = g.trace.after(m);
  EXPECT_EQ(got, (Lines{"load hunter 4", "frame hunter 4", "sound play GameTimeline piedsGraviers loops=1",
                        "sound play GameTimeline clicclic loops=1", "enter CopiedeSymbole243_131 2",
                        "sound create CopiedeSymbole243_131 agendaTrompette /tarnelle/audio/mini/Trompette.mp3",
                        "sound play CopiedeSymbole243_131 agendaTrompette loops=1"}));
  EXPECT_EQ(panelOf(g), panel) << "frames 3 to 7 share one panel";
  EXPECT_EQ(panel->child("bibibibi2")->frame(), 2);
}

TEST(OptionsPanel, OpensAndClosesTwiceWithItsClickEachWay) {
  Game g;
  ASSERT_TRUE(toWalk(g));
  rt::Clip* panel = panelOf(g);
  // The second round shows that the panel comes back to its first state in full: the same taps
  // must give the same trace, with one click each and none doubled.
  for (int round = 0; round < 2; ++round) {
    std::size_t m = g.trace.mark();
    ASSERT_TRUE(g.stage->tap("playplay"));
    EXPECT_EQ(g.trace.after(m), (Lines{"enter Symbole108_123 2", "sound play Symbole108_123 agendaclicoption loops=1"}));
    // The tap enters frame 2, and eight ticks later the panel is on frame 10.
    g.ticks(8);
    EXPECT_EQ(panel->frame(), 10);
    g.ticks(5);
    EXPECT_EQ(panel->frame(), 10) << "waits open";
    EXPECT_NE(g.stage->findShown("QUITTER"), nullptr);
    m = g.trace.mark();
    ASSERT_TRUE(g.stage->tap("playplayplay"));
    EXPECT_EQ(g.trace.after(m), (Lines{"enter Symbole108_123 11", "sound play Symbole108_123 agendaclicoption loops=1"}));
    m = g.trace.mark();
    // From frame 11 it takes kFrames - 11 ticks to reach the last frame and one more to wrap round
    // to frame 1. With 20 frames that would be 9 + 1 = 10 ticks.
    g.ticks(game::Symbole108_123::kFrames - 11 + 1);
    EXPECT_EQ(panel->frame(), 1);
    EXPECT_FALSE(panel->playing());
    EXPECT_EQ(g.trace.after(m), (Lines{"enter Symbole108_123 1", "sound create Symbole108_123 agendaclicoption /tarnelle/audio/click.mp3"}))
        << "each return to frame 1 creates the click anew";
    EXPECT_EQ(g.stage->findShown("QUITTER"), nullptr);
  }
  EXPECT_EQ(g.root().frame(), 3) << "the panel never moves the game timeline";
}

// --- the page link

TEST(SocialPage, TheButtonOpensTheSocialPageAndTheTitleStays) {
  // The addresses are set for the whole program and not for one game, so this test empties them
  // again at its end; otherwise later tests would inherit them.
  game::setWebPages({"https://example.org/social", "https://example.org/store"});
  Game g;
  toTitle(g);
  std::size_t m = g.trace.mark();
  ASSERT_TRUE(g.stage->tap("leBouton_facebook2"));
  EXPECT_EQ(g.trace.after(m), (Lines{"open https://example.org/social"}));
  EXPECT_EQ(g.system.opened(), (std::vector<std::string>{"https://example.org/social"}));
  EXPECT_EQ(g.root().frame(), 2);
  // The address is read at the tap, so the change applies to the running game. A file address is
  // refused without a trace line, and the list of opened pages keeps its one entry.
  game::setWebPages({"file:///etc/passwd", ""});
  m = g.trace.mark();
  ASSERT_TRUE(g.stage->tap("leBouton_facebook2"));
  EXPECT_TRUE(g.trace.after(m).empty());
  EXPECT_EQ(g.system.opened().size(), 1u);
  game::setWebPages({});
}

TEST(SocialPage, OnlyHttpAndHttpsAddressesAreOpened) {
  const std::pair<const char*, bool> cases[] = {
      {"https://example.org/tarnelle", true},
      {"http://example.org", true},
      {"HTTPS://Example.org/x?y=1#z", true},
      {"https://example.org:8443/p", true},
      {"", false},
      {"example.org", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org/", false},
      {"https://", false},
      {"https:///path", false},
      {"https://:80/", false},
      {"https://exa mple.org", false},
      {"https://example.org/\n--flag", false},
      {" https://example.org", false},
      {"market://details?id=x", false},
  };
  for (auto [url, ok] : cases) EXPECT_EQ(game::isOpenableUrl(url), ok) << '"' << url << '"';
}

}  // namespace
