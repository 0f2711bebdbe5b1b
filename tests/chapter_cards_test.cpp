// Chapter cards and continue overlays: their music, thunderclap, stop and hand-backs.
#include <gtest/gtest.h>

#include "game/flow/chapters_and_notebook.h"
#include "tests/scenery_harness.h"

namespace {

using scenery_test::Game;

// One row per card. Both frames are the card's own, counted from 1, and thunderFrame must come
// before stopFrame because the test ticks from one to the other.
struct Card {
  const char* symbol;
  const char* music;
  const char* thunder;
  int loops;
  int thunderFrame;
  int stopFrame;
};

const Card kCards[] = {
    {"chapitre1_322", "sceneChapitre", "eclair", 9999, 343, 351},
    {"_1chapitre2_835", "sceneChapitre1", "eclair2", 9999, 374, 380},
    {"Copiede1chapitre2_1280", "sceneChapitre100", "eclair100", 999, 370, 380},
};

void PrintTo(const Card& c, std::ostream* os) { *os << c.symbol; }

class ChapterCard : public ::testing::TestWithParam<Card> {};

// The card on a one-frame host, which never moves: the card alone decides what happens.
TEST_P(ChapterCard, SilencesThenLoopsItsMusicThundersOnceAndHolds) {
  const Card& c = GetParam();
  Game g;
  // With a host of one frame the placement never ends, so the card stays alive through all the
  // ticks below.
  g.host(1, {rt::instance("", c.symbol, 1, 1)});
  g.start("Host");
  const std::string s = c.symbol;
  EXPECT_EQ(g.trace.lines.back(), "sound stopall");  // frame 1, at once
  rt::Clip* card = g.find(c.symbol);
  ASSERT_NE(card, nullptr);
  const auto* b = card->behaviour<game::ChapterCard>();
  ASSERT_NE(b, nullptr);
  // The requested name is the cue with "adresse" appended, for example sceneChapitre1adresse,
  // while the trace lines below carry the bare cue.
  EXPECT_EQ(b->music.request(), std::string(c.music) + "adresse");
  EXPECT_EQ(b->thunder.request(), std::string(c.thunder) + "adresse");
  // Right after the start the last trace line was the stop-all, so the music is created and played
  // only on this tick, when the card enters frame 2. It is the first playback of the game, hence
  // #1.
  g.ticks(1);
  EXPECT_TRUE(g.trace.has("sound create " + s + " " + c.music + " /tarnelle/audio/sceneChapitre.mp3"));
  EXPECT_EQ(g.trace.containing("sound play " + s + " " + c.music).size(), 1u);
  EXPECT_TRUE(g.trace.has("sound play " + s + " " + c.music + " loops=" + std::to_string(c.loops) + " #1"));

  // The card stands on frame 2 here, so thunderFrame - 3 ticks bring it to the frame just before
  // the thunder: for chapitre1_322, 2 + 340 = 342. The thunder must still be missing then and
  // arrive with the one tick that follows.
  g.ticks(c.thunderFrame - 3);
  EXPECT_EQ(card->frame(), c.thunderFrame - 1);
  EXPECT_TRUE(g.trace.containing(c.thunder).empty());
  g.ticks(1);
  EXPECT_EQ(g.trace.containing("sound create " + s + " " + c.thunder + " /tarnelle/audio/mini/eclair.mp3").size(), 1u);
  EXPECT_TRUE(g.trace.has("sound play " + s + " " + c.thunder + " loops=1 #2"));

  // From the thunder to the stop, 351 - 343 = 8 ticks for the first row and 380 - 374 = 6 for the
  // second.
  g.ticks(c.stopFrame - c.thunderFrame);
  EXPECT_EQ(card->frame(), c.stopFrame);
  EXPECT_FALSE(card->playing());
  // Counts starts and stops together, so a restart of the music, a second thunderclap or a late
  // stop during the long wait would each change the total.
  auto heard = [&] { return g.trace.containing("sound play").size() + g.trace.containing("sound stop").size(); };
  std::size_t before = heard();
  g.ticks(2000);  // nothing goes on by itself
  EXPECT_EQ(card->frame(), c.stopFrame);
  EXPECT_EQ(heard(), before);
  EXPECT_TRUE(g.audio.sounding(1) || c.loops < 9999);  // the music still loops
  EXPECT_TRUE(g.audio.sounding(1));  // 999 loops of it outlast the wait as well
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique.
// The symbols meet both conditions, and a new row has to as well.
INSTANTIATE_TEST_SUITE_P(Members, ChapterCard, ::testing::ValuesIn(kCards),
                         [](const auto& info) { return std::string(info.param.symbol); });

// The game timeline with crime 63 holding the first form of the card alone, its overlay inside
// it, without the copy that stands over it in the game.
Game withFirstCardBeforeTheManor() {
  Game g;
  // A copy of the definition is pruned and added back under the same symbol. This happens before
  // the game is started, so the caller must still call start() on what it gets.
  rt::SymbolDef def = *g.library.find(game::kGameTimelineSymbol);
  std::erase_if(def.children, [](const rt::Placement& p) { return p.symbol == "Copiede1chapitre2_1280"; });
  g.library.add(def);
  return g;
}

// The scene and frame say where the game timeline is sent to bring the overlay up. framesAfter
// must list every frame line from the tap to the end of the test's loop, in order.
struct OverlayCase {
  const char* name;
  const char* overlay;
  const char* click;
  const char* scene;
  int frame;
  bool otherPair;  // crime 63 with _1chapitre2_835 and its overlay
  std::vector<std::string> framesAfter;  // the game timeline's frames after the tap
};

// The first two overlays let the game timeline play on, so the frames in between are listed. The
// third sits in a card that goes to chercherTom itself, so no frame of crime comes after 63.
const OverlayCase kOverlays[] = {
    {"chapitre9_328", "chapitre9_328", "clic2b", "boulangerie", 93, false,
     {"frame boulangerie 94", "frame boulangerie 95", "frame boulangerie 96", "frame boulangerie 97", "frame crime 1"}},
    {"_1Copiedechapitre9aze_853", "_1Copiedechapitre9aze_853", "clic29", "crime", 63, true,
     {"frame crime 64", "frame crime 65", "frame chercherTom 1"}},
    {"Chap3Tachedesang_1290", "Chap3Tachedesang_1290", "clic131", "crime", 63, false, {"frame chercherTom 1"}},
};

void PrintTo(const OverlayCase& c, std::ostream* os) { *os << c.name; }

class ContinueOverlay : public ::testing::TestWithParam<OverlayCase> {};

TEST_P(ContinueOverlay, ContinueSilencesClicksAndHandsBack) {
  const OverlayCase& c = GetParam();
  Game g = c.otherPair ? withFirstCardBeforeTheManor() : Game();
  g.start();
  g.root().gotoAndStop(c.frame, c.scene);
  // Not live before the overlay's frame 180.
  EXPECT_FALSE(g.stage->findShown("chapitre2Play"));
  ASSERT_TRUE(g.await("chapitre2Play"));
  rt::Clip* overlay = g.find(c.overlay);
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->frame(), 180);
  EXPECT_FALSE(overlay->playing());
  const std::string o = c.overlay;
  EXPECT_TRUE(g.trace.has("sound create " + o + " " + c.click + " /tarnelle/audio/click.mp3"));
  rt::Clip* button = g.stage->findShown("chapitre2Play");
  EXPECT_EQ(button->parent(), overlay);
  EXPECT_EQ(button->kind(), rt::Kind::Button);
  EXPECT_TRUE(button->hasHandler(rt::Event::Tap, "chap2Play"));

  // Cleared so that the first two lines below are the first two effects of the tap.
  g.trace.clear();
  ASSERT_TRUE(g.stage->tap("chapitre2Play"));
  ASSERT_GE(g.trace.lines.size(), 2u);
  EXPECT_EQ(g.trace.lines[0], "sound stopall");
  // rfind with position 0 tests for a prefix. The playback number after the # depends on how much
  // was played before, so it is left open here.
  EXPECT_EQ(g.trace.lines[1].rfind("sound play " + o + " " + c.click + " loops=1 #", 0), 0u) << g.trace.lines[1];
  // Playbacks are numbered from 1 in the order they start, so the count of plays so far is also
  // the number of the latest one, the click.
  const auto click = static_cast<rt::PlaybackId>(g.audio.plays());
  EXPECT_TRUE(g.audio.sounding(click));  // heard: it starts after the stop
  EXPECT_EQ(g.audio.sounding(), std::vector<rt::PlaybackId>{click});

  // Runs until the game timeline reaches its next chapter, for at most 10 ticks. Two rows start
  // inside crime, so the scene name alone would end the loop at once; frame 1 is asked for too.
  // Stopping there keeps later frames out of the comparison.
  for (int i = 0; i < 10 && g.root().scene() != "chercherTom" && !(g.root().scene() == "crime" && g.root().frame() == 1); ++i)
    g.ticks(1);
  EXPECT_EQ(g.trace.containing("frame "), c.framesAfter);
}

INSTANTIATE_TEST_SUITE_P(Members, ContinueOverlay, ::testing::ValuesIn(kOverlays),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChapterCardBeforeTheManor, ContinueInsideTheCardPlaysItOnToItsOwnHandBack) {
  Game g;
  g.start();
  g.root().gotoAndStop(63, "crime");
  ASSERT_TRUE(g.await("chapitre2Play"));
  rt::Clip* card = g.find("Copiede1chapitre2_1280");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->frame(), 380);
  EXPECT_EQ(g.stage->findShown("chapitre2Play")->parent()->parent(), card);
  // Read before the tap, because the card is gone after the next tick and its behaviour can no
  // longer be asked.
  const auto music = card->behaviour<game::ChapterCard>()->music.channel();
  g.trace.clear();
  ASSERT_TRUE(g.stage->tap("chapitre2Play"));
  // The tap only sets the card playing. The game timeline stays on 63 until the card enters its
  // next frame, which is why the hand-back needs the tick below.
  EXPECT_TRUE(card->playing());
  EXPECT_EQ(g.root().frame(), 63);
  g.ticks(1);  // the card enters 381: its music channel, all sounds, then chercherTom
  ASSERT_GE(g.trace.lines.size(), 6u);
  // The click's number is taken from the trace and put back into the expected line, so that line
  // checks the clip, cue and loops. The number itself serves the sounding check further down.
  const auto click = harness::TraceLog::playbackOf(g.trace.lines[1]);
  // Only the first six lines are compared, since chercherTom may add lines of its own once it is
  // entered.
  EXPECT_EQ(std::vector<std::string>(g.trace.lines.begin(), g.trace.lines.begin() + 6),
            (std::vector<std::string>{"sound stopall",
                                      "sound play Chap3Tachedesang_1290 clic131 loops=1 #" + std::to_string(click),
                                      "enter Copiede1chapitre2_1280 381",
                                      "sound stop Copiede1chapitre2_1280 sceneChapitre100 #" + std::to_string(music),
                                      "sound stopall", "frame chercherTom 1"}));
  EXPECT_FALSE(g.audio.sounding(click));  // the click ended there
  EXPECT_FALSE(g.audio.sounding(music));
  EXPECT_EQ(g.find("Copiede1chapitre2_1280"), nullptr);
}

