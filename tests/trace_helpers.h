#pragma once
// Runs the game headless with an in-memory trace, for tests.
#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/script_runner.h"
#include "game/flow/game_timeline.h"
#include "game/game.h"
#include "platform/headless.h"

namespace testing_support {

class TraceLog : public rt::TraceSink {
 public:
  void line(const std::string& text) override { lines.push_back(text); }
  /// Lines containing every one of the words, in order of the trace.
  std::vector<std::string> matching(const std::string& part) const {
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) out.push_back(l);
    return out;
  }
  /// The lines after the tick prefix ("T12 frame x 3" -> "frame x 3").
  std::vector<std::string> events() const {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(l.substr(l.find(' ') + 1));
    return out;
  }
  std::vector<std::string> lines;
};

/// The game on headless services.
struct HeadlessGame {
  platform::HeadlessAudio audio;
  platform::MemoryRecordStore records;
  platform::RecordingSystem system;
  TraceLog trace;
  std::unique_ptr<rt::Stage> stage;

  HeadlessGame() {
    rt::Services s;
    s.audio = &audio;
    s.records = &records;
    s.system = &system;
    s.trace = &trace;
    stage = std::make_unique<rt::Stage>(game::library(), game::behaviours(), s);
    stage->start(game::kGameTimelineSymbol);
  }
  rt::Clip& root() { return *stage->root(); }
  /// Runs script lines; returns the runner's status.
  int run(const std::string& script, std::string* errors = nullptr) {
    std::ostringstream err;
    app::ScriptRunner runner(*stage, err, [this] { return system.quitRequested(); });
    std::istringstream in(script);
    int status = runner.run(in);
    if (errors) *errors = err.str();
    return status;
  }
};

}  // namespace testing_support
