// The scan-glasses views: the normal and the scan view with their glasses, the generated
// motion of three of them, where they stand at the manor, the walk to Denis's house and the
// scene with Nicolas.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/script_runner.h"
#include "game/investigation/scan_glasses.h"
#include "game/scenery/background_picture.h"
#include "game/shared/tap.h"
#include "tests/harness.h"
#include "tests/screen_check.h"

namespace {

using Lines = std::vector<std::string>;

constexpr const char* kWalk = "CopiedeversManoir2222223223_1189";
constexpr const char* kScene = "CopiedeversManoir222222323_1151";

struct Member {
  const char* symbol;
  bool backReplays = false;  // B passes frame 1 on its way back
  bool walks = false;        // A walks on from the scan view
};

// The three ScanGlassesViews tests loop over this table, so a view added here is checked for
// settling, alternating and holding. Its two flags must match its behaviour: `backReplays` changes
// the expected trace and `walks` takes it out of the alternation test.
const Member kMembers[] = {
    {"CopiedeversManoir22222233222232222_1272"},
    {"CopiedeversManoir22222233_1249"},
    {"NextManRiviere_1274", true},
    {"CopiedeversManoir22222232222_1235"},
    {"CopiedeversManoir2222222_1140"},
    {"CopiedeversManoir222222_1136"},
    {kWalk, false, true},
    {kScene},
};

// A member alone on a host of one frame, which never moves.
struct Shown : harness::Game {
  // The view is the only instance placed on the host, so it becomes the root's first child, which
  // is what view() returns. It is placed without a name and is therefore reached by position.
  explicit Shown(const std::string& symbol) {
    host(1, {rt::instance("", symbol, 1, 1)});
    start("Host");
  }
  rt::Clip& view() { return *root().children().front(); }
};

// Frame 1 is still playing when the view is shown, and one tick brings it to frame 2, where it
// stops. The further 100 ticks prove that it is a real stop and not just a slow frame.
TEST(ScanGlassesViews, EverySettlesOnItsNormalViewOneFrameAfterItIsShown) {
  for (const Member& m : kMembers) {
    SCOPED_TRACE(m.symbol);
    Shown g(m.symbol);
    rt::Clip& v = g.view();
    EXPECT_EQ(v.frame(), 1);
    EXPECT_TRUE(v.playing());
    g.ticks(1);
    EXPECT_EQ(v.frame(), 2);
    EXPECT_FALSE(v.playing());
    EXPECT_NE(g.stage->findShown("lunettesSCANA"), nullptr);
    g.ticks(100);
    EXPECT_EQ(v.frame(), 2);
  }
}

TEST(ScanGlassesViews, AAndBAlternateTheTwoViewsAndNothingElseHappens) {
  for (const Member& m : kMembers) {
    if (m.walks) continue;  // its A starts the walk (below)
    SCOPED_TRACE(m.symbol);
    Shown g(m.symbol);
    rt::Clip& v = g.view();
    g.ticks(1);
    // Taken after the view has settled, so the comparison at the end sees only what the taps
    // caused and not the entry of frames 1 and 2.
    std::size_t mark = g.trace.mark();
    for (int round = 0; round < 3; ++round) {
      // The tap changes the frame at once, without a tick. The five ticks after the checks show
      // that the view then stays where the tap put it.
      ASSERT_TRUE(g.stage->tap("lunettesSCANA"));
      EXPECT_EQ(v.frame(), 3);
      EXPECT_FALSE(v.playing());
      g.ticks(5);
      EXPECT_EQ(v.frame(), 3);
      ASSERT_TRUE(g.stage->tap("lunettesSCANB"));
      if (m.backReplays) {
        EXPECT_EQ(v.frame(), 1);  // shown for one frame on the way back
        EXPECT_TRUE(v.playing());
        g.ticks(1);
      }
      EXPECT_EQ(v.frame(), 2);
      EXPECT_FALSE(v.playing());
      g.ticks(5);
      EXPECT_EQ(v.frame(), 2);
    }
    // Only the view's own frames, and no sound.
    const std::string self = std::string("enter ") + m.symbol + " ";
    // Three rounds give six lines, 3 2 3 2 3 2, for most views, and nine, 3 1 2 three times over,
    // for one whose B goes back by way of frame 1. The whole list is compared, so one additional
    // sound or frame entry fails the test.
    Lines expected;
    for (int round = 0; round < 3; ++round) {
      expected.push_back(self + "3");
      if (m.backReplays) expected.push_back(self + "1");
      expected.push_back(self + "2");
    }
    EXPECT_EQ(g.trace.after(mark), expected);
  }
}

TEST(ScanGlassesViews, CHoldsTheScanViewInEveryMemberTheWalkIncluded) {
  for (const Member& m : kMembers) {
    SCOPED_TRACE(m.symbol);
    Shown g(m.symbol);
    rt::Clip& v = g.view();
    // The tap comes before the first tick, while the view is still playing. C must both jump to 3
    // and stop there, or the play already under way would carry the view on during the 300 ticks.
    ASSERT_TRUE(g.stage->tap("lunettesSCANC"));  // on frame 1, as the view is shown
    EXPECT_EQ(v.frame(), 3);
    EXPECT_FALSE(v.playing());
    g.ticks(300);
    EXPECT_EQ(v.frame(), 3);
    ASSERT_TRUE(g.stage->tap("lunettesSCANB"));
    // A view whose B goes back by way of frame 1 needs this tick to reach 2. The others are
    // already stopped on 2, and the tick leaves them there.
    g.ticks(1);
    EXPECT_EQ(v.frame(), 2);
  }
}

// --- the generated motion

struct MotionCase {
  const char* symbol;
  const char* target;  // empty: no motion
  // Expected vertical shift of the target, the y entry in the last row of its matrix.
  double lift;
  // The motion's whole trace line without its tick. The word "none" at its end stands for a motion
  // without a colour adjustment.
  const char* traced;
};

const MotionCase kMotions[] = {
    {"CopiedeversManoir22222232222_1235", "__id3_", 0, "motion CopiedeversManoir22222232222_1235 __id3_ none"},
    {"CopiedeversManoir2222222_1140", "__id1_", 0, "motion CopiedeversManoir2222222_1140 __id1_ 0 -40 -40 -75"},
    {"CopiedeversManoir222222_1136", "__id0_", 0.5, "motion CopiedeversManoir222222_1136 __id0_ 0 -35 -40 -75"},
    {"CopiedeversManoir22222233222232222_1272", "", 0, ""},
    {"NextManRiviere_1274", "", 0, ""},
    {kWalk, "", 0, ""},
};

// For a view with a target, the motion is followed through frame 1, frame 2, the scan view and
// back. For a view without one, there must be no motion line, no motion on the clip and no
// transform or colour on its children.
TEST(ScanGlassesMotion, BuiltWhenTheViewIsMadeTracedOnceAndOnItsFramesOneAndTwoOnly) {
  for (const MotionCase& c : kMotions) {
    SCOPED_TRACE(c.symbol);
    Shown g(c.symbol);
    rt::Clip& v = g.view();
    const Lines motions = g.trace.starting("motion ");
    if (!*c.target) {
      EXPECT_TRUE(motions.empty());
      EXPECT_FALSE(v.motion().has_value());
      for (rt::Clip* k : v.children()) EXPECT_FALSE(k->transform3D() || k->colourAdjust()) << k->name();
      continue;
    }
    EXPECT_EQ(motions, Lines{c.traced});
    // matching() returns lines with their tick in front, while starting() returns them bare. That
    // is why the same line is compared here with "T0 " added.
    EXPECT_EQ(g.trace.matching(" motion "), Lines{std::string("T0 ") + c.traced});  // made with the view
    const std::string firstFrame = std::string("enter ") + c.symbol + " 1";
    EXPECT_LT(std::find(g.trace.lines.begin(), g.trace.lines.end(), c.traced),
              std::find(g.trace.lines.begin(), g.trace.lines.end(), firstFrame));  // before its frame 1 runs
    // An identity matrix except for the lift in its last row. Two of the three moving views have a
    // lift of 0, so their target must carry a transform even though it shifts nothing; the third
    // is shifted by 0.5.
    rt::Clip::Transform3D expected{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, c.lift, 0, 1};
    const std::optional<rt::ColourAdjust> colour = v.motion()->colour;
    // The colour is present exactly when the traced line does not say "none": absent for __id3_,
    // present for __id1_ and __id0_, whose lines carry four numbers instead.
    EXPECT_EQ(colour.has_value(), std::string(c.traced).find("none") == std::string::npos);
    // The target is looked up again on each call, because the picture is removed in the scan view
    // and a new instance is made on the way back. A failed ASSERT in here leaves only the lambda;
    // the test itself goes on.
    auto expectMoving = [&] {
      SCOPED_TRACE("frame " + std::to_string(v.frame()));
      rt::Clip* target = v.child(c.target);
      ASSERT_NE(target, nullptr);
      EXPECT_NE(target->behaviour<game::BackgroundPictureClip>(), nullptr);  // the normal view's picture
      ASSERT_TRUE(target->transform3D().has_value());
      EXPECT_EQ(*target->transform3D(), expected);
      // Both sides are optional, so for the view without a colour adjustment this checks that the
      // picture has none either.
      EXPECT_EQ(target->colourAdjust(), colour);
    };
    expectMoving();
    g.ticks(1);
    expectMoving();
    ASSERT_TRUE(g.stage->tap("lunettesSCANA"));
    // The scan view has no child of that name, and the loop below makes sure that the motion was
    // not handed to one of the children it does have.
    EXPECT_EQ(v.child(c.target), nullptr);
    for (rt::Clip* k : v.children()) EXPECT_FALSE(k->transform3D() || k->colourAdjust()) << k->name();
    ASSERT_TRUE(g.stage->tap("lunettesSCANB"));
    expectMoving();  // a new picture instance, moved as the first was
    // Going back gave the motion to a new picture but did not build it again, so the count of
    // traced lines is still one.
    EXPECT_EQ(g.trace.starting("motion ").size(), 1u);
  }
}

// --- where they stand at the manor

struct Placed {
  // Frame within the scene chercherTom, not within the whole timeline.
  int frame;
  const char* symbol;
  const char* normal;  // the picture of each view
  const char* scan;
  // True where the view's own first frame stops the sounds, which ends the night loop that its
  // place has just started.
  bool silences;
};

const Placed kPlaced[] = {
    {8, "CopiedeversManoir22222233222232222_1272", "portailmanoira.jpg", "xyportailmanoira.jpg", false},
    {10, "CopiedeversManoir22222233_1249", "foret1.jpg", "xyforet1.jpg", true},
    {11, "CopiedeversManoir22222232222_1235", "troischemins.jpg", "xytroischemins.jpg", false},
    {12, "NextManRiviere_1274", "cheminpierres.jpg", "xycheminpierres.jpg", false},
    {13, "CopiedeversManoir222222_1136", "maisonjackienuit.jpg", "xymaisonjackie.jpg", false},
    {15, "CopiedeversManoir2222222_1140", "village1.jpg", "xyvillage.jpg", false},
    {19, kScene, "cheminnico.jpg", "xycheminnico.jpg", false},
    {20, kWalk, "facadedenis.jpg", "xyfacadedenis.jpg", false},
};

// The whole game, with the sound bank made, as the title has it.
struct Manor : harness::Game {
  Manor() = default;
  // Kept apart from construction so that a derived fixture can change the symbol library first;
  // AtTheManor depends on this.
  void begin() {
    start();
    root().gotoAndStop(211, "ouverture");
  }
};

const std::string kNight = "/tarnelle/audio/sceneNuit.mp3";
const std::string kPictures = "/tarnelle/images/fonds/";

TEST(ScanGlassesPlaces, EachViewStandsOnItsFrameBeneathTheExitsWithTheXRayOfItsPlace) {
  Manor g;
  g.begin();
  for (const Placed& p : kPlaced) {
    SCOPED_TRACE(p.symbol);
    // Leaving for another scene first makes each place be entered anew. The requests are cleared
    // and the mark is set only after that, so what is counted below comes from this place alone.
    g.root().gotoAndStop(1, "intro");
    g.pictures.requests.clear();
    std::size_t mark = g.trace.mark();
    g.root().gotoAndStop(p.frame, "chercherTom");
    rt::Clip* view = g.find(p.symbol);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->parent(), &g.root());
    // Over the place's picture, under every control of the game timeline.
    auto kids = g.root().children();
    // The children are listed from the bottom up. An index above 0 means that the place's picture
    // lies beneath the view, and finding no button before the view means that it covers none of
    // the exits.
    auto at = std::find(kids.begin(), kids.end(), view);
    EXPECT_NE(kids.front()->behaviour<game::BackgroundPictureClip>(), nullptr);
    EXPECT_GT(at - kids.begin(), 0);
    for (auto it = kids.begin(); it != at; ++it) EXPECT_NE((*it)->kind(), rt::Kind::Button) << (*it)->name();
    // The location's night loop, then the view's first frame, which may silence it.
    Lines sounds;  // the game timeline's and the view's
    // Keeps every stopall, whoever caused it, the sounds played by the game timeline and the sound
    // lines that name this view. Sounds of other clips on the frame are dropped, as they would
    // disturb the check of the last line.
    for (const std::string& l : g.trace.after(mark))
      if (l == "sound stopall" || l.rfind("sound play GameTimeline ", 0) == 0 ||
          (l.rfind("sound ", 0) == 0 && l.find(p.symbol) != std::string::npos))
        sounds.push_back(l);
    ASSERT_FALSE(sounds.empty());
    // The last line shows who came last. With a silencing view it is the stopall, after the place
    // has started its loop; otherwise it is the place's own click, and the night loop goes on.
    EXPECT_EQ(sounds.back(), p.silences ? "sound stopall" : "sound play GameTimeline clic100 loops=1");
    EXPECT_EQ(g.sounding(kNight), p.silences ? 0 : 1);
    // Counted before the scan view is opened, when only the place and the view's normal frames
    // have asked for pictures.
    EXPECT_EQ(g.pictures.count(kPictures + p.normal), 2u);  // the place's own and the view's
    // Frame 1 is the one shown on entering, 2 comes with a tick and 3 with a tap. The screen is
    // checked on each, since the view's controls differ from frame to frame and share the stage
    // with the exits.
    for (int f : {1, 2, 3}) {
      if (f == 2) g.ticks(1);
      // The walk's A would walk on; its C holds the scan view.
      if (f == 3) {
        ASSERT_TRUE(g.stage->tap(std::string(p.symbol) == kWalk ? "lunettesSCANC" : "lunettesSCANA"));
      }
      EXPECT_EQ(g.find(p.symbol)->frame(), f);
      testing_support::expectNoScreenProblems(*g.stage);
    }
    // One request by the end of the loop: the scan picture belongs to the view alone, and the
    // place itself never asks for it.
    EXPECT_EQ(g.pictures.count(kPictures + p.scan), 1u);
  }
}