TEST(ChapterCardBeforeTheManor, BothFormsStandThereAndTheFirstFormsContinueLeadsOnThroughSixtyFive) {
  Game g;
  g.start();
  g.root().gotoAndStop(63, "crime");
  ASSERT_TRUE(g.await("chapitre2Play"));
  rt::Clip* first = g.find("_1Copiedechapitre9aze_853");
  rt::Clip* copy = g.find("Chap3Tachedesang_1290");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(first->parent()->symbol(), "_1chapitre2_835");
  EXPECT_EQ(copy->parent()->symbol(), "Copiede1chapitre2_1280");
  rt::Clip* left = first->child("chapitre2Play");
  rt::Clip* right = copy->child("chapitre2Play");
  ASSERT_TRUE(left && right && left->shown() && right->shown());
  // The left button ends before the right one begins, so a point in the middle of the left one
  // cannot lie on the other.
  EXPECT_LT(left->stageOrigin().x + left->width(), right->stageOrigin().x) << "side by side, apart";
  g.trace.clear();
  // Both buttons are named chapitre2Play, so a tap by name could not say which one is meant.
  // Pressing and releasing at the centre of the left one chooses it by place.
  const rt::Point at{left->stageOrigin().x + left->width() / 2, left->stageOrigin().y + left->height() / 2};
  g.stage->press(at);
  g.stage->release(at);
  // One tick for each expected frame: 64, 65, then chercherTom 1.
  g.ticks(3);
  EXPECT_EQ(g.trace.containing("frame "),
            (std::vector<std::string>{"frame crime 64", "frame crime 65", "frame chercherTom 1"}));
}

