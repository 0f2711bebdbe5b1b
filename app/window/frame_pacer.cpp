#include "app/window/frame_pacer.h"

namespace app::window {

FramePacer::FramePacer(int framesPerSecond, int maxSkippedDraws, int maxBacklog)
    : fps_(framesPerSecond < 1 ? 1 : framesPerSecond),
      maxSkipped_(maxSkippedDraws < 0 ? 0 : maxSkippedDraws),
      maxBacklog_(maxBacklog < 1 ? 1 : maxBacklog) {}

// Counted from the base so that the rate does not drift by rounding a period.
std::int64_t FramePacer::dueTime(std::uint64_t n) const {
  return base_ + static_cast<std::int64_t>((n * 1'000'000'000ULL) / static_cast<std::uint64_t>(fps_));
}

void FramePacer::start(std::int64_t nowNs) {
  base_ = nowNs;
  sinceBase_ = 0;
  next_ = dueTime(1);
  skipped_ = 0;
}

bool FramePacer::ticked(std::int64_t nowNs) {
  ++ticks_;
  ++sinceBase_;
  next_ = dueTime(sinceBase_ + 1);
  if (nowNs < next_) {
    skipped_ = 0;
    return true;
  }
  if (nowNs - next_ >= periodNs() * maxBacklog_) {
    // Too far behind to catch up: owe nothing more, and go on from now.
    base_ = nowNs;
    sinceBase_ = 0;
    next_ = nowNs;
  }
  if (skipped_ >= maxSkipped_) {
    skipped_ = 0;
    return true;
  }
  ++skipped_;
  return false;
}

}  // namespace app::window