// --- the conversations of the two scenes, stood in for

// Waits for its own "Go on", then plays its parent on, as the conversation placed there will.
class StandIn : public rt::Behaviour {
 public:
  explicit StandIn(rt::Clip& clip) : Behaviour(clip) {
    clip.addFrameScript(1, [this] {
      this->clip().stop();
      game::registerTap(this->clip(), "standInDone", "standInDone", [this](rt::Clip&) { this->clip().parent()->play(); });
    });
  }
};

// Whatever stands on those waits of `host` gives way to a stand-in.
void standIns(harness::Game& g, const std::string& host, std::initializer_list<int> frames) {
  if (!g.library.find("StandIn")) {
    g.library.add(rt::clipSymbol("StandIn", 1, {rt::button("standInDone", 1, 1, 215, 200, "Go on", 120, 32)}));
    g.behaviours.add<StandIn>("StandIn");
  }
  // A copy, which can be edited freely and is then added again under the host's own name.
  rt::SymbolDef def = *g.library.find(host);
  for (int f : frames) {
    // Removes only placements of a symbol that stand on this one frame. Those that span several
    // frames, such as a background, and those without a symbol stay.
    std::erase_if(def.children, [f](const rt::Placement& p) { return p.first == f && p.last == f && !p.symbol.empty(); });
    def.children.push_back(rt::instance("", "StandIn", f, f));
  }
  g.library.add(def);
}

