// The game timeline from start-up to the title, its scenes and its sound bank.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/flow/sound_bank.h"
#include "tests/harness.h"

namespace {

using HeadlessGame = harness::StartedGame;

TEST(Opening, AFreshStartReachesTheTitleWithoutATap) {
  HeadlessGame g;
  EXPECT_TRUE(g.stage->perspective().set);
  EXPECT_DOUBLE_EQ(g.stage->perspective().fieldOfView, 88.207905);
  EXPECT_DOUBLE_EQ(g.stage->perspective().centre.x, 275);
  EXPECT_DOUBLE_EQ(g.stage->perspective().centre.y, 200);
  // The script holds one command a line. Start-up enters frame 1 as T0, so ouverture's frame n is
  // logged at T(n - 1): its last, 845, at T844.
  ASSERT_EQ(g.run("tick 900\n"), 0);

  // 845 frames of ouverture, then intro 1 at tick 845 and the title at 846, where it stays.
  EXPECT_EQ(g.trace.matching(" frame ouverture ").size(), 845u);
  EXPECT_EQ(g.trace.matching(" frame intro 1").front(), "T845 frame intro 1");
  EXPECT_EQ(g.trace.matching(" frame intro 2"), std::vector<std::string>{"T846 frame intro 2"});
  EXPECT_EQ(g.root().scene(), "intro");
  EXPECT_EQ(g.root().frame(), 2);
  EXPECT_FALSE(g.root().playing());

  // T9, T19 and T29 are frames 10, 20 and 30. The number after # counts playbacks over all cues,
  // so the next one, the lightning at T42, is #4. The cue itself is created once, at T0, and
  // played three times.
  EXPECT_EQ(g.trace.matching("sound play GameTimeline agenda1zza"),
            (std::vector<std::string>{"T9 sound play GameTimeline agenda1zza loops=1 #1",
                                      "T19 sound play GameTimeline agenda1zza loops=1 #2",
                                      "T29 sound play GameTimeline agenda1zza loops=1 #3"}));
  EXPECT_EQ(g.trace.matching("sound create GameTimeline agenda1zza"),
            (std::vector<std::string>{"T0 sound create GameTimeline agenda1zza /tarnelle/audio/mini/calepinfeuille.mp3"}));
  EXPECT_EQ(g.trace.matching("sound create GameTimeline ostrellivre"),
            (std::vector<std::string>{"T102 sound create GameTimeline ostrellivre /tarnelle/audio/mini/livre.mp3"}));
  // Searching for the cue alone catches everything logged about it: it is created and played on
  // the same frame, in that order.
  EXPECT_EQ(g.trace.matching("ostrelclaire"),
            (std::vector<std::string>{"T42 sound create GameTimeline ostrelclaire /tarnelle/audio/mini/eclair.mp3",
                                      "T42 sound play GameTimeline ostrelclaire loops=1 #4"}));
  // Created six ticks earlier, the cue is played three times on one frame, and a new play does not
  // cut off the one before.
  EXPECT_EQ(g.trace.matching("sound play GameTimeline ostrellivre"),
            (std::vector<std::string>{"T108 sound play GameTimeline ostrellivre loops=1 #5",
                                      "T108 sound play GameTimeline ostrellivre loops=1 #6",
                                      "T108 sound play GameTimeline ostrellivre loops=1 #7"}));
  // The three book playbacks sound together.
  EXPECT_TRUE(g.audio.playback(5).start == g.audio.playback(7).start);
  // Each play replaces the channel the cue remembers, so playbacks 5 and 6 can no longer be
  // reached through it.
  EXPECT_EQ(game::gameTimeline(g.root()).ostrellivre.channel(), 7u) << "the channel keeps the third";

  // The bank is made on frame 211, which is T210. The rfind at position 0 is a starts-with test,
  // and it keeps out lines that merely contain the text.
  std::vector<std::string> bank;
  for (const auto& l : g.trace.full)
    if (l.rfind("T210 sound create", 0) == 0) bank.push_back(l);
  EXPECT_EQ(bank.size(), 101u);
  EXPECT_EQ(g.trace.matching("T210 fetch ").size(), 101u);
  // Nothing of the bank plays on its frame.
  EXPECT_TRUE(g.trace.matching("T210 sound play").empty());
}

TEST(Opening, TheTitleIsLeftOnlyByATap) {
  HeadlessGame g;
  g.run("tick 846\n");
  // With the title stopped, 500 further ticks must not add a single line to the trace.
  std::size_t before = g.trace.lines.size();
  g.run("tick 500\n");
  EXPECT_EQ(g.trace.lines.size(), before);
}

TEST(SoundBankTable, HoldsEveryCueOnceBehindTwentyFourFiles) {
  std::set<std::string_view> cues, files;
  for (const auto& r : game::soundBankRows()) {
    // insert reports false for a cue already in the set, and the message then names it. Paths may
    // repeat, so they are only collected.
    EXPECT_TRUE(cues.insert(r.cue).second) << r.cue;
    files.insert(r.path);
  }
  EXPECT_EQ(cues.size(), 101u);
  EXPECT_EQ(files.size(), 24u);
}

// The bank by file, as the sound designer listed it: the cues the scenes play first.
TEST(SoundBankTable, EachCueFetchesItsOwnFile) {
  // The table runs from a file to its cues, the reverse of the bank's rows, which give one path
  // for each cue.
  struct File {
    std::string_view path;
    std::vector<std::string_view> cues;
  };
  // The file cannot be worked out from the cue: vent601 comes from sceneVent.mp3 and sensuel22
  // from sceneSensuel.mp3. A new cue therefore needs its own entry here as well as in the bank.
  const File files[] = {
      {"/tarnelle/audio/click.mp3",
       {"clicclic", "clicxx", "clic1010", "clic100", "clic1001", "clic1001x", "clic810", "clic701", "clic601", "clic526",
        "clic300", "clic200"}},
      {"/tarnelle/audio/sceneOiseaux.mp3",
       {"sceneOiseaux", "XsceneOiseaux5", "sceneOiseaux10", "sceneOiseaux901b", "sceneOiseaux901"}},
      {"/tarnelle/audio/sceneJazz.mp3", {"sceneJazz", "XsceneJazz5"}},
      {"/tarnelle/audio/sceneSensuel.mp3", {"XsceneSensuel5", "sensuel22"}},
      {"/tarnelle/audio/sceneRiviere.mp3",
       {"sceneRiviere10", "sceneRiviere100", "sceneRiviereA1z", "sceneRiviere801", "sceneRiviere501a",
        "sceneRiviere300", "sceneRiviere200"}},
      {"/tarnelle/audio/sceneCrime.mp3", {"sceneCrime10", "sceneCrimeA1"}},
      {"/tarnelle/audio/sceneMarie.mp3", {"sceneMarie"}},
      {"/tarnelle/audio/sceneNuit.mp3",
       {"sceneNuit100", "sceneNuit300A1", "sceneNuitA1", "sceneNuit301a", "sceneNuit300", "sceneNuit301",
        "sceneNuit200"}},
      {"/tarnelle/audio/sceneAction.mp3", {"sceneActionA10xx", "sceneActionA1", "sceneAction801", "sceneAction801arr"}},
      {"/tarnelle/audio/sceneSonlong.mp3", {"sceneSonlongA1", "sceneSonlong701", "sceneSonlong601"}},
      {"/tarnelle/audio/sceneVent.mp3", {"sceneVent801", "vent601", "vent501"}},
      {"/tarnelle/audio/sceneChambre.mp3", {"sceneChambrea901bb"}},
      {"/tarnelle/audio/sceneChapitre.mp3", {"chapitre501"}},
      {"/tarnelle/audio/mini/piedsGraviers.mp3",
       {"piedsGraviers", "piedsGraviersxx", "piedsGraviers10", "piedsGraviers100", "piedsGraviers1001",
        "piedsGraviers905", "piedsGraviers801", "piedsGraviers501", "piedsGraviers300", "piedsGraviers200"}},
      {"/tarnelle/audio/mini/piedsBitume.mp3",
       {"piedsBitumexx", "piedsBitume10", "piedsBitume100", "piedsBitume1001", "piedsBitume801", "piedsBitume701",
        "piedsBitume601", "piedsBitume501", "piedsBitume300", "piedsBitume200", "piedsBitume"}},
      {"/tarnelle/audio/mini/piedsHerbe.mp3",
       {"piedsHerbe100", "piedsHerbe1001", "piedsHerbe905", "piedsHerbe801", "piedsHerbes601", "piedsHerbe501",
        "piedsHerbe300", "piedsHerbe200", "piedsHerbe"}},
      {"/tarnelle/audio/mini/piedsPont.mp3",
       {"piedsPont10", "piedsPont100", "piedsPont1001", "piedsPont801", "piedsPont501", "piedsPont300",
        "piedsPont200"}},
      {"/tarnelle/audio/mini/piedsTapis.mp3", {"piedsTapis701", "piedsTapis601"}},
      {"/tarnelle/audio/mini/portail.mp3", {"portail"}},
      {"/tarnelle/audio/mini/toctoc.mp3", {"toctoc", "Xtoctoc5"}},
      {"/tarnelle/audio/mini/porte3.mp3", {"porte3", "Xporte35", "porte2a"}},
      {"/tarnelle/audio/mini/porte2.mp3", {"XXporte25", "porte2601"}},
      {"/tarnelle/audio/mini/helico.mp3", {"helico10"}},
      {"/tarnelle/audio/mini/alarme.mp3", {"alarme1002a", "alarmeA1001", "alarme1002"}},
  };
  // The table is turned round to cue and path. emplace refuses a key it already has, so a cue
  // listed under two files fails in the loop below.
  std::map<std::string_view, std::string_view> expected;
  for (const File& f : files)
    for (std::string_view cue : f.cues) EXPECT_TRUE(expected.emplace(cue, f.path).second) << cue;
  std::map<std::string_view, std::string_view> actual;
  // emplace would silently drop a repeated cue here; the count test above is what catches that.
  // Comparing the two maps then finds a cue that is absent, extra or paired with another path.
  for (const auto& r : game::soundBankRows()) actual.emplace(r.cue, r.path);
  EXPECT_EQ(actual, expected);

  // And the cues the game timeline made on frame 211 fetch those files.
  HeadlessGame g;
  // The cues are made at T210, so 211 ticks are enough to be past it.
  g.run("tick 211\n");
  auto& bank = game::gameTimeline(g.root()).bank;
  for (const auto& [cue, path] : expected) {
    // Indexing an unknown cue throws, so its presence is asserted first and a failure names the
    // cue.
    ASSERT_TRUE(bank.has(cue)) << cue;
    EXPECT_EQ(bank[cue].path(), path) << cue;
    // The path is checked twice: as the cue holds it, and as the audio side knows it for the sound
    // made from that cue.
    EXPECT_EQ(g.audio.path(bank[cue].sound()), path) << cue;
  }
}

TEST(SoundBankTable, RequestFieldsFollowTheCueNameSaveTwo) {
  HeadlessGame g;
  // No tick has run, so frame 211 has not been reached: request names can be read before the
  // sounds are made.
  auto& bank = game::gameTimeline(g.root()).bank;
  EXPECT_EQ(bank["porte3"].request(), "adresseporte3");
  EXPECT_EQ(bank["porte2a"].request(), "adresseporte2a");
  // The usual form puts adresse after the cue. The two above are the exceptions, with it in front.
  EXPECT_EQ(bank["clicxx"].request(), "clicxxadresse");
  // Unlike std::map, the bank's index operator adds nothing for an unknown name; it throws.
  EXPECT_THROW(bank["nosuchcue"], std::out_of_range);
}

TEST(SoundBankTable, IsMadeOnceEvenWhenTheTitleComesBack) {
  HeadlessGame g;
  // The bank belongs to a frame of ouverture, and going back to intro 1 does not pass it again.
  // The space that ends the search text keeps longer cue names from matching.
  g.run("tick 846\ngoto intro 1\ntick 2\n");
  EXPECT_EQ(g.trace.matching("sound create GameTimeline clicclic ").size(), 1u);
}

TEST(Scenes, LeavingHunterAndBoulangerie) {
  struct Row {
    const char* scene;
    int frame;
    std::vector<std::string> expected;  // events from playing on out of that frame
  };
  // Each row starts one frame before its scene's last. A tick by itself moves one frame, so the
  // second frame in the same tick comes from a jump made on the last one.
  const Row rows[] = {
      {"hunter", 132, {"frame hunter 133", "sound stopall", "frame boulangerie 1"}},
      // No stop of its own: frame 1 of crime silences everything.
      {"boulangerie", 96, {"frame boulangerie 97", "frame crime 1"}},
  };
  for (const Row& r : rows) {
    HeadlessGame g;
    g.run("tick 846\n");
    g.root().gotoAndPlay(r.frame, r.scene);
    // Clearing here drops what the jump to the starting frame logged, so the trace begins with the
    // tick.
    g.trace.clear();
    g.run("tick 1\n");
    auto ev = g.trace.lines;
    // Other entries may follow the expected ones, so only the beginning is compared. This check
    // keeps the iterator below from running past the end.
    ASSERT_GE(ev.size(), r.expected.size()) << r.scene;
    EXPECT_EQ(std::vector<std::string>(ev.begin(), ev.begin() + static_cast<long>(r.expected.size())), r.expected);
  }
}

TEST(Scenes, GoingHomeStopsAllAndPlaysOnIntoTheTitle) {
  HeadlessGame g;
  g.run("tick 846\ngoto crime 5\n");
  g.trace.clear();
  g.run("goto intro 1\ntick 1\n");
  auto ev = g.trace.lines;
  ASSERT_GE(ev.size(), 3u);
  EXPECT_EQ(ev[0], "frame intro 1");
  // The stop is logged after its frame's entry, so it belongs to intro 1. The one tick then moves
  // on to intro 2, where the timeline stops.
  EXPECT_EQ(ev[1], "sound stopall");
  EXPECT_EQ(ev[2], "frame intro 2");
  EXPECT_FALSE(g.root().playing());
}

TEST(Scenes, PlayingOnFromCrime63PassesSixtyFiveIntoChercherTomWithoutAJump) {
  HeadlessGame g;
  g.run("goto crime 63\n");
  g.root().play();  // the chapter card's hand-back
  g.trace.clear();
  // One tick a frame: 64, 65, then frame 1 of the next scene. Landing there only on the third tick
  // is what shows that no script jumped ahead.
  g.run("tick 3\n");
  auto ev = g.trace.lines;
  std::vector<std::string> frames;
  for (const auto& e : ev)
    if (e.rfind("frame", 0) == 0 || e == "sound stopall") frames.push_back(e);
  ASSERT_GE(frames.size(), 4u);
  EXPECT_EQ(frames[0], "frame crime 64");
  EXPECT_EQ(frames[1], "frame crime 65");
  EXPECT_EQ(frames[2], "sound stopall");
  EXPECT_EQ(frames[3], "frame chercherTom 1");
}

TEST(Scenes, AChildsJumpWithANumberLandsInWhicheverSceneIsCurrent) {
  for (const char* scene : {"boulangerie", "crime"}) {
    HeadlessGame g;
    g.run(std::string("goto ") + scene + " 6\n");
    // The number carries no scene, so the same call lands on frame 5 of boulangerie in one round
    // and of crime in the other.
    g.root().gotoAndStop(5);  // the bedroom's hand-back
    EXPECT_EQ(g.root().scene(), scene);
    EXPECT_EQ(g.root().frame(), 5);
  }
}

TEST(Scenes, TheTimelineHasTheSixScenesInOrder) {
  const rt::SymbolDef* def = game::library().find(game::kGameTimelineSymbol);
  // The test has to end here if the symbol is not found, as the loop below dereferences def.
  ASSERT_NE(def, nullptr);
  std::vector<std::pair<std::string, int>> scenes;
  for (const auto& s : def->scenes) scenes.emplace_back(s.name, s.frames);
  // Order and lengths both matter: a scene played past its end runs into the next, and absolute
  // frames add up the scenes before. Crime follows 845 + 2 + 133 + 97 = 1077 frames, so its frame
  // 63 is absolute frame 1140.
  EXPECT_EQ(scenes, (std::vector<std::pair<std::string, int>>{{"ouverture", 845},
                                                              {"intro", 2},
                                                              {"hunter", 133},
                                                              {"boulangerie", 97},
                                                              {"crime", 65},
                                                              {"chercherTom", 40}}));
  EXPECT_TRUE(game::library().missingSymbols().empty());
}

}  // namespace
