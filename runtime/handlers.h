#pragma once
// Named event handlers of a clip or of the stage, run without copying them: a handler may add
// or take off handlers, its own among them, while it runs.
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Clip;

/// Pointer events a handler can be registered for.
enum class Event { Tap, Press, Release, Move, Tick };
inline constexpr std::size_t kEvents = 5;
static_assert(static_cast<std::size_t>(Event::Tick) + 1 == kEvents, "every event is counted");

using Handler = std::function<void(Clip& target)>;

struct NamedHandler {
  Event event;
  std::string name;
  Handler fn;
  Clip* owner = nullptr;  ///< the clip a stage handler belongs to
  bool removed = false;   ///< taken off while a run was going on; erased when it ends
};

/// Handlers are kept one per allocation, so that one running stays where it is while the list
/// grows, and one taken off during a run is only marked until the outermost run ends.
class HandlerList {
 public:
  /// False, and nothing added, when a live handler of that event and name exists.
  bool add(Event event, std::string_view name, Handler fn, Clip* owner = nullptr) {
    if (has(event, name)) return false;
    list_.push_back(std::make_unique<NamedHandler>(NamedHandler{event, std::string(name), std::move(fn), owner}));
    ++live_[index(event)];
    return true;
  }

  template <class Pred>
  void removeIf(Pred pred) {
    for (auto& h : list_)
      if (!h->removed && pred(*h)) {
        h->removed = true;
        --live_[index(h->event)];
        pruneLater_ = true;
      }
    if (running_ == 0) prune();
  }

  bool has(Event event, std::string_view name) const {
    return std::any_of(list_.begin(), list_.end(),
                       [&](const auto& h) { return !h->removed && h->event == event && h->name == name; });
  }
  // Asked of every clip on every tick: counted, not searched.
  bool any(Event event) const { return live_[index(event)] > 0; }

  /// Calls `call(handler)` for each handler of the event registered when the run began, in
  /// the order of registration, each only while it is still registered.
  template <class Call>
  void run(Event event, Call&& call) {
    struct Running {
      HandlerList& l;
      explicit Running(HandlerList& list) : l(list) { ++l.running_; }
      ~Running() {
        if (--l.running_ == 0) l.prune();
      }
    } running(*this);
    const std::size_t n = list_.size();  // added during the run: not this time
    for (std::size_t i = 0; i < n; ++i) {
      NamedHandler& h = *list_[i];
      if (!h.removed && h.event == event) call(h);
    }
  }

 private:
  static std::size_t index(Event event) { return static_cast<std::size_t>(event); }
  void prune() {
    if (!pruneLater_) return;
    pruneLater_ = false;
    std::erase_if(list_, [](const auto& h) { return h->removed; });
  }

  std::vector<std::unique_ptr<NamedHandler>> list_;
  std::array<int, kEvents> live_{};  ///< handlers not taken off, per event
  int running_ = 0;
  bool pruneLater_ = false;
};

}  // namespace rt