struct AtTheManor : Manor {
  // The order matters: both hosts are changed first, and begin() then starts the game with them.
  // 285 and 286 are the frames on which the walk waits, 60 and 61 those of the scene.
  AtTheManor() {
    standIns(*this, kWalk, {285, 286});
    standIns(*this, kScene, {60, 61});
    begin();
  }
};

// --- the walk

TEST(TheWalk, ItsExitsLeadTheGameTimelineTo21And23FromEitherView) {
  struct Case {
    const char* how;  // to the view shown when the exit is tapped
    const char* exit;
    int target;
  };
  // The three ways give the three views: no step leaves frame 1, a tick gives frame 2 and
  // lunettesSCANC gives the scan view. C is used there because A would start the walk and take the
  // exits away.
  const Case cases[] = {
      {"", "btversManoir1az", 21},          {"", "btretourManoira10", 23},
      {"tick", "btversManoir1az", 21},      {"tick", "btretourManoira10", 23},
      {"lunettesSCANC", "btversManoir1az", 21}, {"lunettesSCANC", "btretourManoira10", 23},
  };
  AtTheManor g;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.exit) + " after " + c.how);
    // One game serves all six cases, so the timeline leaves chercherTom before each one and the
    // walk is made afresh on frame 1.
    g.root().gotoAndStop(1, "intro");
    g.root().gotoAndStop(20, "chercherTom");
    if (std::string(c.how) == "tick") g.ticks(1);
    if (std::string(c.how) == "lunettesSCANC") {
      ASSERT_TRUE(g.stage->tap(c.how));
    }
    ASSERT_TRUE(g.stage->tap(c.exit));
    EXPECT_EQ(g.root().scene(), "chercherTom");
    EXPECT_EQ(g.root().frame(), c.target);
    EXPECT_FALSE(g.root().playing());
    EXPECT_EQ(g.find(kWalk), nullptr);
  }
}

