#pragma once
// The stage: the root of the display tree, the frame clock and the pointer.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/clip.h"
#include "runtime/content.h"
#include "runtime/services.h"

namespace rt {

using BehaviourFactory = std::function<std::unique_ptr<Behaviour>(Clip&)>;

/// Which code goes with which symbol.
class BehaviourRegistry {
 public:
  void add(std::string symbol, BehaviourFactory factory);
  template <class T>
  void add(std::string symbol) {
    add(std::move(symbol), [](Clip& c) { return std::make_unique<T>(c); });
  }
  const BehaviourFactory* find(std::string_view symbol) const;
  /// Every symbol that has code, in name order.
  std::vector<std::string> symbols() const;

 private:
  std::map<std::string, BehaviourFactory, std::less<>> factories_;
};

/// Told of what the frame clock does that a check of the game's content wants to know: the
/// game never looks, tests and tools do.
class StageObserver {
 public:
  virtual ~StageObserver() = default;
  /// A playing clip passed its last frame and goes on at its frame 1.
  virtual void wrapped(const Clip& clip) {}
  /// A jump named a frame, label or scene the clip does not have, and nothing moved.
  virtual void missedFrame(const Clip& clip, const std::string& target) {}
};

/// The stage's 3D perspective projection, recorded for the renderer.
struct Perspective {
  bool set = false;
  double fieldOfView = 55;
  Point centre{275, 200};
};

class Stage {
 public:
  static constexpr double kWidth = 550;
  static constexpr double kHeight = 400;

  Stage(const Library& library, const BehaviourRegistry& behaviours, Services services);
  ~Stage();
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  /// Makes the root clip of a symbol, puts it on the stage and enters its frame 1.
  Clip& start(std::string_view rootSymbol);
  Clip* root() const { return root_.get(); }

  /// One tick of the frame clock.
  void tick();
  std::uint64_t ticks() const { return tick_; }

  // --- pointer, in stage coordinates
  void press(Point p);
  void move(Point p);
  void release(Point p);
  /// The pointer went where the stage cannot follow it (out of the window, or the window lost
  /// the focus) while pressed: the press ends as a release would, with the stage's release
  /// handlers and the end of any drag, but it releases over nothing and taps nothing.
  void pointerLost();
  /// Whether a press is held (pressed and not yet released).
  bool pressHeld() const { return pressHeld_; }
  /// The clip being dragged, or null.
  Clip* dragged() const { return dragged_; }
  /// Press and release on the topmost shown instance of that name, at its centre.
  /// False when none is shown.
  bool tap(std::string_view instanceName);
  /// The topmost shown instance of that name, or null.
  Clip* findShown(std::string_view instanceName) const;
  /// The topmost shown clip under a stage point (the deepest one), or null.
  Clip* hitTest(Point p) const;
  Point pointer() const { return pointer_; }

  /// Handlers on the stage itself, that run wherever the pointer is. They belong to `owner`
  /// and go when it is removed.
  bool on(Event event, std::string_view handlerName, Clip& owner, Handler handler);
  void off(Event event, std::string_view handlerName);
  bool hasStageHandler(Event event, std::string_view handlerName) const { return stageHandlers_.has(event, handlerName); }
  /// Whether any stage handler of that event is registered.
  bool stageHandles(Event event) const { return stageHandlers_.any(event); }

  /// Asks the front end to redraw at once, between ticks.
  void requestRedraw() { redraw_ = true; }
  bool takeRedrawRequest() {
    bool r = redraw_;
    redraw_ = false;
    return r;
  }

  /// Whether anything in sight has changed since the last call: a shown clip moved, sized,
  /// sent to another frame, made, removed, shown or hidden, or given another text, picture,
  /// 3D transform, colour adjustment or tap and press handlers; or the perspective changed.
  /// Clips out of sight change freely. The front end draws again only then.
  bool takeShownChange() {
    bool c = shownChanged_;
    shownChanged_ = false;
    return c;
  }

  void setPerspective(double fieldOfView, Point centre) {
    perspective_ = {true, fieldOfView, centre};
    shownChanged_ = true;
  }
  const Perspective& perspective() const { return perspective_; }

  const Library& library() const { return library_; }
  Services& services() { return services_; }
  /// Writes a trace line, prefixed with the tick number.
  void trace(std::string_view text);
  bool tracing() const { return services_.trace != nullptr; }
  /// At most one observer; null: none.
  void setObserver(StageObserver* observer) { observer_ = observer; }
  StageObserver* observer() const { return observer_; }

  /// Calls `fn` for every live clip in display order (parents before their children).
  void forEach(const std::function<void(Clip&)>& fn) const;

 private:
  friend class Clip;
  // Removed clips are kept until the outermost call returns, so code of a clip that its own
  // jump removed can run to its end.
  class Call {
   public:
    explicit Call(Stage& s) : s_(s) { ++s_.depth_; }
    ~Call();
   private:
    Stage& s_;
  };

  std::unique_ptr<Clip> make(const SymbolDef* def, const Placement* placement, Clip* parent);
  void bury(std::unique_ptr<Clip> clip);
  void forget(Clip& removed);
  // Live clips in display order, parents before their children; `keep` says which go in.
  template <class Keep>
  static void collect(Clip& c, std::vector<Clip*>& out, const Keep& keep);
  static Clip* findLastShown(Clip& c, std::string_view name);
  static Clip* hit(Clip& c, Point p, Point origin);
  void bubble(Event event, Clip* target);
  void runStageHandlers(Event event);
  void dragTo(Point p);
  void startDrag(Clip& clip, const DragBounds* bounds);
  void stopDrag();

  const Library& library_;
  const BehaviourRegistry& behaviours_;
  Services services_;
  StageObserver* observer_ = nullptr;
  std::unique_ptr<Clip> root_;
  std::vector<std::unique_ptr<Clip>> graveyard_;
  HandlerList stageHandlers_;
  std::vector<Clip*> order_;  // kept between ticks so that a steady tick allocates nothing
  std::uint64_t tick_ = 0;
  int depth_ = 0;
  Point pointer_;
  Clip* pressed_ = nullptr;
  bool pressHeld_ = false;
  Clip* dragged_ = nullptr;
  Point dragOffset_;
  bool dragBounded_ = false;
  DragBounds dragBounds_;
  bool redraw_ = false;
  bool shownChanged_ = true;  // nothing has been drawn yet
  Perspective perspective_;
};

}  // namespace rt
