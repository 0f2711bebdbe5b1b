// The examination menu and its clue clips, with what stands on their frames.
#include "game/investigation/examination.h"

#include <algorithm>
#include <cmath>

#include "game/game.h"
#include "game/investigation/crime_scene.h"
#include "game/scenery/placeholders.h"
#include "game/shared/tap.h"
#include "game/shared/hand_back.h"
#include "runtime/number_text.h"
#include "runtime/stage.h"

namespace game {

namespace {
using Menu = ch2SceneCrimeCadreFred3_501;
using Follower = ch2CSFesses1_555;
using Slider = Copiedesch2SCclipmainActive_549;

// A view's done frame is item.view + 1, so each view needs a free frame after it, within
// Menu::kFrames: view 70 has its done frame at 71, the last one. The tap handlers keep references
// to these rows, which works because the array has static storage.
constexpr MenuItem kItems[] = {
    {"ch2CSbtmenu1", 30, "Her hand", "Her hand: looked at"},
    {"ch2CSbtmenu2", 40, "Her hair", "Her hair: looked at"},
    {"ch2CSbtmenu3", 50, "Measure", "Measured"},
    {"ch2CSbtmenu4", 60, "Her feet", "Her feet: looked at"},
    {"ch2CSbtmenu5cv", 70, "The ground", "The ground: looked at"},
};

// The follower and everything that holds it stand at the origin, unscaled, so that its
// magnifier lies under the pointer. The timer beside it ends a view whose clues never hand back.
constexpr ViewClue kViewClues[] = {
    {30, {"ch2SCclipmainActive_519", 200, 110, "main"}},           // the hand, under a magnifier
    {40, {"cch2SCclipCheveuxActive_531", 200, 100}},               // the hair, under a magnifier
    {40, {"c2SCcheveuxE_543", 200, 160}},                          // a hair
    {40, {"cch2SCcheveuxC_539", 200, 220}},                        // another hair
    {50, {Slider::kSymbol, 220, 90}},
    {60, {"ch2SCherbeOrteils_559", 200, 110}},                     // the toes in the grass
    {70, {"ch2SCfeuilles1_522", 170, 100}},
    {70, {Follower::kSymbol, 0, 0}},
    {70, {ch2SCminuteur3_558::kSymbol, 0, 0}},
};

// After the button come playsFrom2, endFrame, stopsAtEnd and handsBack. With playsFrom2 false the
// tap halts on frame 2, so endFrame must be 2 for the end script to be reached. The two strands
// stop on 16 and 17 without handing back, so on view 40 only cch2SCclipCheveuxActive_531 moves the
// menu on.
constexpr TappedClueRow kTappedClues[] = {
    {"ch2SCclipmainActive_519", "btSCloupe1", false, 2, true, true, "Look at her hand", "her hand", "her hand, close up",
     180, 40},
    {"cch2SCclipCheveuxActive_531", "btSCloupe1g", false, 2, true, true, "Look at her hair", "her hair",
     "her hair, close up", 180, 40},
    {"c2SCcheveuxE_543", "bt2SCcheveuxA", true, 16, true, false, "Look at a hair", "a hair", "a hair, close up", 180, 36},
    {"cch2SCcheveuxC_539", "bt2SCcheveuxA", true, 17, true, false, "Look at another hair", "another hair",
     "another hair, close up", 180, 36},
    {"ch2SCherbeOrteils_559", "btch2SCorteils", true, 35, false, true, "Look at her toes", "her toes",
     "her toes in the grass", 180, 40},
};

constexpr LeavesRow kLeaves[] = {
    {"ch2SCfeuilles1_522", 1, "leaves on the ground"},
    {"eManoirch2SCfeuilles1_921", 2, "leaves by the manor"},  // placed with the manor
};

// The magnifiers that follow the pointer: drawn round their origin, and taking no taps.
constexpr std::string_view kMagnifierSymbol = "MagnifyingGlass";
constexpr double kMagnifierSize = 60;

// Laura where she was found.
constexpr std::string_view kBodyPicture = "ch2SCallege_462";  // lauramort1.jpg

// Controls 32 high at steps of 40 leave gaps of 8, and the fifth covers y 220 to 252. A sixth item
// would still fit, at 260 to 292; a seventh would land on the leave control at 300.
constexpr double kControlX = 10, kControlY = 60, kControlStep = 40, kControlW = 130, kControlH = 32;
constexpr double kLeaveY = 300;
constexpr double kNextX = 280, kNextY = 352, kNextW = 120, kNextH = 32;
// The words begin 20 to the right of the controls, which end at x 140.
constexpr double kWordsX = 160, kWordsY = 50, kWordsW = 290, kWordsH = 26;

// The slider: the bar stands above the slider's origin, the handle's span along it.
constexpr double kBarX = 12, kBarW = 36, kBarH = 200;
constexpr double kHandleW = 60, kHandleH = 16;

// Frames 1 to 4 carry the introduction, 5 to 25 a waiting line, 26 the question, and each item has
// a line for its view and one for its done frame. Frames between the views, such as 32 to 39, show
// the picture and the controls but no words.
rt::SymbolDef menuSymbol() {
  const int n = Menu::kFrames, menu = Menu::kMenuFrame;
  rt::SymbolDef def = rt::clipSymbol(std::string(Menu::kSymbol), n);
  def.caption = "examining the body";
  def.children.push_back(rt::instance("paysLaura11", std::string(kBodyPicture), 1, n));
  const char* intro[] = {"Fred kneels by the body", "Nothing must be moved", "Every detail counts",
                         "Look at each clue in turn"};
  for (int f = 1; f <= 4; ++f) def.children.push_back(drawn(intro[f - 1], f, f, kWordsX, kWordsY, kWordsW, kWordsH));
  def.children.push_back(drawn("Fred looks the body over", 5, menu - 1, kWordsX, kWordsY, kWordsW, kWordsH));
  def.children.push_back(drawn("What will you look at?", menu, menu, kWordsX, kWordsY, kWordsW, kWordsH));
  for (const MenuItem& item : kItems) {
    def.children.push_back(drawn(std::string(item.label), item.view, item.view, kWordsX, kWordsY, kWordsW, kWordsH));
    def.children.push_back(drawn(std::string(item.done), item.view + 1, item.view + 1, kWordsX, kWordsY, kWordsW, kWordsH));
  }
  // A clue stands on its view's single frame, so moving the menu to the done frame also takes the
  // clue off the stage.
  for (const ViewClue& c : kViewClues)
    def.children.push_back(
        rt::instance(std::string(c.what.name), std::string(c.what.symbol), c.view, c.view, c.what.x, c.what.y));
  // One instance of each control from the menu on: registered once, they serve every view.
  double y = kControlY;
  for (const MenuItem& item : kItems) {
    def.children.push_back(
        clipButton(std::string(item.control), menu, n, kControlX, y, std::string(item.label), kControlW, kControlH));
    y += kControlStep;
  }
  def.children.push_back(clipButton(std::string(Menu::kLeave), menu, n, kControlX, kLeaveY, "Leave the body", kControlW,
                                    kControlH));
  // Spanning frames 1 to 3 lets the tap registered on frame 1 serve three presses, which lead to
  // 2, 3 and 4. Frame 4 has a control of its own because its press plays on instead of stepping.
  def.children.push_back(rt::button("btSCnext1", 1, 3, kNextX, kNextY, "Next", kNextW, kNextH));
  def.children.push_back(rt::button("btSCnext2", 4, 4, kNextX, kNextY, "Begin", kNextW, kNextH));
  return def;
}

// The button must carry row.button as its instance name, since TappedClue registers its tap under
// that name. The close-up takes the button's place and size from frame 2 to the end frame.
rt::SymbolDef tappedClueSymbol(const TappedClueRow& row) {
  rt::SymbolDef def = rt::clipSymbol(std::string(row.symbol), row.endFrame);
  def.caption = std::string(row.caption);
  def.children.push_back(clipButton(std::string(row.button), 1, 1, 0, 0, std::string(row.label), row.w, row.h));
  def.children.push_back(drawn(std::string(row.closeUp), 2, row.endFrame, 0, 0, row.w, row.h));
  return def;
}

rt::SymbolDef leavesSymbol(const LeavesRow& row) {
  constexpr double w = 56, h = 26, stepX = 68, stepY = 40;
  // One set makes 12 leaves in 4 columns and 3 rows, two sets make 24 in 6 columns and 4 rows. The
  // last leaf of two sets, i = 23, stands in column 5, row 3, at x 340, y 120.
  const int columns = row.sets == 1 ? 4 : 6;
  rt::SymbolDef def = rt::clipSymbol(std::string(row.symbol), 1);
  def.caption = std::string(row.caption);
  int i = 0;
  for (const std::string& name : leafNames(row)) {
    def.children.push_back(
        clipButton(name, 1, 1, (i % columns) * stepX, static_cast<double>(i / columns) * stepY, "Leaf", w, h));
    ++i;
  }
  return def;
}

// The magnifiers start 80 apart at the same height. follow() moves both by the same amount, so
// that gap is kept wherever the pointer goes.
rt::SymbolDef followerSymbol() {
  rt::SymbolDef def = rt::clipSymbol(std::string(Follower::kSymbol), Follower::kFrames);
  def.caption = "two magnifying glasses";
  def.children.push_back(rt::instance("SCloupe1", std::string(kMagnifierSymbol), 1, Follower::kFrames, 230, 260));
  def.children.push_back(rt::instance("SCloupe2", std::string(kMagnifierSymbol), 1, Follower::kFrames, 310, 260));
  return def;
}

rt::SymbolDef magnifierSymbol() {
  rt::SymbolDef def = rt::clipSymbol(std::string(kMagnifierSymbol), 1);
  // Drawing from -30 to 30 puts the origin in the middle, so setting the clip's x and y to a point
  // centres the magnifier on it.
  const double half = kMagnifierSize / 2;
  def.children.push_back(drawn("magnifier", 1, 1, -half, -half, kMagnifierSize, kMagnifierSize));
  return def;
}

rt::SymbolDef sliderSymbol() {
  rt::SymbolDef def = rt::clipSymbol(std::string(Slider::kSymbol), 1);
  def.caption = "measuring";
  // The bar rises 200 above this origin, so an origin at y 220 puts the bar's top 20 below the top
  // of the clip.
  def.children.push_back(rt::instance("sliderVertical", std::string(Slider::kSliderSymbol), 1, 1, 0, kBarH + 20));
  return def;
}

rt::SymbolDef verticalSliderSymbol() {
  rt::SymbolDef def = rt::clipSymbol(std::string(Slider::kSliderSymbol), 1);
  // The bar covers y -200 to 0, so the handle starts at its foot and a handle higher up has a
  // negative y. The frame script of the slider clip finds "bar", "handle" and "stat" by these
  // names.
  def.children.push_back(clipButton("bar", 1, 1, kBarX, -kBarH, "Scale", kBarW, kBarH));
  def.children.push_back(clipButton("handle", 1, 1, 0, 0, "Slide", kHandleW, kHandleH));
  // The text box is 32 high and starts 8 above the handle's top, so it shares a centre line with
  // the 16 high handle. updateVNumber() keeps the same offset when it moves the box.
  rt::Placement stat = rt::instance("stat", "", 1, 1, kHandleW + 10, -kHandleH / 2);
  stat.kind = rt::Kind::Text;
  stat.w = 150;
  stat.h = 2 * kHandleH;
  stat.label = "Slide to measure";
  def.children.push_back(std::move(stat));
  return def;
}
}  // namespace

std::span<const MenuItem> menuItems() { return kItems; }

// Both the symbol's layout and the Leaves handlers take their names from here, so a leaf that is
// placed is also found. The second set repeats the numbers, and its "a" keeps the names distinct:
// ch2CSfeuille1, then ch2CSfeuille1a.
std::vector<std::string> leafNames(const LeavesRow& row) {
  std::vector<std::string> names;
  for (int set = 0; set < row.sets; ++set)
    for (int k = 1; k <= kLeavesPerSet; ++k) names.push_back("ch2CSfeuille" + std::to_string(k) + (set ? "a" : ""));
  return names;
}

// --- the menu

ch2SceneCrimeCadreFred3_501::ch2SceneCrimeCadreFred3_501(rt::Clip& clip) : Behaviour(clip), clic33(clip, "clic33") {
  // The click is created here because the later frames only play it.
  clip.addFrameScript(1, [this] {
    this->clip().stop();
    registerTap(this->clip(), "btSCnext1", "btSCnext1", [this](rt::Clip&) { this->clip().nextFrame(); });
    clic33.create();
  });
  for (int f : {2, 3})
    clip.addFrameScript(f, [this] {
      this->clip().stop();
      clic33.play();
    });
  clip.addFrameScript(4, [this] {
    this->clip().stop();
    registerTap(this->clip(), "btSCnext2", "btSCnext2", [this](rt::Clip&) { this->clip().play(); });
    clic33.play();
  });
  // From here the timeline runs by itself until the menu frame's script stops it at 26.
  clip.addFrameScript(5, [this] {
    this->clip().play();
    clic33.play();
  });
  // These registrations happen on this frame alone, while the controls stay to the last frame.
  // Another item can therefore be chosen straight from a view or a done frame: on 31, a tap on
  // ch2CSbtmenu2 goes to 40 without passing 26.
  clip.addFrameScript(kMenuFrame, [this] {
    this->clip().stop();
    for (const MenuItem& item : kItems)
      registerTap(this->clip(), item.control, std::string(item.control) + "_CLICK",
                  [this, &item](rt::Clip&) { this->clip().gotoAndStop(item.view); });
    registerTap(this->clip(), kLeave, std::string(kLeave) + "_CLICK", [this](rt::Clip&) {
      HandBack::parentPlaysOn().give(this->clip());
    });
  });
  // A view waits, stopped, until a clue hands back or another control is tapped.
  for (const MenuItem& item : kItems) {
    clip.addFrameScript(item.view, [this] {
      this->clip().stop();
      clic33.play();
    });
    // A clue that plays its parent on sends the menu from 30 to 31, and this stop holds it there.
    // Without it the timeline would run on into the next view at 40.
    clip.addFrameScript(item.view + 1, [this] { this->clip().stop(); });
  }
}

// --- clues that answer a tap

TappedClue::TappedClue(rt::Clip& clip, const TappedClueRow& row) : Behaviour(clip), row_(row) {
  clip.addFrameScript(1, [this] {
    this->clip().stop();
    registerTap(this->clip(), row_.button, row_.button, [this](rt::Clip&) {
      // Playing runs the close-up from 2 to the end frame. Stopping on 2 reaches the end script at
      // once, because those rows end on frame 2.
      if (row_.playsFrom2)
        this->clip().gotoAndPlay(2);
      else
        this->clip().gotoAndStop(2);
    });
  });
  clip.addFrameScript(row.endFrame, [this] {
    // The two flags are independent: a strand only stops, the toes only hand back, and the hand
    // and hair clips do both, coming to rest before the parent is moved.
    if (row_.stopsAtEnd) this->clip().stop();
    if (row_.handsBack)
      HandBack::parentPlaysOn().give(this->clip());
  });
}

// --- leaves

Leaves::Leaves(rt::Clip& clip, const LeavesRow& row) : Behaviour(clip), row_(row) {
  clip.addFrameScript(1, [this] {
    for (const std::string& name : leafNames(row_)) {
      rt::Clip* leaf = this->clip().child(name);
      // A name without a child is skipped, and the other leaves still get their handlers.
      if (!leaf) continue;
      // The leaf that took the press follows the pointer, at its offset from it.
      leaf->on(rt::Event::Press, "suivreSouris", [](rt::Clip& target) { target.startDrag(); });
      leaf->on(rt::Event::Release, "arreterSuivi", [](rt::Clip& target) { target.stopDrag(); });
    }
  });
}

// --- the pointer follower

ch2CSFesses1_555::ch2CSFesses1_555(rt::Clip& clip) : Behaviour(clip) {
  // latence must be set before the tick handler is added: follow() divides by it, and the field
  // starts at 0.
  clip.addFrameScript(1, [this] {
    latence = 1;
    this->clip().on(rt::Event::Tick, "followPointer", [this](rt::Clip&) { follow(); });
  });
}

// Measures how far SCloupe2 is from the pointer and moves both magnifiers by that distance divided
// by latence. With latence 1 the whole way is covered in one tick: with SCloupe2 at (310, 260) and
// the pointer at (300, 200), the distance is (-10, -60), so SCloupe2 lands on the pointer and
// SCloupe1 goes from (230, 260) to (220, 200). A latence of 4 would cover a quarter of the
// remaining distance per tick.
void ch2CSFesses1_555::follow() {
  rt::Clip* first = clip().child("SCloupe1");
  rt::Clip* second = clip().child("SCloupe2");
  if (!first || !second) return;
  // The pointer on the stage against the magnifier in our own coordinates, unconverted.
  const rt::Point p = clip().stage().pointer();
  distance_x = p.x - second->x();
  distance_y = p.y - second->y();
  first->setX(first->x() + distance_x / latence);
  first->setY(first->y() + distance_y / latence);
  second->setX(second->x() + distance_x / latence);
  second->setY(second->y() + distance_y / latence);
}

// --- the slider

Copiedesch2SCclipmainActive_549::Copiedesch2SCclipmainActive_549(rt::Clip& clip) : Behaviour(clip) {
  clip.addFrameScript(1, [this] {
    rt::Clip& c = this->clip();
    c.stop();
    slider_ = c.child("sliderVertical");
    // The handlers use the four pointers without checking them. Returning here or below, before
    // any handler is registered, is what keeps them from running on a null part.
    if (!slider_) return;
    handle_ = slider_->child("handle");
    bar_ = slider_->child("bar");
    stat_ = slider_->child("stat");
    if (!handle_ || !bar_ || !stat_) return;
    handle_->setButtonMode(true);
    bar_->setButtonMode(true);
    handle_->on(rt::Event::Press, "verticalHandlePress", [this](rt::Clip&) { verticalHandlePress(); });
    bar_->on(rt::Event::Press, "verticalBarPress", [this](rt::Clip&) { verticalBarPress(); });
    // A tap ends the measuring whatever number is shown; no value is checked.
    slider_->on(rt::Event::Tap, "versCorps1aaaaaa", [this](rt::Clip&) { versCorps1aaaaaa(); });
  });
}

// Needs bar_, so it may be called only after frame 1 has found the parts. A bar 200 high gives a
// span of 199 and y from -199 to 0. A height of 1 or less gives a span of 0, which pins the handle
// at 0 and keeps the lower limit from passing the upper one, as std::clamp requires.
rt::DragBounds Copiedesch2SCclipmainActive_549::bounds() const {
  // Written as a height of 1 minus the bar's from y 0; as a box the span starts at its top.
  const double span = std::max(0.0, bar_->height() - 1);
  return {0, -span, 0, span};
}

void Copiedesch2SCclipmainActive_549::verticalBarPress() {
  // The handle jumps to the pointer's height, kept within its span.
  const rt::DragBounds b = bounds();
  // With a span of 199, a pointer at -80 puts the handle at -80, one at -250 gives -199, and one
  // below the bar gives 0.
  handle_->setY(std::clamp(slider_->localPointer().y, b.y, b.y + b.h));
  // The press then goes on as a drag of the handle. The number is not refreshed here; it follows
  // on the next move or on the release.
  verticalHandlePress();
}

// Both press handlers come off for the length of the drag, so a second press cannot start another
// one. verticalHandleRelease() puts them back.
void Copiedesch2SCclipmainActive_549::verticalHandlePress() {
  handle_->off(rt::Event::Press, "verticalHandlePress");
  bar_->off(rt::Event::Press, "verticalBarPress");
  // On the stage, so that they run wherever the pointer goes; they go with the slider.
  rt::Stage& stage = clip().stage();
  stage.on(rt::Event::Release, "verticalHandleRelease", clip(), [this](rt::Clip&) { verticalHandleRelease(); });
  stage.on(rt::Event::Move, "verticalHandleDrag", clip(), [this](rt::Clip&) { verticalHandleDrag(); });
  const rt::DragBounds b = bounds();
  handle_->startDrag(&b);
}

void Copiedesch2SCclipmainActive_549::verticalHandleDrag() {
  clip().stage().requestRedraw();
  updateVNumber();
}

// Undoes verticalHandlePress(): the names passed to off must match those registered there, or the
// stage would go on calling the drag handlers after the release.
void Copiedesch2SCclipmainActive_549::verticalHandleRelease() {
  rt::Stage& stage = clip().stage();
  stage.off(rt::Event::Release, "verticalHandleRelease");
  stage.off(rt::Event::Move, "verticalHandleDrag");
  bar_->on(rt::Event::Press, "verticalBarPress", [this](rt::Clip&) { verticalBarPress(); });
  handle_->on(rt::Event::Press, "verticalHandlePress", [this](rt::Clip&) { verticalHandlePress(); });
  handle_->stopDrag();
  // Comes after stopDrag() so that the number is read from the handle's final place.
  updateVNumber();
}

// The handle's y is 0 or negative, so its absolute value is the height above the bar's foot: at
// -150 the text reads 150 and, with a handle 16 high, moves to y -158. The first call replaces the
// "Slide to measure" label.
void Copiedesch2SCclipmainActive_549::updateVNumber() {
  stat_->setText(rt::numberToText(std::abs(handle_->y())));
  stat_->setY(handle_->y() - handle_->height() / 2);
}

// Goes to a fixed frame instead of playing the parent on. kDoneFrame has to stay one past the
// Measure view in kItems, 50 + 1, if that view is ever moved.
void Copiedesch2SCclipmainActive_549::versCorps1aaaaaa() {
  HandBack::parentTo(kDoneFrame).give(clip());
}

void addExamination(rt::Library& library, rt::BehaviourRegistry& behaviours) {
  library.add(menuSymbol());
  behaviours.add<ch2SceneCrimeCadreFred3_501>(std::string(Menu::kSymbol));
  // The factories and the clips they make keep references to the table rows, so the rows must
  // outlive them; here and for the leaves they are static arrays.
  for (const TappedClueRow& row : kTappedClues) {
    library.add(tappedClueSymbol(row));
    behaviours.add(std::string(row.symbol), [&row](rt::Clip& c) { return std::make_unique<TappedClue>(c, row); });
  }
  for (const LeavesRow& row : kLeaves) {
    library.add(leavesSymbol(row));
    behaviours.add(std::string(row.symbol), [&row](rt::Clip& c) { return std::make_unique<Leaves>(c, row); });
  }
  library.add(followerSymbol());
  behaviours.add<ch2CSFesses1_555>(std::string(Follower::kSymbol));
  // The magnifier gets no behaviour of its own, nor does the vertical slider: the clips that
  // contain them find them by instance name and move them.
  library.add(magnifierSymbol());
  library.add(sliderSymbol());
  library.add(verticalSliderSymbol());
  behaviours.add<Copiedesch2SCclipmainActive_549>(std::string(Slider::kSymbol));
}

}  // namespace game