TEST(TheWalk, AWalksOnToDenissDoorItsWaitsHoldAndTheEndLeavesTheGameOnFortyInSilence) {
  AtTheManor g;
  g.root().gotoAndStop(20, "chercherTom");
  rt::Clip* walk = g.find(kWalk);
  ASSERT_NE(walk, nullptr);
  g.ticks(1);
  const std::string w = std::string(kWalk) + " ";
  ASSERT_TRUE(g.stage->tap("lunettesSCANA"));
  EXPECT_EQ(walk->frame(), 3);
  EXPECT_TRUE(walk->playing());
  std::size_t mark = g.trace.mark();
  // From frame 3, 202 ticks lead to 205. The trace holds the entry of 205 and nothing else, so no
  // sound is played on the way.
  g.ticks(202);  // through the street without a stop
  EXPECT_EQ(walk->frame(), 205);
  EXPECT_FALSE(walk->playing());
  EXPECT_EQ(g.trace.after(mark), Lines{"enter " + w + "205"});
  g.ticks(50);
  EXPECT_EQ(walk->frame(), 205);

  struct Step {
    const char* tap;
    int frame;
    Lines heard;
  };
  // A sound is created at its first use and only played after that: 206 creates the steps and the
  // click, 207 just plays both. At 208 the stopall comes first and ends the night loop; had it
  // come later, it would also cut the door sound and the music started there.
  const Step steps[] = {
      {"btverschezDenis1", 206,
       {"enter " + w + "206", "sound create " + w + "piedsBitume100a /tarnelle/audio/mini/piedsBitume.mp3",
        "sound create " + w + "clic125 /tarnelle/audio/click.mp3", "sound play " + w + "piedsBitume100a loops=1",
        "sound play " + w + "clic125 loops=1"}},
      {"btversManoir1azf", 207,
       {"enter " + w + "207", "sound play " + w + "piedsBitume100a loops=1", "sound play " + w + "clic125 loops=1"}},
      {"porte1k", 208,
       {"enter " + w + "208", "sound stopall", "sound play " + w + "clic125 loops=1",
        "sound create " + w + "porte125 /tarnelle/audio/mini/porte2.mp3", "sound play " + w + "porte125 loops=1",
        "sound create " + w + "sceneMarie125 /tarnelle/audio/sceneMarie.mp3",
        "sound play " + w + "sceneMarie125 loops=999"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.tap);
    mark = g.trace.mark();
    ASSERT_TRUE(g.stage->tap(s.tap));
    EXPECT_EQ(walk->frame(), s.frame);
    EXPECT_EQ(g.trace.after(mark), s.heard);
    // On 206 and 207 the walk waits for the next tap. From 208 it plays on by itself to its first
    // wait, so it is not expected to be stopped there.
    if (s.frame < 208) {
      EXPECT_FALSE(walk->playing());
    }
  }
  // The location's night went at the door; the music alone sounds.
  EXPECT_EQ(g.sounding(kNight), 0);
  EXPECT_EQ(g.sounding("/tarnelle/audio/sceneMarie.mp3"), 1);

  for (int wait : {285, 286}) {
    SCOPED_TRACE(wait);
    ASSERT_TRUE(g.await("standInDone", 200));
    EXPECT_EQ(walk->frame(), wait);
    EXPECT_FALSE(walk->playing());
    g.ticks(100);  // it waits for the conversation, however long
    EXPECT_EQ(walk->frame(), wait);
    ASSERT_TRUE(g.stage->tap("standInDone"));
    g.ticks(1);
    EXPECT_EQ(walk->frame(), wait + 1);
  }
  mark = g.trace.mark();
  // The second wait has left the walk on 287, so 108 ticks bring it to 395, its last frame here.
  // That frame silences everything and sends the game timeline to 40, in this order.
  g.ticks(395 - 287);
  Lines ending;  // the walk's and the game timeline's, without the options panel that stands on 40
  for (const std::string& l : g.trace.after(mark))
    if (l.find(kWalk) != std::string::npos || l.rfind("frame ", 0) == 0 || l == "sound stopall") ending.push_back(l);
  EXPECT_EQ(ending, (Lines{"enter " + w + "395", "sound stopall", "frame chercherTom 40"}));
  EXPECT_EQ(g.root().frame(), 40);
  EXPECT_FALSE(g.root().playing());
  EXPECT_EQ(g.find(kWalk), nullptr);
  EXPECT_TRUE(g.audio.sounding().empty());
  mark = g.trace.mark();
  g.ticks(200);  // the story's last stop: only the last conversation goes on, to its first stop
  EXPECT_EQ(g.root().frame(), 40);
  EXPECT_FALSE(g.root().playing());
  // Each line traced during these ticks must name the last conversation, so neither the game
  // timeline nor a remnant of the walk can still be doing something.
  for (const std::string& l : g.trace.after(mark))
    EXPECT_NE(l.find("CopiedeDialogueEmmaAuManoir3_1079"), std::string::npos) << l;
  rt::Clip* last = g.find("CopiedeDialogueEmmaAuManoir3_1079");
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->frame(), 15);
  EXPECT_FALSE(last->playing());
}

