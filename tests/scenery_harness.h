#pragma once
// A headless game with a picture service that records requests, for the scenery, chapter and
// notebook tests. Tests may add host symbols to their copy of the library before `start`.
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/flow/game_timeline.h"
#include "game/game.h"
#include "platform/headless.h"
#include "runtime/stage.h"

namespace scenery_test {

/// Records every picture request; pictures arrive when the test says so, or never for the
/// paths it makes fail.
class FakePictures : public rt::PictureService {
 public:
  struct Handle : rt::PictureHandle {
    std::shared_ptr<const rt::Image> img;
    std::shared_ptr<const rt::Image> image() const override { return img; }
  };
  std::shared_ptr<rt::PictureHandle> load(const std::string& path) override {
    requests.push_back(path);
    auto h = std::make_shared<Handle>();
    pending.push_back({path, h});
    return h;
  }
  /// Every picture asked for so far arrives, except those that fail.
  void arrive() {
    for (auto& [path, h] : pending)
      if (!failAll && !failing.count(path)) {
        auto img = std::make_shared<rt::Image>();
        img->width = 550;
        img->height = 400;
        img->rgba.assign(550 * 400 * 4, 128);
        h->img = img;
      }
    pending.clear();
  }
  std::size_t count(std::string_view path) const {
    return static_cast<std::size_t>(std::count(requests.begin(), requests.end(), path));
  }
  std::vector<std::string> requests;
  std::set<std::string> failing;
  bool failAll = false;

 private:
  std::vector<std::pair<std::string, std::shared_ptr<Handle>>> pending;
};

/// Trace lines without their tick prefix, and with it.
class Trace : public rt::TraceSink {
 public:
  void line(const std::string& text) override {
    full.push_back(text);
    auto sp = text.find(' ');
    lines.push_back(sp == std::string::npos ? text : text.substr(sp + 1));
  }
  std::size_t count(std::string_view exact) const {
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), exact));
  }
  bool has(std::string_view exact) const { return count(exact) > 0; }
  std::vector<std::string> containing(std::string_view part) const {
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) out.push_back(l);
    return out;
  }
  /// Lines from index `from` on.
  std::vector<std::string> since(std::size_t from) const {
    return {lines.begin() + static_cast<std::ptrdiff_t>(std::min(from, lines.size())), lines.end()};
  }
  void clear() {
    lines.clear();
    full.clear();
  }
  std::vector<std::string> lines;
  std::vector<std::string> full;
};

struct Game {
  rt::Library library = game::library();
  rt::BehaviourRegistry behaviours = game::behaviours();
  platform::HeadlessAudio audio;
  FakePictures pictures;
  bool withPictures = true;
  Trace trace;
  std::unique_ptr<rt::Stage> stage;

  /// A root symbol `Host` of `frames` frames holding the given placements.
  void host(int frames, std::vector<rt::Placement> children) {
    library.add(rt::clipSymbol("Host", frames, std::move(children)));
  }
  rt::Stage& start(std::string_view root = game::kGameTimelineSymbol) {
    rt::Services s;
    s.audio = &audio;
    s.pictures = withPictures ? &pictures : nullptr;
    s.trace = &trace;
    stage = std::make_unique<rt::Stage>(library, behaviours, s);
    stage->start(root);
    return *stage;
  }
  rt::Clip& root() { return *stage->root(); }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) stage->tick();
  }
  /// The first live clip of that symbol, anywhere on stage.
  rt::Clip* find(std::string_view symbol) const {
    rt::Clip* found = nullptr;
    stage->forEach([&](rt::Clip& c) {
      if (!found && c.symbol() == symbol) found = &c;
    });
    return found;
  }
  /// Ticks until an instance of that name is shown; false after `max` ticks.
  bool await(std::string_view name, int max = 5000) {
    for (int i = 0; i < max; ++i) {
      if (stage->findShown(name)) return true;
      stage->tick();
    }
    return stage->findShown(name) != nullptr;
  }
};

}  // namespace scenery_test
