/*
 * Runs a tree of clips from two sources, frame ticks and pointer input, and keeps the press and
 * drag state between calls. Removed clips handed to the graveyard stay allocated until the
 * outermost Call ends, so lists of raw clip pointers gathered inside one stay valid and need only
 * an alive test before use. Pointer events go to the clip under the pointer and its ancestors
 * first, then to the stage's own handlers.
 */
#include "runtime/stage.h"

#include <algorithm>
#include <stdexcept>

namespace rt {

void BehaviourRegistry::add(std::string symbol, BehaviourFactory factory) {
  factories_.insert_or_assign(std::move(symbol), std::move(factory));
}

std::vector<std::string> BehaviourRegistry::symbols() const {
  std::vector<std::string> out;
  for (const auto& [name, f] : factories_) out.push_back(name);
  return out;
}

const BehaviourFactory* BehaviourRegistry::find(std::string_view symbol) const {
  auto it = factories_.find(symbol);
  return it == factories_.end() ? nullptr : &it->second;
}

Stage::Call::~Call() {
  // A tick started from a press handler ends at depth 1 and frees nothing; the clips go when the
  // press itself returns.
  if (--s_.depth_ == 0) s_.graveyard_.clear();
}

Stage::Stage(const Library& library, const BehaviourRegistry& behaviours, Services services)
    : library_(library), behaviours_(behaviours), services_(services) {}

Stage::~Stage() {
  // Behaviours may reach the stage while they go.
  root_.reset();
  graveyard_.clear();
}

Clip& Stage::start(std::string_view rootSymbol) {
  const SymbolDef* def = library_.find(rootSymbol);
  if (!def) throw std::invalid_argument("no symbol " + std::string(rootSymbol));
  Call call(*this);
  // The root is stored only once make returns, so on a first start its addedToStage runs while
  // findShown and hitTest still find nothing.
  root_ = make(def, nullptr, nullptr);
  root_->playing_ = true;
  root_->enter(1);
  return *root_;
}

std::unique_ptr<Clip> Stage::make(const SymbolDef* def, const Placement* placement, Clip* parent) {
  auto c = std::make_unique<Clip>(*this, def, placement, parent);
  // Set before the behaviour exists. A clip made in tick 5 carries 5 and can first advance in tick
  // 6.
  c->bornTick_ = tick_;
  if (def)
    if (const BehaviourFactory* f = behaviours_.find(def->name)) c->behaviour_ = (*f)(*c);
  if (c->behaviour_) c->behaviour_->addedToStage();
  return c;
}

void Stage::bury(std::unique_ptr<Clip> clip) { graveyard_.push_back(std::move(clip)); }

// Drops the stage's own pointers to a removed clip, which would otherwise outlive it. Clearing
// pressed_ also means that a release can no longer turn into a tap on it.
void Stage::forget(Clip& removed) {
  stageHandlers_.removeIf([&](const NamedHandler& h) { return h.owner == &removed; });
  if (pressed_ == &removed) pressed_ = nullptr;
  if (dragged_ == &removed) dragged_ = nullptr;
}

// Lists parents before their children. The test decides only whether a clip itself is listed: the
// children of a rejected clip are still visited, so a moving clip inside a one-frame parent is
// found.
template <class Keep>
void Stage::collect(Clip& c, std::vector<Clip*>& out, const Keep& keep) {
  if (keep(c)) out.push_back(&c);
  for (const auto& child : c.children_)
    if (child->alive_) collect(*child, out, keep);
}

void Stage::forEach(const std::function<void(Clip&)>& fn) const {
  if (!root_) return;
  // Gathered before the first call, so that fn may change the tree; a clip removed by an earlier
  // call is skipped.
  std::vector<Clip*> all;
  collect(*root_, all, [](const Clip&) { return true; });
  for (Clip* c : all)
    if (c->alive()) fn(*c);
}

void Stage::tick() {
  if (!root_) return;
  Call call(*this);
  ++tick_;
  // Taken out while in use, so that a tick started from within one still finds a list.
  std::vector<Clip*> order = std::move(order_);
  order.clear();
  // Parents before children; a clip made during this tick, or already sent to a frame by
  // code that ran in it, does not also move on in it.
  collect(*root_, order, [](const Clip& c) { return c.totalFrames() > 1; });  // one frame: never moves
  for (Clip* c : order)
    if (c->alive_ && c->playing_ && c->bornTick_ < tick_ && c->movedTick_ < tick_) c->advance();
  order.clear();
  // Collected afresh because advancing may have made or removed clips. A clip made in the first
  // pass does get its Tick handlers in this same tick, although it did not advance.
  collect(*root_, order, [](const Clip& c) { return c.handles(Event::Tick); });
  for (Clip* c : order)
    if (c->alive_) c->dispatch(Event::Tick, *c);
  order.clear();
  // Hands the emptied list back so that the next tick reuses its storage.
  order_ = std::move(order);
  if (services_.audio) services_.audio->tick();
}

void Stage::trace(std::string_view text) {
  if (!services_.trace) return;
  std::string line = "T" + std::to_string(tick_) + " ";
  line.append(text);
  services_.trace->line(line);
}

// --- pointer

Clip* Stage::findLastShown(Clip& c, std::string_view name) {
  // A hidden clip hides its whole subtree from the search. Otherwise a later match replaces an
  // earlier one, so a matching descendant wins over its ancestor and a later sibling over an
  // earlier one. The root itself never matches.
  if (!c.visible()) return nullptr;
  Clip* found = c.name() == name && c.parent() ? &c : nullptr;
  for (const auto& child : c.children_)
    if (child->alive_)
      if (Clip* f = findLastShown(*child, name)) found = f;
  return found;
}

Clip* Stage::hit(Clip& c, Point p, Point origin) {
  if (!c.visible() || c.kind() == Kind::Shape) return nullptr;  // drawn art takes no taps
  origin.x += c.x();
  origin.y += c.y();
  // Goes backwards because later children are drawn on top. Children are tried before the clip's
  // own box and need not lie inside it, so a clip without a size can still pass a hit on to them.
  for (auto it = c.children_.rbegin(); it != c.children_.rend(); ++it)
    if ((*it)->alive_)
      if (Clip* h = hit(**it, p, origin)) return h;
  double w = c.width(), h = c.height();
  // The right and bottom edges are outside: a box at x 10 with width 20 takes 10 up to, but not
  // including, 30.
  if (c.parent() && w > 0 && h > 0 && p.x >= origin.x && p.x < origin.x + w && p.y >= origin.y &&
      p.y < origin.y + h)
    return &c;
  return nullptr;
}

Clip* Stage::findShown(std::string_view name) const {
  return root_ ? findLastShown(*root_, name) : nullptr;
}

Clip* Stage::hitTest(Point p) const { return root_ ? hit(*root_, p, Point{}) : nullptr; }

void Stage::bubble(Event event, Clip* target) {
  if (!target) return;
  // The path is fixed before any handler runs; a clip removed on the way is skipped while its
  // surviving ancestors still get the event.
  std::vector<Clip*> path;
  for (Clip* c = target; c; c = c->parent_) path.push_back(c);
  for (Clip* c : path)
    if (c->alive_) c->dispatch(event, *target);
}

void Stage::runStageHandlers(Event event) {
  stageHandlers_.run(event, [](NamedHandler& h) { h.fn(*h.owner); });
}

// Names are shared by all owners: a second clip using the same event and name gets false, and off
// removes the handler whoever owns it.
bool Stage::on(Event event, std::string_view name, Clip& owner, Handler handler) {
  return stageHandlers_.add(event, name, std::move(handler), &owner);
}

void Stage::off(Event event, std::string_view name) {
  stageHandlers_.removeIf([&](const NamedHandler& h) { return h.event == event && h.name == name; });
}

void Stage::press(Point p) {
  Call call(*this);
  // Stored before the handlers run, since startDrag measures its offset from this point.
  pointer_ = p;
  pressHeld_ = true;
  pressed_ = hitTest(p);
  bubble(Event::Press, pressed_);
  runStageHandlers(Event::Press);
}

void Stage::move(Point p) {
  Call call(*this);
  pointer_ = p;
  // The dragged clip moves first, so Move handlers see its new position.
  dragTo(p);
  runStageHandlers(Event::Move);
}

void Stage::release(Point p) {
  Call call(*this);
  pointer_ = p;
  pressHeld_ = false;
  // Found before the handlers run, so what they move or hide does not change the target. Releasing
  // does not end a drag by itself.
  Clip* target = hitTest(p);
  bubble(Event::Release, target);
  runStageHandlers(Event::Release);
  // A tap is a press and a release on the same clip.
  if (target && target == pressed_ && target->alive_) bubble(Event::Tap, target);
  pressed_ = nullptr;
}

// With no position to test, no clip gets Release and no tap follows; only the stage handlers hear
// of it. Without a held press it does nothing.
void Stage::pointerLost() {
  if (!pressHeld_) return;
  Call call(*this);
  pressHeld_ = false;
  pressed_ = nullptr;
  runStageHandlers(Event::Release);
  stopDrag();
}

bool Stage::tap(std::string_view name) {
  Clip* target = findShown(name);
  if (!target) return false;
  Call call(*this);
  Point o = target->stageOrigin();
  // Aims at the middle: an origin of 100, 40 and a size of 120 by 32 give 160, 56. The target
  // comes from its name, not a hit test, so a clip covered by another is still tapped.
  pointer_ = {o.x + target->width() / 2, o.y + target->height() / 2};
  pressHeld_ = false;  // pressed and released here
  pressed_ = target;
  bubble(Event::Press, target);
  runStageHandlers(Event::Press);
  if (target->alive_) bubble(Event::Release, target);
  runStageHandlers(Event::Release);
  // A Press or Release handler may have removed the target or run another press, and then no tap
  // follows.
  if (target->alive_ && pressed_ == target) bubble(Event::Tap, target);
  pressed_ = nullptr;
  return true;
}

// --- drag

void Stage::startDrag(Clip& clip, const DragBounds* bounds) {
  dragged_ = &clip;
  Point q = clip.parent_ ? clip.parent_->fromStage(pointer_) : pointer_;
  // Kept in the parent's coordinates: a clip at x 50 grabbed at 60 has offset -10, and moving the
  // pointer to 75 puts it at 65.
  dragOffset_ = {clip.x_ - q.x, clip.y_ - q.y};
  dragBounded_ = bounds != nullptr;
  if (bounds) dragBounds_ = *bounds;
}

void Stage::stopDrag() { dragged_ = nullptr; }

void Stage::dragTo(Point p) {
  if (!dragged_ || !dragged_->alive_) return;
  Point q = dragged_->parent_ ? dragged_->parent_->fromStage(p) : p;
  double x = q.x + dragOffset_.x, y = q.y + dragOffset_.y;
  if (dragBounded_) {
    const DragBounds& b = dragBounds_;
    // A negative width or height turns the range round, and std::clamp needs its low end first: x
    // 100 with w -40 allows 60 to 100.
    x = std::clamp(x, std::min(b.x, b.x + b.w), std::max(b.x, b.x + b.w));
    y = std::clamp(y, std::min(b.y, b.y + b.h), std::max(b.y, b.y + b.h));
  }
  dragged_->setPosition(x, y);
}

}  // namespace rt