// --- the scene with Nicolas

TEST(TheSceneWithNicolas, EachOfItsThreeNicolasesStartsItWithOneJumpATap) {
  for (int view : {1, 2, 3}) {
    SCOPED_TRACE(view);
    // A new game for each view, because the tap starts the scene and the view is gone afterwards.
    AtTheManor g;
    g.root().gotoAndStop(19, "chercherTom");
    rt::Clip* scene = g.find(kScene);
    ASSERT_NE(scene, nullptr);
    if (view >= 2) g.ticks(1);
    if (view == 3) {
      ASSERT_TRUE(g.stage->tap("lunettesSCANA"));
    }
    ASSERT_EQ(scene->frame(), view);
    EXPECT_EQ(g.sounding(kNight), 1);
    std::size_t mark = g.trace.mark();
    ASSERT_TRUE(g.stage->tap("btNicolas1"));
    EXPECT_EQ(scene->frame(), 5);
    EXPECT_TRUE(scene->playing());
    g.ticks(1);
    const std::string s = std::string(kScene) + " ";
    // The exact list proves the single jump, as a second handler on the same tap would enter 5
    // twice. It also fixes the order: 5 silences the night before 6 starts the action loop, so the
    // new sound is not cut.
    EXPECT_EQ(g.trace.after(mark), (Lines{"enter " + s + "5", "sound stopall", "enter " + s + "6",
                                           "sound create " + s + "sceneAction100 /tarnelle/audio/sceneAction.mp3",
                                           "sound play " + s + "sceneAction100 loops=9999"}));
    EXPECT_EQ(g.sounding(kNight), 0);
    EXPECT_EQ(g.sounding("/tarnelle/audio/sceneAction.mp3"), 1);
  }
}

