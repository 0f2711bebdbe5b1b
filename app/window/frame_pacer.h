#pragma once
// The one place where ticks meet wall time: the frame clock runs at a fixed rate, every tick
// runs, and when the machine falls behind it is drawing that gives way.
#include <cstdint>

namespace app::window {

class FramePacer {
 public:
  static constexpr int kFramesPerSecond = 24;

  /// `maxSkippedDraws`: frames left undrawn in a row at most while behind, so a slow machine
  /// still shows something. `maxBacklog`: ticks owed at most; past that (a stalled or suspended
  /// process) the schedule restarts from now instead of racing through the backlog. No tick
  /// is ever left out either way: the game runs later, not shorter.
  explicit FramePacer(int framesPerSecond = kFramesPerSecond, int maxSkippedDraws = 6, int maxBacklog = 24);

  /// Starts the schedule: the first tick is due one period after `nowNs`.
  void start(std::int64_t nowNs);
  /// Whether a tick is due.
  bool due(std::int64_t nowNs) const { return nowNs >= next_; }
  /// Nanoseconds until the next tick is due; 0 when it is.
  std::int64_t untilDue(std::int64_t nowNs) const { return nowNs >= next_ ? 0 : next_ - nowNs; }
  /// Records that a tick has just run; true when its frame should be drawn, false when the
  /// next tick is already due and drawing is to give way.
  bool ticked(std::int64_t nowNs);

  std::uint64_t ticks() const { return ticks_; }
  std::int64_t periodNs() const { return 1'000'000'000LL / fps_; }

 private:
  std::int64_t dueTime(std::uint64_t sinceBase) const;

  int fps_;
  int maxSkipped_;
  int maxBacklog_;
  std::int64_t base_ = 0;         // when the schedule (re)started
  std::uint64_t sinceBase_ = 0;   // ticks since then
  std::int64_t next_ = 0;
  std::uint64_t ticks_ = 0;
  int skipped_ = 0;
};

}  // namespace app::window
