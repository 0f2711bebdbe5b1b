// The examination menu and its clue clips: the introduction, the views and their done frames,
// the clues' taps and hand-backs, leaves dragged through the headless driver, the magnifiers
// that follow the pointer, the slider, and drags cut off by their clip leaving the stage.
#include <gtest/gtest.h>

#include <cmath>

#include <sstream>
#include <string>
#include <vector>

#include "game/investigation/examination.h"
#include "runtime/number_text.h"
#include "tests/harness.h"
#include "tests/screen_check.h"

namespace {

// Drives the examination through the headless stage: taps, presses, moves and ticks go in, and the
// menu's frame, the trace and the handlers left on the stage are read back. Many tests build on a
// chain of fixtures, where a stopped host holds the clip, a second steps the menu to frame 26 and
// a third opens the slider's view. The menu's views have a done frame right after them, and a clue
// that ends moves the menu there. Where a clue hands back by playing its parent, that move takes
// one more tick, so the tests tick before they check it.
constexpr std::string_view kMenu = game::kExaminationSymbol;
constexpr std::string_view kFollower = "ch2CSFesses1_555";
constexpr std::string_view kSlider = "Copiedesch2SCclipmainActive_549";

// A line counts when it begins with the play call of the menu's own cue, so the cue's creation and
// other clips' sounds stay out. Pass 0 for the whole trace or a mark for what followed it.
std::size_t clicks(const harness::TraceLog& t, std::size_t from) {
  std::size_t n = 0;
  for (const std::string& l : t.since(from))
    if (l.rfind("sound play ch2SceneCrimeCadreFred3_501 clic33 ", 0) == 0) ++n;
  return n;
}

// No drag runs and no handler waits on the stage for a move or a release.
bool noDragLeft(const rt::Stage& stage) {
  return stage.dragged() == nullptr && !stage.stageHandles(rt::Event::Move) && !stage.stageHandles(rt::Event::Release);
}

// A clip in a stopped host of two frames, on its first: the host plays when the clip hands
// back, and its move to frame 2 takes the clip off the stage.
struct InHost : harness::Game {
  // The host is stopped by hand so that a root found playing later can be put down to the clip's
  // hand-back.
  explicit InHost(std::string_view symbol, double x = 0, double y = 0) {
    host(2, {rt::instance("it", std::string(symbol), 1, 1, x, y)});
    start("Host");
    root().stop();
  }
  // Valid while the host is on frame 1; once it moves on there is no child to dereference, so
  // later checks go through find.
  rt::Clip& it() { return *root().child("it"); }
  void expectNoProblems() { testing_support::expectNoScreenProblems(*stage); }
};

// The menu, stepped through its introduction to its menu frame.
struct AtMenu : InHost {
  // Three taps lead from frame 1 to 4, the fourth sets the menu playing, and 22 ticks carry it
  // from 4 to 26. EXPECT is used because GoogleTest's ASSERT macros return from their function and
  // do not compile in a constructor.
  AtMenu() : InHost(kMenu) {
    for (const char* b : {"btSCnext1", "btSCnext1", "btSCnext1", "btSCnext2"}) EXPECT_TRUE(stage->tap(b));
    ticks(22);
  }
  rt::Clip& menu() { return it(); }
  void show(int view) {
    for (const game::MenuItem& item : game::menuItems())
      if (item.view == view) {
        ASSERT_TRUE(stage->tap(item.control));
      }
    ASSERT_EQ(menu().frame(), view);
  }
  rt::Clip& clue(std::string_view symbol) {
    rt::Clip* c = find(symbol);
    EXPECT_NE(c, nullptr) << symbol;
    return *c;
  }
};

// --- the menu

TEST(ExaminationMenu, TheIntroductionClicksOnEachStepAndTheMenuStopsWithoutAClick) {
  InHost g(kMenu);
  rt::Clip& menu = g.it();
  EXPECT_EQ(g.trace.count("sound create ch2SceneCrimeCadreFred3_501 clic33 /tarnelle/audio/click.mp3"), 1u);
  EXPECT_EQ(clicks(g.trace, 0), 0u);
  for (int f = 2; f <= 4; ++f) {
    std::size_t mark = g.trace.mark();
    ASSERT_TRUE(g.stage->tap("btSCnext1"));
    EXPECT_EQ(menu.frame(), f);
    EXPECT_FALSE(menu.playing());
    EXPECT_EQ(clicks(g.trace, mark), 1u) << f;
  }
  EXPECT_EQ(g.stage->findShown("btSCnext1"), nullptr);
  std::size_t mark = g.trace.mark();
  ASSERT_TRUE(g.stage->tap("btSCnext2"));
  EXPECT_EQ(clicks(g.trace, mark), 0u);  // the click comes with frame 5
  g.stage->tick();
  EXPECT_EQ(menu.frame(), 5);
  EXPECT_EQ(clicks(g.trace, mark), 1u);
  mark = g.trace.mark();
  // From 5 to 26 takes 21 ticks; the nine to spare show that the menu stops there by itself.
  g.ticks(30);
  EXPECT_EQ(menu.frame(), 26);
  EXPECT_FALSE(menu.playing());
  EXPECT_EQ(clicks(g.trace, mark), 0u);
  for (const game::MenuItem& item : game::menuItems()) EXPECT_NE(g.stage->findShown(item.control), nullptr);
  g.expectNoProblems();
}

TEST(ExaminationMenu, EachItemShowsItsViewWithOneClickAndPickingItAgainChangesNothing) {
  AtMenu g;
  for (const game::MenuItem& item : game::menuItems()) {
    SCOPED_TRACE(std::string(item.control));
    std::size_t mark = g.trace.mark();
    ASSERT_TRUE(g.stage->tap(item.control));
    EXPECT_EQ(g.menu().frame(), item.view);
    EXPECT_FALSE(g.menu().playing());
    EXPECT_EQ(clicks(g.trace, mark), 1u);
    g.expectNoProblems();
    mark = g.trace.mark();
    ASSERT_TRUE(g.stage->tap(item.control));  // the frame shown: no script runs again
    EXPECT_EQ(g.menu().frame(), item.view);
    EXPECT_TRUE(g.trace.since(mark).empty());
    // A clue's play-on reaches the done frame, which stops without a click.
    g.menu().play();
    g.stage->tick();
    EXPECT_EQ(g.menu().frame(), item.view + 1);
    EXPECT_FALSE(g.menu().playing());
    EXPECT_EQ(clicks(g.trace, mark), 0u);
    g.expectNoProblems();
  }
}

TEST(ExaminationMenu, TheLeaveControlPlaysTheParentOnFromTheMenuAViewOrADoneFrame) {
  // A fresh menu for each place, since leaving takes the clip off the stage. The done frames 31
  // and 71 are included because the leave control must work there too.
  for (int where : {26, 30, 31, 71}) {
    SCOPED_TRACE(where);
    AtMenu g;
    if (where != 26) g.menu().gotoAndStop(where);
    ASSERT_FALSE(g.root().playing());
    ASSERT_TRUE(g.stage->tap("ch2CSbtmenux"));
    EXPECT_TRUE(g.root().playing());
    g.stage->tick();
    EXPECT_EQ(g.find(kMenu), nullptr);
  }
}

// --- clues that answer a tap

TEST(TappedClues, AMagnifierMovesTheMenuToItsDoneFrameOnTheNextTick) {
  for (auto [view, button] : {std::pair{30, "btSCloupe1"}, {40, "btSCloupe1g"}}) {
    AtMenu g;
    g.show(view);
    ASSERT_TRUE(g.stage->tap(button));
    // The tap sets the menu playing but does not move it, so the view's frame still shows until
    // the tick.
    EXPECT_EQ(g.menu().frame(), view);
    g.stage->tick();
    EXPECT_EQ(g.menu().frame(), view + 1);
    EXPECT_FALSE(g.menu().playing());
  }
  AtMenu g;
  g.show(30);
  EXPECT_NE(g.menu().child("main"), nullptr);  // the hand's magnifier, by the name the menu gives it
}

TEST(TappedClues, TheHairStrandsPlayTheirAnimationOnceAndNothingElseHappens) {
  AtMenu g;
  g.show(40);
  rt::Clip& upper = g.clue("c2SCcheveuxE_543");
  rt::Clip& lower = g.clue("cch2SCcheveuxC_539");
  ASSERT_TRUE(g.stage->tap("bt2SCcheveuxA"));  // the topmost: the lower strand
  EXPECT_EQ(lower.frame(), 2);
  EXPECT_TRUE(lower.playing());
  ASSERT_TRUE(g.stage->tap("bt2SCcheveuxA"));  // the other one, now the only one shown
  EXPECT_EQ(upper.frame(), 2);
  // The strands need 14 and 15 ticks from frame 2; with 40 they must hold their last frames, and
  // the single enter lines below show no second round.
  g.ticks(40);
  EXPECT_EQ(upper.frame(), 16);
  EXPECT_FALSE(upper.playing());
  EXPECT_EQ(lower.frame(), 17);
  EXPECT_FALSE(lower.playing());
  EXPECT_EQ(g.menu().frame(), 40);
  EXPECT_EQ(g.trace.count("enter c2SCcheveuxE_543 16"), 1u);
  EXPECT_EQ(g.trace.count("enter cch2SCcheveuxC_539 17"), 1u);
}

TEST(TappedClues, TheToesPlayToTheirFrame35WhichMovesTheMenuOn) {
  AtMenu g;
  g.show(60);
  rt::Clip& toes = g.clue("ch2SCherbeOrteils_559");
  EXPECT_FALSE(toes.playing());
  g.ticks(10);
  EXPECT_EQ(toes.frame(), 1);  // waits for its tap
  ASSERT_TRUE(g.stage->tap("btch2SCorteils"));
  EXPECT_EQ(toes.frame(), 2);
  // Frame 2 plus 33 ticks is 35. The hand-back there leaves the menu on 60, and the menu's next
  // frame removes the toes.
  g.ticks(33);
  EXPECT_EQ(toes.frame(), 35);
  EXPECT_EQ(g.menu().frame(), 60);
  g.stage->tick();
  EXPECT_EQ(g.menu().frame(), 61);
  EXPECT_EQ(g.find("ch2SCherbeOrteils_559"), nullptr);
}

TEST(TappedClues, ToesLeftShownAfterTheirEndWaitForATapAgain) {
  InHost g("ch2SCherbeOrteils_559");
  ASSERT_TRUE(g.stage->tap("btch2SCorteils"));
  g.ticks(33);
  EXPECT_TRUE(g.root().playing());
  // Stopping the host cancels the move that would remove the clip, so the toes outlast frame 35
  // and the next tick brings them back to frame 1.
  g.root().stop();
  g.stage->tick();
  EXPECT_EQ(g.it().frame(), 1);
  EXPECT_FALSE(g.it().playing());
  EXPECT_NE(g.stage->findShown("btch2SCorteils"), nullptr);
}

// --- leaves

TEST(Leaves, ALeafDraggedOffTheViewStaysWhereItWasDropped) {
  AtMenu g;
  g.show(70);
  rt::Clip& leaves = g.clue("ch2SCfeuilles1_522");
  rt::Clip& leaf = *leaves.child("ch2CSfeuille6");
  rt::Clip& other = *leaves.child("ch2CSfeuille7");
  const rt::Point start = leaf.stageOrigin(), otherStart = other.stageOrigin();
  // Pressed 5 pixels in, moved off the stage's right edge and dropped there.
  std::ostringstream script;
  // The leaf keeps the point where it was taken: dropped at 600, 420 with a grip of 5, its origin
  // is 595, 415. The move after the release must leave it there.
  script << "press " << std::lround(start.x) + 5 << " " << std::lround(start.y) + 5 << "\nmove 300 300\nmove 600 420\nrelease 600 420\n"
         << "move 100 100\nwhere ch2CSfeuille6\n";
  ASSERT_EQ(g.run(script.str()), 0);
  EXPECT_DOUBLE_EQ(leaf.stageOrigin().x, 595);
  EXPECT_DOUBLE_EQ(leaf.stageOrigin().y, 415);
  EXPECT_TRUE(g.trace.has("at ch2CSfeuille6 595 415 56 26"));
  EXPECT_DOUBLE_EQ(other.stageOrigin().x, otherStart.x);
  EXPECT_DOUBLE_EQ(other.stageOrigin().y, otherStart.y);
  g.ticks(50);
  EXPECT_DOUBLE_EQ(leaf.stageOrigin().x, 595);
  EXPECT_EQ(g.menu().frame(), 70);  // moving leaves ends nothing
}

TEST(Leaves, TheManorsHeapHas24LeavesRegisteredInOrderEachDraggedOnItsOwn) {
  InHost g("eManoirch2SCfeuilles1_921", 40, 60);
  std::vector<std::string> names;
  // A leaf is picked here by its two named handlers and not by its name, so the list of names
  // stays an independent result.
  for (const rt::Clip* c : g.it().children())
    if (c->hasHandler(rt::Event::Press, "suivreSouris") && c->hasHandler(rt::Event::Release, "arreterSuivi"))
      names.push_back(c->name());
  std::vector<std::string> expected;
  for (const char* set : {"", "a"})
    for (int k = 1; k <= 12; ++k) expected.push_back("ch2CSfeuille" + std::to_string(k) + set);
  EXPECT_EQ(names, expected);
  g.expectNoProblems();
  rt::Clip& leaf = *g.it().child("ch2CSfeuille7a");
  const rt::Point o = leaf.stageOrigin();
  // The heap stands at 40, 60, so its own coordinates differ from the stage's. With a grip of 10,
  // the pointer at 20, 30 must give a stage origin of 10, 20.
  ASSERT_EQ(g.run("press " + std::to_string(std::lround(o.x) + 10) + " " + std::to_string(std::lround(o.y) + 10) +
                  "\nmove 20 30\nrelease 20 30\n"),
            0);
  EXPECT_DOUBLE_EQ(leaf.stageOrigin().x, 10);
  EXPECT_DOUBLE_EQ(leaf.stageOrigin().y, 20);
  EXPECT_EQ(g.stage->dragged(), nullptr);
}

// --- the pointer follower

TEST(Follower, ItsSecondMagnifierTakesThePointersPlaceOnEachTickAndTheFirstKeepsItsOffset) {
  InHost g(kFollower);
  rt::Clip& one = *g.it().child("SCloupe1");
  rt::Clip& two = *g.it().child("SCloupe2");
  const double dx = one.x() - two.x(), dy = one.y() - two.y();
  g.stage->move({120, 80});
  EXPECT_DOUBLE_EQ(two.x(), 310);  // nothing before the tick
  g.stage->tick();
  EXPECT_DOUBLE_EQ(two.x(), 120);
  EXPECT_DOUBLE_EQ(two.y(), 80);
  EXPECT_DOUBLE_EQ(one.x(), 120 + dx);
  EXPECT_DOUBLE_EQ(one.y(), 80 + dy);
  auto* follower = g.it().behaviour<game::ch2CSFesses1_555>();
  ASSERT_NE(follower, nullptr);
  EXPECT_EQ(follower->latence, 1);
  // The distance covered on the last tick, new minus old: 120 - 310 = -190. With the pointer still
  // it falls to 0, as checked after the next ticks.
  EXPECT_DOUBLE_EQ(follower->distance_x, 120 - 310);
  // The pointer still: they stay, over the follower's own frames and back to its frame 1.
  g.ticks(30);
  EXPECT_DOUBLE_EQ(two.x(), 120);
  EXPECT_DOUBLE_EQ(one.x(), 120 + dx);
  EXPECT_DOUBLE_EQ(follower->distance_x, 0);
  g.stage->move({400, 300});
  g.stage->tick();
  EXPECT_DOUBLE_EQ(two.stageOrigin().x, 400);
  EXPECT_DOUBLE_EQ(two.stageOrigin().y, 300);
  EXPECT_DOUBLE_EQ(one.x(), 400 + dx);
  // Off the stage, nothing of it runs on a tick any more.
  g.root().gotoAndStop(2);
  g.stage->tick();
  bool ticking = false;
  g.stage->forEach([&](rt::Clip& c) { ticking = ticking || c.handles(rt::Event::Tick); });
  EXPECT_FALSE(ticking);
}

TEST(Follower, AwayFromTheOriginBothMagnifiersFollowAtTheFollowersOffset) {
  InHost g(kFollower, 100, 50);
  rt::Clip& two = *g.it().child("SCloupe2");
  g.stage->move({200, 150});
  g.stage->tick();
  // The pointer's 200, 150 goes into the magnifier's own position unconverted, so the follower's
  // place is added on top: 200 + 100 = 300 and 150 + 50 = 200.
  EXPECT_DOUBLE_EQ(two.stageOrigin().x, 300);
  EXPECT_DOUBLE_EQ(two.stageOrigin().y, 200);
}

TEST(Follower, InTheExaminationItsMagnifierLiesUnderThePointer) {
  harness::StartedGame g;
  g.root().gotoAndStop(20, "crime");
  rt::Clip* walk = g.find("ch2SceneCrimeCadreFred2_461");
  ASSERT_NE(walk, nullptr);
  // In the whole game the menu is reached through this clip's frame 450, and there the follower's
  // place adds nothing: 333 and 222 come out as they went in.
  walk->gotoAndStop(450);
  for (const char* b : {"btSCnext1", "btSCnext1", "btSCnext1", "btSCnext2"}) ASSERT_TRUE(g.stage->tap(b));
  g.ticks(22);
  ASSERT_TRUE(g.stage->tap("ch2CSbtmenu5cv"));
  g.stage->move({333, 222});
  g.stage->tick();
  rt::Clip* two = g.stage->findShown("SCloupe2");
  ASSERT_NE(two, nullptr);
  EXPECT_DOUBLE_EQ(two->stageOrigin().x, 333);
  EXPECT_DOUBLE_EQ(two->stageOrigin().y, 222);
  // The magnifiers take no taps: a control under them is still pressed.
  rt::Clip* leaf = g.stage->findShown("ch2CSfeuille1");
  ASSERT_NE(leaf, nullptr);
  g.stage->move({leaf->stageOrigin().x + 3, leaf->stageOrigin().y + 3});
  g.stage->tick();
  EXPECT_EQ(g.stage->hitTest(g.stage->pointer()), leaf);
}

// --- the slider

struct AtSlider : AtMenu {
  AtSlider() { show(50); }
  rt::Clip& slider() { return *find(kSlider); }
  rt::Clip& part(std::string_view name) { return *slider().child("sliderVertical")->child(name); }
  rt::Point handleAt(double dx = 5, double dy = 5) {
    rt::Point o = part("handle").stageOrigin();
    return {o.x + dx, o.y + dy};
  }
  bool idle() {
    return part("handle").hasHandler(rt::Event::Press, "verticalHandlePress") &&
           part("bar").hasHandler(rt::Event::Press, "verticalBarPress") && noDragLeft(*stage);
  }
  // During a drag the two press handlers are off, so a second press cannot start another, and the
  // stage listens instead; that lets a move or release outside the slider still reach it.
  bool dragging() {
    return !part("handle").hasHandler(rt::Event::Press, "verticalHandlePress") &&
           !part("bar").hasHandler(rt::Event::Press, "verticalBarPress") &&
           stage->hasStageHandler(rt::Event::Move, "verticalHandleDrag") &&
           stage->hasStageHandler(rt::Event::Release, "verticalHandleRelease") && stage->dragged() == &part("handle");
  }
};

TEST(Slider, DraggedPastBothEndsTheValueRunsFrom0ToTheBarsHeightLess1AndXStays0) {
  AtSlider g;
  rt::Clip& handle = g.part("handle");
  rt::Clip& stat = g.part("stat");
  const double bar = g.part("bar").height();
  EXPECT_TRUE(handle.buttonMode());
  EXPECT_TRUE(g.part("bar").buttonMode());
  EXPECT_TRUE(g.idle());
  g.expectNoProblems();
  const rt::Point p = g.handleAt();
  g.stage->press(p);
  EXPECT_TRUE(g.dragging());
  EXPECT_EQ(stat.text(), "Slide to measure");  // the drawn text until the first move
  // Clears what the press may have asked for, so the request seen after a move is that move's own.
  g.stage->takeRedrawRequest();
  // Offsets count from the press, and upward is negative. 50 up gives handle y -50 and the text
  // 50; the sideways shifts of 300 and 200 must change nothing; 37.5 shows that fractions are
  // kept.
  struct Move {
    double x, y;
    double handleY;
  } moves[] = {
      {p.x, p.y - 50, -50},
      {p.x + 300, p.y - 5000, 1 - bar},  // far beyond the top
      {p.x - 200, p.y + 5000, 0},        // far beyond the foot
      {p.x, p.y - 37.5, -37.5},
  };
  for (const Move& m : moves) {
    g.stage->move({m.x, m.y});
    EXPECT_DOUBLE_EQ(handle.x(), 0);
    EXPECT_DOUBLE_EQ(handle.y(), m.handleY);
    EXPECT_EQ(stat.text(), rt::numberToText(-m.handleY));
    EXPECT_DOUBLE_EQ(stat.y(), m.handleY - handle.height() / 2);  // the value moves along
    EXPECT_TRUE(g.stage->takeRedrawRequest());  // drawn again at once, between ticks
  }
  // Index 1 is the second move, the one beyond the top: the press writes no text, so the first
  // move has index 0.
  EXPECT_EQ(g.trace.starting("text ")[1], "text VerticalSlider stat " + rt::numberToText(bar - 1));
  EXPECT_TRUE(g.trace.has("text VerticalSlider stat 37.5"));
  // Released away from the slider: no tap, and it can be dragged again.
  g.stage->release({p.x + 200, p.y});
  EXPECT_EQ(g.menu().frame(), 50);
  EXPECT_TRUE(g.idle());
  const std::size_t mark = g.trace.mark();
  g.stage->move({10, 10});
  EXPECT_FALSE(g.stage->takeRedrawRequest());
  EXPECT_TRUE(g.trace.since(mark).empty());
  g.stage->press(g.handleAt());
  EXPECT_TRUE(g.dragging());
  // The handle lay at -37.5 when taken, and 10 down from the grip gives -27.5: a new drag counts
  // from where the last one ended.
  g.stage->move({g.handleAt().x, g.handleAt().y + 10});
  EXPECT_DOUBLE_EQ(handle.y(), -27.5);
}

TEST(Slider, APressOnTheBarPutsTheHandleAtThePointersHeightWithinItsSpan) {
  AtSlider g;
  rt::Clip& handle = g.part("handle");
  rt::Clip& bar = g.part("bar");
  const rt::Point top = bar.stageOrigin();  // the bar stands above the slider's origin
  const double origin = g.part("handle").parent()->stageOrigin().y;
  ASSERT_DOUBLE_EQ(top.y, origin - bar.height());
  const double x = top.x + bar.width() / 2;
  // The press both places the handle and starts the drag, with the pointer level with the handle's
  // origin, so 10 down moves it to -110 with no jump.
  g.stage->press({x, origin - 120});
  EXPECT_DOUBLE_EQ(handle.y(), -120);
  EXPECT_TRUE(g.dragging());
  g.stage->move({x, origin - 110});
  EXPECT_DOUBLE_EQ(handle.y(), -110);  // the drag starts from there
  g.stage->release({x, origin - 110});  // over the handle, but pressed on the bar: no tap
  EXPECT_EQ(g.menu().frame(), 50);
  EXPECT_TRUE(g.idle());
  EXPECT_EQ(g.part("stat").text(), "110");
  // The bar's topmost row lies one beyond the handle's span: the handle stops at its end.
  g.stage->press({x, top.y});
  EXPECT_DOUBLE_EQ(handle.y(), 1 - bar.height());
  // No move comes between the press and this release, yet the value is up to date, so its text
  // does not depend on a move.
  g.stage->release({x + 300, top.y});
  EXPECT_EQ(g.part("stat").text(), rt::numberToText(bar.height() - 1));
}

TEST(Slider, ATapOnTheHandleShowsTheValueAndSendsTheMenuToFrame51AtOnce) {
  AtSlider g;
  const std::size_t mark = g.trace.mark();
  ASSERT_TRUE(g.stage->tap("handle"));
  EXPECT_EQ(g.menu().frame(), 51);
  EXPECT_FALSE(g.menu().playing());
  // The value is written before the menu leaves frame 50, while the slider still exists, and the
  // done frame adds no click. No tick is needed here, unlike with the magnifiers.
  EXPECT_EQ(g.trace.since(mark), (std::vector<std::string>{"text VerticalSlider stat 0",
                                                             "enter ch2SceneCrimeCadreFred3_501 51"}));
  EXPECT_EQ(g.find(kSlider), nullptr);
  EXPECT_TRUE(noDragLeft(*g.stage));
}

// --- drags cut off

TEST(CutOff, ASliderThatLeavesTheStageMidDragLeavesNoHandlerBehind) {
  AtSlider g;
  g.stage->press(g.handleAt());
  g.stage->move({g.handleAt().x, g.handleAt().y - 30});
  ASSERT_TRUE(g.dragging());
  g.root().gotoAndStop(2);  // the examination goes, with the pointer still down
  EXPECT_EQ(g.find(kSlider), nullptr);
  EXPECT_TRUE(noDragLeft(*g.stage));
  const std::size_t mark = g.trace.mark();
  // A handler still registered would act on these three calls and show up in the trace.
  g.stage->move({200, 200});
  g.stage->release({200, 200});
  g.stage->pointerLost();
  EXPECT_TRUE(g.trace.since(mark).empty());
}

TEST(CutOff, ALeafMidDragWhenTheViewsTimerEndsItGoesWithItsHeap) {
  AtMenu g;
  g.show(70);
  rt::Clip* leaf = g.stage->findShown("ch2CSfeuille3");
  ASSERT_NE(leaf, nullptr);
  g.stage->press({leaf->stageOrigin().x + 4, leaf->stageOrigin().y + 4});
  g.stage->move({300, 300});
  ASSERT_EQ(g.stage->dragged(), leaf);
  // The view's timer must run during a drag as well; 110 ticks are enough for it to hand back and
  // for the menu to reach 71.
  g.ticks(110);
  EXPECT_EQ(g.menu().frame(), 71);
  EXPECT_EQ(g.find("ch2SCfeuilles1_522"), nullptr);
  EXPECT_TRUE(noDragLeft(*g.stage));
  g.stage->move({310, 310});
  g.stage->release({310, 310});
}

TEST(CutOff, ALoadMidDragTakesTheSliderAndItsHandlersAway) {
  harness::StartedGame g;
  g.root().gotoAndStop(20, "crime");
  g.find("ch2SceneCrimeCadreFred2_461")->gotoAndStop(450);
  ASSERT_EQ(g.run("tap btSCnext1\ntap btSCnext1\ntap btSCnext1\ntap btSCnext2\ntick 22\ntap ch2CSbtmenu3\n"), 0);
  rt::Clip* handle = g.stage->findShown("handle");
  ASSERT_NE(handle, nullptr);
  const rt::Point o = handle->stageOrigin();
  std::ostringstream s;
  // The goto falls between the press and the release, so the script's last two commands reach a
  // stage whose slider is gone.
  s << "press " << o.x + 3 << " " << o.y + 3 << "\nmove " << o.x + 3 << " " << o.y - 40 << "\ngoto crime 19\n"
    << "move 100 100\nrelease 100 100\n";
  ASSERT_EQ(g.run(s.str()), 0);
  EXPECT_EQ(g.find(kSlider), nullptr);
  EXPECT_TRUE(noDragLeft(*g.stage));
}

// --- a release that never comes

TEST(PointerLost, TheSlidersDragEndsAsAReleaseWouldAndItsPressHandlersComeBack) {
  AtSlider g;
  g.stage->press(g.handleAt());
  g.stage->move({g.handleAt().x, g.handleAt().y - 60});
  ASSERT_TRUE(g.dragging());
  g.stage->pointerLost();
  EXPECT_TRUE(g.idle());
  EXPECT_EQ(g.stage->dragged(), nullptr);
  EXPECT_EQ(g.part("stat").text(), "60");
  EXPECT_EQ(g.menu().frame(), 50);  // no tap
  g.stage->move({50, 50});
  // The handle stays at -60: with the stage's handlers gone a move no longer reaches it.
  EXPECT_DOUBLE_EQ(g.part("handle").y(), -60);
}

TEST(PointerLost, ALeafsDragEndsWhereThePointerLastWas) {
  AtMenu g;
  g.show(70);
  rt::Clip* leaf = g.stage->findShown("ch2CSfeuille2");
  ASSERT_NE(leaf, nullptr);
  const rt::Point o = leaf->stageOrigin();
  g.stage->press({o.x + 2, o.y + 2});
  // Less the grip of 2, the leaf ends 50 right and 200 down of its start; the later move to 10, 10
  // must not count.
  g.stage->move({o.x + 52, o.y + 202});
  g.stage->pointerLost();
  g.stage->move({10, 10});
  EXPECT_DOUBLE_EQ(leaf->stageOrigin().x, o.x + 50);
  EXPECT_DOUBLE_EQ(leaf->stageOrigin().y, o.y + 200);
}

}  // namespace