TEST(TheSceneWithNicolas, WaitsTwiceThenDrivesOffAndPlaysTheGameTimelineOnInSilence) {
  AtTheManor g;
  g.root().gotoAndStop(19, "chercherTom");
  rt::Clip* scene = g.find(kScene);
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(g.stage->tap("btNicolas1"));
  const std::string action = "/tarnelle/audio/sceneAction.mp3";
  for (int wait : {60, 61}) {
    SCOPED_TRACE(wait);
    ASSERT_TRUE(g.await("standInDone", 100));
    EXPECT_EQ(scene->frame(), wait);
    EXPECT_FALSE(scene->playing());
    g.ticks(100);
    EXPECT_EQ(scene->frame(), wait);
    EXPECT_EQ(g.sounding(action), 1);  // the fight's loop goes on through both waits
    ASSERT_TRUE(g.stage->tap("standInDone"));
    // After the first wait a tick brings up 61. After the second it is left out, so that the mark
    // below is set before 62 is entered and its stopall is part of the compared trace.
    if (wait == 60) g.ticks(1);
  }
  const std::string s = std::string(kScene) + " ";
  std::size_t mark = g.trace.mark();
  g.ticks(1);
  EXPECT_EQ(scene->frame(), 62);
  EXPECT_EQ(g.sounding(action), 0);  // 62 silences it
  // The scene stands on 62, so 198 ticks take it to 260, where it hands over to the game timeline.
  g.ticks(260 - 62);
  EXPECT_EQ(scene->frame(), 260);
  EXPECT_EQ(g.trace.after(mark),
            (Lines{"enter " + s + "62", "sound stopall", "enter " + s + "63",
                   "sound create " + s + "piedsGraviers112 /tarnelle/audio/mini/piedsGraviers.mp3",
                   "sound play " + s + "piedsGraviers112 loops=1", "enter " + s + "65",
                   "sound play " + s + "piedsGraviers112 loops=1", "enter " + s + "90",
                   "sound create " + s + "demarre101 /tarnelle/audio/mini/VoitureDemarre.mp3",
                   "sound play " + s + "demarre101 loops=1", "enter " + s + "260", "sound stopall"}));
  // The scene's last frame sets the timeline playing, but the timeline moves only with the next
  // tick. It is therefore still on 19 here, and on 20 one tick later, where it stops and the walk
  // takes the scene's place.
  EXPECT_TRUE(g.root().playing());  // played on, in silence
  EXPECT_TRUE(g.audio.sounding().empty());
  EXPECT_EQ(g.root().frame(), 19);
  g.ticks(1);
  EXPECT_EQ(g.root().frame(), 20);
  EXPECT_FALSE(g.root().playing());
  EXPECT_EQ(g.find(kScene), nullptr);
  EXPECT_NE(g.find(kWalk), nullptr);
}