TEST(ChapterCardBeforeTheManor, TheOtherCardPlaysTheTimelineOnWhenPlayedOnFromItsStop) {
  Game g = withFirstCardBeforeTheManor();
  g.start();
  g.root().gotoAndStop(63, "crime");
  // The card starts on frame 1 when its frame is entered, so 379 ticks take it to its stop at 380.
  g.ticks(379);
  rt::Clip* card = g.find("_1chapitre2_835");
  ASSERT_NE(card, nullptr);
  ASSERT_EQ(card->frame(), 380);
  // Plays the card on directly, without its overlay, so that what frame 381 does is seen alone,
  // with no click and no stop-all from the button.
  card->play();
  g.trace.clear();
  g.ticks(1);
  // The whole trace of the tick is compared: the card silences everything and sets the game
  // timeline playing, but the timeline itself moves only on the next tick. That move to 64 ends
  // the card's placement and removes it.
  EXPECT_EQ(g.trace.lines, (std::vector<std::string>{"enter _1chapitre2_835 381", "sound stopall"}));
  EXPECT_TRUE(g.root().playing());
  g.ticks(1);
  EXPECT_EQ(g.root().frame(), 64);
  EXPECT_EQ(g.find("_1chapitre2_835"), nullptr);
}

TEST(ChapterCardOnBoulangerie, ContinueBeforeTheThunderclapMeansItNeverSounds) {
  Game g;
  g.start();
  g.root().gotoAndStop(93, "boulangerie");
  ASSERT_TRUE(g.await("chapitre2Play"));
  // The button is live once the overlay reaches 180, well before the card's thunder at 343, so the
  // tap comes first.
  EXPECT_LT(g.find("chapitre1_322")->frame(), 343);
  ASSERT_TRUE(g.stage->tap("chapitre2Play"));
  // Long enough for the card to have passed 343 if it were still running, so the missing thunder
  // shows that leaving the frame ended it.
  g.ticks(400);
  EXPECT_TRUE(g.trace.containing("chapitre1_322 eclair").empty());
  EXPECT_EQ(g.root().scene(), "crime");
}

