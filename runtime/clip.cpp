/*
 * Runs the timelines of a tree of clips and notes when the picture they make has changed. A goto,
 * a step or `advance` that changes the frame ends in `enter`, which sets the frame, lets
 * `syncChildren` remove and make children by their placements' frame spans, runs the frame's
 * script, and last the first scripts of the new children. Scripts and handlers may move or remove
 * clips while they run, so removed clips are marked dead and handed to the stage, and lists of new
 * clips are checked again before use. Setters raise the stage's `shownChanged_` flag only for a
 * real change to a clip in sight.
 */
#include "runtime/clip.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "runtime/stage.h"

namespace rt {

namespace {
// `scene` and `label` return references, so they need a lasting string to refer to when there is
// no text.
const std::string kEmpty;
const std::string& kindName(Kind k) {
  // Indexed by the value of Kind, so the order here must follow the enum's.
  static const std::string names[] = {"Clip", "Button", "Text", "Shape"};
  return names[static_cast<int>(k)];
}
}  // namespace

Clip::Clip(Stage& stage, const SymbolDef* def, const Placement* placement, Clip* parent)
    : stage_(stage), def_(def), placement_(placement), parent_(parent) {
  if (placement) {
    name_ = placement->name;
    x_ = placement->x;
    y_ = placement->y;
    w_ = placement->w;
    h_ = placement->h;
    if (placement->kind == Kind::Text) text_ = placement->label;
  }
  if (def) {
    symbol_ = def->name;
    frames_ = def->totalFrames();
    // The definition's size is used only when the placement gives neither side: a placement of 100
    // by 0 stays 100 by 0.
    if (w_ == 0 && h_ == 0) {
      w_ = def->w;
      h_ = def->h;
    }
  } else {
    symbol_ = placement && !placement->symbol.empty() ? placement->symbol
                                                      : kindName(placement ? placement->kind : Kind::Shape);
  }
}

Clip::~Clip() = default;

Clip& Clip::root() {
  Clip* c = this;
  while (c->parent_) c = c->parent_;
  return *c;
}

Kind Clip::kind() const { return placement_ ? placement_->kind : Kind::Clip; }

// Searched from the back: of several children with one name, the last in display order is found.
// Children of a removed clip are dead too, so nothing is found in it.
Clip* Clip::child(std::string_view name) const {
  for (auto it = children_.rbegin(); it != children_.rend(); ++it)
    if ((*it)->alive_ && (*it)->name_ == name) return it->get();
  return nullptr;
}

std::vector<Clip*> Clip::children() const {
  std::vector<Clip*> out;
  out.reserve(children_.size());
  for (const auto& c : children_)
    if (c->alive_) out.push_back(c.get());
  return out;
}

// Scenes lie end to end on one run of frames counted from 1. With scenes of 10 and 5 frames, frame
// 12 is past the first (12 > 10) and within the second (12 <= 15), so the span starts at 10 and
// `frame` gives 2.
Clip::SceneSpan Clip::currentScene() const {
  if (!def_) return {};
  int start = 0;
  for (const auto& s : def_->scenes) {
    if (current_ <= start + s.frames) return {start, &s};
    start += s.frames;
  }
  return {};
}

int Clip::sceneStart() const { return currentScene().start; }

int Clip::frame() const { return current_ - sceneStart(); }

const std::string& Clip::scene() const {
  const SceneDef* s = currentScene().def;
  return s ? s->name : kEmpty;
}

// Labels hold absolute frames, and only those of the current scene count: a scene that starts at
// 10 with 5 frames accepts 11 to 15. 0 means no such label here.
int Clip::labelFrame(std::string_view label) const {
  SceneSpan span = currentScene();
  if (!span.def) return 0;
  int end = span.start + span.def->frames;
  for (const auto& l : def_->labels)
    if (l.name == label && l.frame > span.start && l.frame <= end) return l.frame;
  return 0;
}

void Clip::play() { playing_ = true; }
void Clip::stop() { playing_ = false; }

// A jump to the frame the clip is on only sets `playing_`: its script does not run again and its
// children stay. A frame out of range leaves even `playing_` as it was.
void Clip::jump(int absolute, bool play) {
  if (absolute < 1 || absolute > totalFrames()) return;  // no such frame: nowhere to go
  Stage::Call call(stage_);
  playing_ = play;
  if (absolute != current_) enter(absolute);
}

// From a frame of the scene to an absolute one, 0 when there is none. A clip without a definition
// has frame 1 alone.
int Clip::inCurrentScene(int f) const {
  return def_ ? def_->absolute(scene(), f) : (f == 1 ? 1 : 0);
}

// A target the clip does not have: nothing moves, and an observer is told.
int Clip::found(int absolute, const std::function<std::string()>& target) const {
  // `target` is a function so that its text is built only when the frame is missing and someone
  // observes. The 0 is passed on, and `jump` refuses it.
  if (absolute == 0)
    if (StageObserver* o = stage_.observer()) o->missedFrame(*this, target());
  return absolute;
}

void Clip::goToFrame(int f, bool play) {
  jump(found(inCurrentScene(f), [f] { return "frame " + std::to_string(f); }), play);
}
void Clip::goToFrame(int f, std::string_view s, bool play) {
  jump(found(def_ ? def_->absolute(s, f) : 0, [&] { return "frame " + std::to_string(f) + " of " + std::string(s); }),
       play);
}
void Clip::goToLabel(std::string_view label, bool play) {
  jump(found(labelFrame(label), [&] { return "label " + std::string(label); }), play);
}

void Clip::gotoAndStop(int f) { goToFrame(f, false); }
void Clip::gotoAndPlay(int f) { goToFrame(f, true); }
void Clip::gotoAndStop(int f, std::string_view s) { goToFrame(f, s, false); }
void Clip::gotoAndPlay(int f, std::string_view s) { goToFrame(f, s, true); }
void Clip::gotoAndStop(std::string_view label) { goToLabel(label, false); }
void Clip::gotoAndPlay(std::string_view label) { goToLabel(label, true); }

// Unlike `advance`, this stops the clip, even on the last frame, and does not wrap to the first.
void Clip::nextFrame() {
  Stage::Call call(stage_);
  playing_ = false;
  if (current_ < totalFrames()) enter(current_ + 1);
}

void Clip::prevFrame() {
  Stage::Call call(stage_);
  playing_ = false;
  if (current_ > 1) enter(current_ - 1);
}

void Clip::advance() {
  int n = totalFrames();
  if (n <= 1) return;  // a clip of one frame never leaves it
  // The observer is told before the move, so it still sees the clip on its last frame.
  if (current_ == n)
    if (StageObserver* o = stage_.observer()) o->wrapped(*this);
  enter(current_ == n ? 1 : current_ + 1);
}

void Clip::enter(int absolute) {
  std::vector<Clip*> created;
  if (needsInit_) {  // jumped before its frame-1 script ran: that script never will
    needsInit_ = false;
    // The children made along with this clip still wait for their first scripts, so they join the
    // list. Those the new frame removes are passed over by `runEntryScripts`.
    created = std::move(pendingInit_);
    pendingInit_.clear();
  }
  current_ = absolute;
  movedTick_ = stage_.tick_;
  changedShown();  // the children it adds and removes below included
  // Before the children it makes, which may trace as they are made.
  if (!parent_ && stage_.tracing())
    stage_.trace("frame " + scene() + " " + std::to_string(frame()));
  std::vector<Clip*> fresh = syncChildren();
  created.insert(created.end(), fresh.begin(), fresh.end());
  // After the children are in place, so that the script can find them by name, and before their
  // own scripts.
  runScript(absolute);
  runEntryScripts(created);
}

void Clip::initialize() {
  // Cleared before the script runs: if the script jumps, `enter` must not take this clip for one
  // still waiting, nor may `runEntryScripts` start it again.
  needsInit_ = false;
  std::vector<Clip*> created = std::move(pendingInit_);
  pendingInit_.clear();
  runScript(current_);
  runEntryScripts(created);
}

// A script that ran earlier may have removed a clip of this list, or made it jump. `alive_` leaves
// out the first and `needsInit_` the second, whose first script must not run any more. The removed
// clip must still exist to be asked.
void Clip::runEntryScripts(const std::vector<Clip*>& created) {
  for (Clip* c : created)
    if (c->alive_ && c->needsInit_) c->initialize();
}

void Clip::runScript(int absolute) {
  auto it = scripts_.find(absolute);
  if (it == scripts_.end()) return;
  // The root's frames are traced in `enter`, with or without a script; other clips are traced only
  // when a script runs.
  if (parent_ && stage_.tracing())
    stage_.trace("enter " + symbol_ + " " + std::to_string(frame()));
  std::shared_ptr<const Script> fn = it->second;  // the script may replace itself
  (*fn)();
}

// Only ever from `enter`, for the clip and the children it makes, which has flagged a change of
// what is shown already.
std::vector<Clip*> Clip::syncChildren() {
  std::vector<Clip*> created;
  if (!def_) return created;
  // The index stays put after a removal, because the next child slides into the freed place.
  for (std::size_t i = 0; i < children_.size();) {
    const Placement* p = children_[i]->placement_;
    if (current_ < p->first || current_ > p->last) {
      std::unique_ptr<Clip> gone = std::move(children_[i]);
      children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
      gone->markRemoved();
      stage_.bury(std::move(gone));
    } else {
      ++i;
    }
  }
  bool added = false;
  for (const Placement& p : def_->children) {
    if (current_ < p.first || current_ > p.last) continue;
    // A child is known by the address of its placement, not by its name. One placed on frames 3 to
    // 8 stays the same clip, state and all, when its parent goes from 4 to 7; by way of 9 and back
    // to 5 it is made anew, at its own frame 1.
    bool exists = std::any_of(children_.begin(), children_.end(),
                              [&](const auto& c) { return c->placement_ == &p; });
    if (exists) continue;
    const SymbolDef* d = p.symbol.empty() ? nullptr : stage_.library().find(p.symbol);
    std::unique_ptr<Clip> c = stage_.make(d, &p, this);
    c->current_ = 1;
    c->playing_ = true;
    c->needsInit_ = true;
    // Builds the whole subtree at its first frames before any of its scripts runs. The list waits
    // in the child until `initialize` or `enter` takes it up.
    c->pendingInit_ = c->syncChildren();
    created.push_back(c.get());
    children_.push_back(std::move(c));
    added = true;
  }
  // Comparing addresses gives the order of the list only because the placements are elements of
  // the one `def_->children`, which must not move while clips point into it.
  if (added)  // display order is placement order
    std::stable_sort(children_.begin(), children_.end(),
                     [](const auto& a, const auto& b) { return a->placement_ < b->placement_; });
  // After the additions and removals, since the motion's target may only just have been made.
  applyMotion();
  return created;
}

void Clip::setMotion(Motion3D motion) {
  motion_ = std::move(motion);
  if (stage_.tracing()) {
    std::ostringstream line;
    line << "motion " << symbol_ << ' ' << motion_->target;
    if (const auto& c = motion_->colour)
      line << ' ' << c->hue << ' ' << c->brightness << ' ' << c->contrast << ' ' << c->saturation;
    else
      line << " none";
    stage_.trace(line.str());
  }
  // Takes effect on the current frame at once, without waiting for the next `enter`.
  applyMotion();
}

void Clip::applyMotion() {
  if (!motion_) return;
  Clip* target = child(motion_->target);
  if (!target) return;
  // With `firstFrame` 5 and `frames` 4 the motion covers absolute frames 5 to 8. If it has two
  // transforms, frame 5 takes the first, 6 the second, and 7 and 8 hold the second. Outside the
  // span both transform and colour are taken off the target.
  const int step = current_ - motion_->firstFrame;
  if (step < 0 || step >= motion_->frames) {
    target->setTransform3D(std::nullopt);
    target->setColourAdjust(std::nullopt);
    return;
  }
  const auto& ts = motion_->transforms;
  if (!ts.empty()) target->setTransform3D(ts[std::min<std::size_t>(static_cast<std::size_t>(step), ts.size() - 1)]);
  target->setColourAdjust(motion_->colour);
}

// Marks the whole subtree, so that a pointer to a clip deep inside it also reads as dead, and the
// stage forgets each one.
void Clip::markRemoved() {
  alive_ = false;
  stage_.forget(*this);
  for (auto& c : children_) c->markRemoved();
}

// A second script for the same frame replaces the first.
void Clip::addFrameScript(int absolute, Script script) {
  scripts_[absolute] = std::make_shared<const Script>(std::move(script));
}

// Throws for a frame the scene does not have, where a goto would merely stay put.
void Clip::addFrameScript(std::string_view scene, int f, Script script) {
  int a = def_ ? def_->absolute(scene, f) : 0;
  if (a == 0) throw std::invalid_argument(symbol_ + ": no frame " + std::to_string(f) + " in scene " + std::string(scene));
  addFrameScript(a, std::move(script));
}

bool Clip::hasFrameScript(int absolute) const { return scripts_.count(absolute) != 0; }

// Tap and press handlers make a control, which the front end draws as one.
bool Clip::on(Event event, std::string_view name, Handler handler) {
  const bool added = handlers_.add(event, name, std::move(handler));
  if (added && (event == Event::Tap || event == Event::Press)) changedShown();
  return added;
}

void Clip::off(Event event, std::string_view name) {
  // Asked before the removal, as afterwards there is no telling whether a handler was there.
  const bool control = (event == Event::Tap || event == Event::Press) && handlers_.has(event, name);
  handlers_.removeIf([&](const NamedHandler& h) { return h.event == event && h.name == name; });
  if (control) changedShown();
}

bool Clip::hasHandler(Event event, std::string_view name) const { return handlers_.has(event, name); }

bool Clip::handles(Event event) const { return handlers_.any(event); }

// The handlers run are this clip's own; `target` is only passed to them and may be another clip.
void Clip::dispatch(Event event, Clip& target) {
  Stage::Call call(stage_);  // a handler that removes this clip leaves it whole until we return
  handlers_.run(event, [&](NamedHandler& h) { h.fn(target); });
}

bool Clip::shown() const {
  for (const Clip* c = this; c; c = c->parent_)
    if (!c->alive_ || !c->visible_) return false;
  return true;
}

// Adds up positions alone; sizes and 3D transforms play no part. A child at (10, 5) in a clip at
// (100, 50) under a root at (0, 0) gives (110, 55), and `fromStage` turns (115, 60) into (5, 5)
// there.
Point Clip::stageOrigin() const {
  Point p;
  for (const Clip* c = this; c; c = c->parent_) {
    p.x += c->x_;
    p.y += c->y_;
  }
  return p;
}

Point Clip::fromStage(Point p) const {
  Point o = stageOrigin();
  return {p.x - o.x, p.y - o.y};
}

Point Clip::localPointer() const { return fromStage(stage_.pointer()); }

namespace {
// `origin` is the parent's on entry, and a copy, so siblings do not shift one another. A hidden
// clip cuts off its whole subtree.
void growBounds(const Clip& c, Point origin, std::optional<Rect>& box) {
  if (!c.visible()) return;
  origin.x += c.x();
  origin.y += c.y();
  // A clip without area adds nothing itself, but its children still count.
  if (c.width() > 0 && c.height() > 0) {
    Rect own{origin.x, origin.y, c.width(), c.height()};
    if (!box) {
      box = own;
    } else {
      // The smallest box around both: {0, 0, 10, 10} and {20, 5, 10, 10} give {0, 0, 30, 15}.
      double left = std::min(box->x, own.x), top = std::min(box->y, own.y);
      double right = std::max(box->x + box->w, own.x + own.w), bottom = std::max(box->y + box->h, own.y + own.h);
      box = Rect{left, top, right - left, bottom - top};
    }
  }
  for (const Clip* k : c.children()) growBounds(*k, origin, box);
}
}  // namespace

std::optional<Rect> Clip::stageBounds() const {
  std::optional<Rect> box;
  // `growBounds` looks only downwards, so hidden or removed ancestors are ruled out here. The
  // result is also empty when nothing visible has an area.
  if (!shown()) return box;
  Point o = parent_ ? parent_->stageOrigin() : Point{};
  growBounds(*this, o, box);
  return box;
}

void Clip::changedShown() {
  if (shown()) stage_.shownChanged_ = true;
}

void Clip::setVisible(bool v) {
  if (v == visible_) return;
  // `changedShown` would miss a clip being hidden, as `shown` is false from here on; hence the
  // test of the parent below.
  visible_ = v;
  // Shown or hidden, it changes the picture when everything above it is in sight.
  if (alive_ && (!parent_ || parent_->shown())) stage_.shownChanged_ = true;
}

void Clip::setPosition(double x, double y) {
  if (x == x_ && y == y_) return;
  x_ = x;
  y_ = y;
  changedShown();
}

void Clip::setSize(double w, double h) {
  if (w == w_ && h == h_) return;
  w_ = w;
  h_ = h;
  changedShown();
}

void Clip::setButtonMode(bool b) {
  if (b == buttonMode_) return;
  buttonMode_ = b;
  changedShown();
}

void Clip::setPicture(std::shared_ptr<PictureHandle> p) {
  // Compares handles, not images: an image that arrives later in the same handle raises no flag
  // here.
  if (p == picture_) return;
  picture_ = std::move(p);
  changedShown();
}

void Clip::setTransform3D(const std::optional<Transform3D>& t) {
  if (t == transform3D_) return;
  transform3D_ = t;
  changedShown();
}

void Clip::setColourAdjust(const std::optional<ColourAdjust>& c) {
  if (c == colourAdjust_) return;
  colourAdjust_ = c;
  changedShown();
}

void Clip::setText(std::string t) {
  // Compared before the move below empties `t`. The trace line is written even when the text is
  // the same.
  if (t != text_) changedShown();
  text_ = std::move(t);
  if (stage_.tracing())
    stage_.trace("text " + (parent_ ? parent_->symbol() : symbol_) + " " + (name_.empty() ? "-" : name_) + " " + text_);
}

// The placement's label comes first; an empty one gives way to the definition's caption.
const std::string& Clip::label() const {
  if (placement_ && !placement_->label.empty()) return placement_->label;
  if (def_) return def_->caption;
  return kEmpty;
}

void Clip::startDrag(const DragBounds* bounds) { stage_.startDrag(*this, bounds); }
void Clip::stopDrag() { stage_.stopDrag(); }

}  // namespace rt