// --- the grounds played by taps alone, the conversations stood in for

TEST(ManorGrounds, FromTheSideGateToTheLastStopByTapsAloneWithNoControlCovered) {
  AtTheManor g;
  // Each stand-in goes on at a tap; the next is shown a tick later.
  const std::string twoConversations =
      "await standInDone\ntap standInDone\ntick 1\n"
      "await standInDone\ntap standInDone\ntick 1\n";
  // A tick after an arrival lets the view settle on frame 2 before its glasses are tapped. The
  // awaits cover the stretches that play by themselves, such as the drive after the scene or the
  // street up to 205. The final 200 ticks are more than the 108 that the walk needs from 287 to
  // its end on 395.
  const std::string script =
      "goto chercherTom 7\n"
      "tap btretourManoir1\n"
      "tap lunettesSCANC\n"
      "tap lunettesSCANB\n"
      "tap btretourManoir4\n"
      "tap btretourManoir5d\n"
      "tick 1\n"
      "tap lunettesSCANA\n"
      "tap bteeretourManoir4g\n"
      "tap btretourManoir15\n"
      "tick 1\n"
      "tap lunettesSCANA\n"
      "tap lunettesSCANB\n"
      "tick 1\n"
      "tap btretourManoir16g\n"
      "tap btretourManoir16\n"
      "tap btretourManoir17\n"
      "tap btretourManoir18\n"
      "tap btretourManoir19\n"
      "tap btretourManoir20\n"
      "tap btretourManoir21\n"
      "await btNicolas1\n"
      "tap btNicolas1\n"
      + twoConversations +
      "await lunettesSCANA\n"
      "tap lunettesSCANA\n"
      "await btverschezDenis1\n"
      "tap btverschezDenis1\n"
      "tap btversManoir1azf\n"
      "tap porte1k\n"
      + twoConversations +
      "tick 200\n";
  std::istringstream in(script);
  // Checks the screen after each line of the script, so a stop with controls over each other is
  // reported even though the taps themselves work.
  g.runChecked(in);
  Lines frames = g.trace.starting("frame chercherTom");
  // The frames from 7 to 20 appear once each and in order, followed by 40, so no tap skips a place
  // or enters one twice.
  EXPECT_EQ(frames, (Lines{"frame chercherTom 7",  "frame chercherTom 8",  "frame chercherTom 9",
                           "frame chercherTom 10", "frame chercherTom 11", "frame chercherTom 12",
                           "frame chercherTom 13", "frame chercherTom 14", "frame chercherTom 15",
                           "frame chercherTom 16", "frame chercherTom 17", "frame chercherTom 18",
                           "frame chercherTom 19", "frame chercherTom 20", "frame chercherTom 40"}));
  EXPECT_EQ(g.root().frame(), 40);
  EXPECT_FALSE(g.root().playing());
}

}  // namespace
