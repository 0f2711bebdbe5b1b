#pragma once
// A headless game for the title, save and prologue tests: the game's library (plus any test
// hosts), the headless services and a trace kept in memory.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"
#include "platform/headless.h"
#include "runtime/stage.h"

namespace title_test {

/// Keeps the trace lines without their tick prefix, and with it.
class TraceLog : public rt::TraceSink {
 public:
  void line(const std::string& text) override {
    full.push_back(text);
    auto sp = text.find(' ');
    lines.push_back(sp == std::string::npos ? text : text.substr(sp + 1));
  }
  std::vector<std::string> lines;
  std::vector<std::string> full;

  void clear() {
    lines.clear();
    full.clear();
  }
  /// Lines that start with `prefix`, in order.
  std::vector<std::string> starting(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }
  std::size_t count(std::string_view exact) const {
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), exact));
  }
  bool has(std::string_view exact) const { return count(exact) > 0; }
  /// Lines that contain `part`, in order.
  std::vector<std::string> containing(std::string_view part) const {
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) out.push_back(l);
    return out;
  }
};

/// One headless run. `records` may be replaced (a file store) before `start`.
struct Game {
  rt::Library library = game::library();
  rt::BehaviourRegistry behaviours = game::behaviours();
  platform::HeadlessAudio audio;
  platform::MemoryRecordStore memoryRecords;
  rt::RecordStore* records = &memoryRecords;
  platform::RecordingSystem system;
  TraceLog trace;
  std::unique_ptr<rt::Stage> stage;

  rt::Stage& start(std::string_view root) {
    rt::Services s;
    s.audio = &audio;
    s.records = records;
    s.system = &system;
    s.trace = &trace;
    stage = std::make_unique<rt::Stage>(library, behaviours, s);
    stage->start(root);
    return *stage;
  }
  rt::Clip& root() { return *stage->root(); }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) stage->tick();
  }
};

}  // namespace title_test
