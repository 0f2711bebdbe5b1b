#pragma once
// The headless driver: runs a script of taps and ticks against a stage and prints a trace.
#include <functional>
#include <istream>
#include <ostream>
#include <string>

#include "runtime/stage.h"

namespace app {

/// Writes trace lines to a stream.
class StreamTrace : public rt::TraceSink {
 public:
  explicit StreamTrace(std::ostream& out) : out_(out) {}
  void line(const std::string& text) override { out_ << text << '\n'; }

 private:
  std::ostream& out_;
};

/// The bounds of the script's numbers (the README's command table states them).
inline constexpr long long kMaxTicks = 1000000;  ///< `tick N`, `await NAME MAX`: some 11 hours of play
inline constexpr long long kDefaultAwaitTicks = 20000;
inline constexpr long long kMaxWaitMs = 600000;  ///< `wait-fetches MS`: ten minutes
// Pointer coordinates: whole stage pixels, up to a stage's width or height beyond its edges, where
// a real pointer may be during a drag (over the window's bars, or outside it).
inline constexpr long long kMinPointerX = -550, kMaxPointerX = 1100;
inline constexpr long long kMinPointerY = -400, kMaxPointerY = 800;

class ScriptRunner {
 public:
  /// `quitRequested` tells whether the game asked to quit; the script then ends at once.
  ScriptRunner(rt::Stage& stage, std::ostream& err, std::function<bool()> quitRequested = {});

  /// Runs every line; returns the exit status: 0 at the end or on quit, 2 on a failed
  /// command or a script that cannot be read (the message goes to `err`).
  int run(std::istream& script);
  /// Runs one line; false when it failed. Its numbers are plain decimal integers within
  /// their bounds; anything else, or a word too many, fails the line before it does anything.
  bool runLine(const std::string& line);
  /// Optional hook for `wait-fetches MS`; without one the command does nothing.
  void setWaitFetches(std::function<void(int)> wait) { waitFetches_ = std::move(wait); }
  /// Runs after each line of the script (the program flushes the trace there when a driver
  /// feeds it line by line and reads what it answers).
  void setAfterEachLine(std::function<void()> after) { afterEachLine_ = std::move(after); }

 private:
  bool fail(const std::string& message);
  // `controls`: the shown instances that take a tap or a press, topmost first.
  bool controls();
  std::string where() const;
  /// `at NAME X Y W H`: where the topmost shown instance of that name stands on the stage and
  /// how big it is, in whole pixels; `at NAME none` when none is shown.
  std::string whereIs(const std::string& name) const;

  rt::Stage& stage_;
  std::ostream& err_;
  std::function<bool()> quitRequested_;
  std::function<void(int)> waitFetches_;
  std::function<void()> afterEachLine_;
  int lineNo_ = 0;
};

}  // namespace app