TEST(ChapterCardOnBoulangerie, WaitingAloneTheMusicLoopsAndPlayNeverGoesOn) {
  Game g;
  g.start();
  g.root().gotoAndStop(93, "boulangerie");
  // Far beyond the card's stop at 351, so a card that played on or thundered again would be seen.
  g.ticks(3000);
  EXPECT_EQ(g.root().scene(), "boulangerie");
  EXPECT_EQ(g.root().frame(), 93);
  EXPECT_EQ(g.find("chapitre1_322")->frame(), 351);
  EXPECT_EQ(g.trace.containing("sound play chapitre1_322 eclair ").size(), 1u);
}

TEST(ChapterCardPlacement, TheCardsStandWhereTheirFramesExpectThem) {
  const rt::SymbolDef& def = *game::library().find(game::kGameTimelineSymbol);
  // Placements count frames over the whole timeline, so the frame within the scene is converted
  // first. Requiring first and last to be equal means the symbol stands on that single frame and
  // no other.
  auto standsOn = [&](const char* symbol, const char* scene, int frame) {
    int a = def.absolute(scene, frame);
    for (const rt::Placement& p : def.children)
      if (p.symbol == symbol && p.first == a && p.last == a) return true;
    return false;
  };
  EXPECT_TRUE(standsOn("chapitre1_322", "boulangerie", 93));
  EXPECT_TRUE(standsOn("chapitre9_328", "boulangerie", 93));
  EXPECT_TRUE(standsOn("Copiede1chapitre2_1280", "crime", 63));
  const rt::SymbolDef& card = *game::library().find("Copiede1chapitre2_1280");
  ASSERT_EQ(card.children.size(), 2u);
  EXPECT_EQ(card.children[1].symbol, "Chap3Tachedesang_1290");
  // The overlay comes in on the frame where the card stops. It then runs its own frames while the
  // card waits, so its button appears long after 380.
  EXPECT_EQ(card.children[1].first, 380);
}

}  // namespace
