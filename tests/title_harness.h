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
#include "game/scenery/picture_catalogue.h"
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
  /// The lines written since `mark` (a size of `lines`), without fetch lines, without the
  /// background pictures' own frame (they only show a picture) and with the playback numbers
  /// taken off, so that they read as what happened.
  std::vector<std::string> after(std::size_t mark) const {
    std::vector<std::string> out;
    for (std::size_t i = mark; i < lines.size(); ++i) {
      std::string l = lines[i];
      if (l.rfind("fetch ", 0) == 0) continue;
      if (l.rfind("enter ", 0) == 0 && game::findPicture(l.substr(6, l.rfind(' ') - 6))) continue;
      auto hash = l.rfind(" #");
      if (hash != std::string::npos && l.find_first_not_of("0123456789", hash + 2) == std::string::npos) l.erase(hash);
      out.push_back(l);
    }
    return out;
  }
  std::size_t mark() const { return lines.size(); }
  /// The playback number at the end of a line ("... #12"), or 0.
  static rt::PlaybackId playbackOf(const std::string& line) {
    auto hash = line.rfind(" #");
    return hash == std::string::npos ? 0 : std::stoull(line.substr(hash + 2));
  }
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

namespace title_test {

/// Ticks until the game timeline stands on that frame, at most `max` ticks; false if never.
inline bool tickUntil(Game& g, std::string_view scene, int frame, int max = 5000) {
  for (int i = 0; i < max; ++i) {
    if (g.root().scene() == scene && g.root().frame() == frame) return true;
    g.stage->tick();
  }
  return g.root().scene() == scene && g.root().frame() == frame;
}

/// Ticks until an instance of that name is shown; false if never.
inline bool tickUntilShown(Game& g, std::string_view name, int max = 5000) {
  for (int i = 0; i < max && !g.stage->findShown(name); ++i) g.stage->tick();
  return g.stage->findShown(name) != nullptr;
}

/// From start-up to the title, waiting there.
inline void toTitle(Game& g) {
  if (!g.stage) g.start("GameTimeline");
  tickUntil(g, "intro", 2);
}

/// From the cinematic's first frame: skip, continue, to the first walk frame.
inline bool throughCinematic(Game& g) {
  g.stage->tick();  // the cinematic's frame 2 registers its skip control
  if (!g.stage->tap("passervideo")) return false;
  if (!tickUntilShown(g, "btzzzzzzz")) return false;
  if (!g.stage->tap("btzzzzzzz")) return false;
  return tickUntilShown(g, "next1");
}

/// New game, skip, continue: the first walk frame, frame 3 of hunter.
inline bool toWalk(Game& g) {
  toTitle(g);
  return g.stage->tap("boutonA") && throughCinematic(g);
}

}  // namespace title_test
