// The open/close detail popup and the fanfare inserts.
#include "game/scenery/popup_and_fanfares.h"

#include <stdexcept>

#include "game/flow/game_timeline.h"
#include "game/game.h"

namespace game {

// --- the open/close shape

OpenClosePopup::OpenClosePopup(rt::Clip& clip, Layout layout, Hooks hooks)
    : clip_(clip), layout_(std::move(layout)), hooks_(std::move(hooks)) {
  const int k = layout_.openFrame;
  // Frame 2 must differ from K, and K+1 must exist to start the closing run. With K at 20 the clip
  // needs at least 21 frames; the bread popup has 32, so it closes over 21 to 32.
  if (k < 3 || k + 1 > clip_.totalFrames())
    throw std::logic_error(clip_.symbol() + ": the open frame leaves no opening or closing run");
  // Each script captures this object, so the popup must stay at one address for as long as the
  // clip can run them; painBT_239 holds it as a member for that.
  clip_.addFrameScript(1, [this] { enterClosed(); });
  if (hooks_.opening) clip_.addFrameScript(2, [this] { hooks_.opening(); });
  clip_.addFrameScript(k, [this] { enterOpen(); });
  if (hooks_.closing) clip_.addFrameScript(k + 1, [this] { hooks_.closing(); });
}

// Reached at the start and again whenever the closing run wraps round, so the opening controls are
// registered anew on each return to frame 1.
void OpenClosePopup::enterClosed() {
  for (const Control& c : layout_.open) registerTap(clip_, c.instance, c.handler, [this](rt::Clip&) { clip_.gotoAndPlay(2); });
  if (hooks_.closed) hooks_.closed();
  clip_.stop();
}

// The frame after K is copied into each handler, since the handlers run long after this call has
// returned.
void OpenClosePopup::enterOpen() {
  const int after = layout_.openFrame + 1;
  for (const Control& c : layout_.close)
    registerTap(clip_, c.instance, c.handler, [this, after](rt::Clip&) { clip_.gotoAndPlay(after); });
  if (hooks_.open) hooks_.open();
  clip_.stop();
}

// Without hooks, frames 2 and 21 get no script and simply play through.
painBT_239::painBT_239(rt::Clip& clip)
    : Behaviour(clip),
      popup_(clip, {kOpenFrame, {{"btonpain", "btonpain_CLICK"}}, {{"fermeture", "fermeture_CLICK"}}}) {}

// --- the fanfare inserts

namespace {
// One row a member; the steps live once, in FanfareInsert.
constexpr FanfareRow kFanfares[] = {
    {"pain_233", "Trompettexx", 111, 1, false, 111, 0},               // the bread's fanfare, at the bakery
    {"Symbole69_98", "trompette1", 111, 8, false, 111, 0},            // the prologue's fanfare
    {"clippainaze_283", "trompette555", 86, 1, false, 86, 0},         // the aunt's fanfare
    {"CopiedeSymbole243_131", "agendaTrompette", 48, 2, true, 0, 0},  // the options panel's confirmation
    {"LunetttesAni_1037", "Trompette125", 120, 17, false, 0, 112},   // the glasses, in the lab
};
}  // namespace

std::span<const FanfareRow> fanfareRows() { return kFanfares; }

// Returns null for a symbol that is not a fanfare insert.
const FanfareRow* fanfareRow(std::string_view symbol) {
  for (const FanfareRow& r : kFanfares)
    if (r.symbol == symbol) return &r;
  return nullptr;
}

// Installs only the scripts its row asks for; a frame number of 0 installs none. The row is kept
// by reference and must outlive the insert.
FanfareInsert::FanfareInsert(rt::Clip& clip, const FanfareRow& row)
    : Behaviour(clip), trumpet(clip, std::string(row.cue)), row_(row) {
  // A waiting insert with no stop frame rearms itself: CopiedeSymbole243_131 sounds on frame 2,
  // plays to 48, wraps to 1 and stops there until it is started again.
  if (row.waits) clip.addFrameScript(1, [this] { this->clip().stop(); });
  // The fanfare frame may also be the stop frame; the sound comes first.
  clip.addFrameScript(row.fanfareFrame, [this] {
    trumpet.create(kTrumpetPath);
    trumpet.play();
    if (row_.stopFrame == row_.fanfareFrame) this->clip().stop();
  });
  // The case of equal frames is handled in the fanfare script above, so the stop is installed once
  // only.
  if (row.stopFrame && row.stopFrame != row.fanfareFrame)
    clip.addFrameScript(row.stopFrame, [this] { this->clip().stop(); });
  // The hand-back does not stop the insert itself: LunetttesAni_1037 sets its parent playing on
  // 112 and has frames up to 120 of its own.
  if (row.handBackFrame)
    clip.addFrameScript(row.handBackFrame, [this] {
      if (rt::Clip* parent = this->clip().parent()) parent->play();
    });
}

namespace {
// The instance names here must match those in painBT_239's layout, or its taps would find no
// control.
rt::SymbolDef breadPopupSymbol() {
  const int k = painBT_239::kOpenFrame, n = painBT_239::kFrames;
  rt::SymbolDef d = rt::clipSymbol(std::string(painBT_239::kSymbol), n);
  d.children.push_back(rt::button("btonpain", 1, 1, 0, 0, "Bread", 60, 40));
  d.children.push_back(rt::shape("bread close-up", 2, n, -100, -80, 260, 200));
  rt::Placement close;  // a clip used as a button
  close.name = "fermeture";
  close.kind = rt::Kind::Clip;
  // The close control stands on K alone, the one frame where its tap is registered, while the
  // close-up spans the opening and closing runs too.
  close.first = close.last = k;
  close.x = 120;
  close.y = -80;
  close.w = 40;
  close.h = 30;
  close.label = "Close";
  d.children.push_back(close);
  return d;
}

rt::SymbolDef fanfareSymbol(const FanfareRow& row) {
  rt::SymbolDef d = rt::clipSymbol(std::string(row.symbol), row.frames);
  // A waiting insert shows nothing while it waits on frame 1.
  d.children.push_back(rt::shape("Fanfare!", row.waits ? 2 : 1, row.frames, 0, 0, 120, 40));
  // A row has no field for extra children, so this button is matched by symbol and would vanish if
  // the row's symbol changed.
  if (row.symbol == "clippainaze_283") d.children.push_back(rt::button("btJackie1", 1, row.frames, 10, 50, "Jackie", 100, 30));
  return d;
}
}  // namespace

void addPopupAndFanfares(rt::Library& library, rt::BehaviourRegistry& behaviours) {
  library.add(breadPopupSymbol());
  behaviours.add<painBT_239>(std::string(painBT_239::kSymbol));
  // The loop variable must stay a reference: the factory captures the row and runs later, so it
  // has to point into the static array and not at a copy.
  for (const FanfareRow& row : kFanfares) {
    library.add(fanfareSymbol(row));
    behaviours.add(std::string(row.symbol),
                   [&row](rt::Clip& c) { return std::make_unique<FanfareInsert>(c, row); });
  }
}

}  // namespace game
