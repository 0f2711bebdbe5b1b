#pragma once
// The game headless for tests: a copy of the game's library and code (tests may add host
// symbols before `start`), the headless services, a picture service that records requests,
// and the trace kept in memory.
#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/script_runner.h"
#include "game/flow/game_timeline.h"
#include "game/game.h"
#include "game/shared/game_actions.h"
#include "game/scenery/picture_catalogue.h"
#include "platform/headless.h"
#include "runtime/stage.h"
#include "tests/screen_check.h"

namespace harness {

/// Keeps every trace line with its tick prefix (`full`) and without it (`lines`).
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
  /// Lines that contain `part`, in order.
  std::vector<std::string> containing(std::string_view part) const {
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) out.push_back(l);
    return out;
  }
  /// Whole lines, tick prefix included, that contain `part`.
  std::vector<std::string> matching(std::string_view part) const {
    std::vector<std::string> out;
    for (const auto& l : full)
      if (l.find(part) != std::string::npos) out.push_back(l);
    return out;
  }
  std::size_t count(std::string_view exact) const {
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), exact));
  }
  bool has(std::string_view exact) const { return count(exact) > 0; }
  /// Lines from index `from` on.
  std::vector<std::string> since(std::size_t from) const {
    return {lines.begin() + static_cast<std::ptrdiff_t>(std::min(from, lines.size())), lines.end()};
  }
  std::size_t mark() const { return lines.size(); }
  /// The lines written since `mark`, without fetch lines, without the background pictures'
  /// own frame (they only show a picture) and with the playback numbers taken off, so that
  /// they read as what happened.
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
  /// The playback number at the end of a line ("... #12"), or 0.
  static rt::PlaybackId playbackOf(const std::string& line) {
    auto hash = line.rfind(" #");
    return hash == std::string::npos ? 0 : std::stoull(line.substr(hash + 2));
  }
};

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

/// One headless run. `records` may be replaced (a file store) and `withPictures` turned off
/// before `start`.
struct Game {
  rt::Library library = game::library();
  rt::BehaviourRegistry behaviours = game::behaviours();
  platform::HeadlessAudio audio;
  rt::AudioService* audioService = nullptr;  // set before `start` to hear through another
  platform::MemoryRecordStore memoryRecords;
  rt::RecordStore* records = &memoryRecords;
  platform::RecordingSystem system;
  FakePictures pictures;
  bool withPictures = true;
  TraceLog trace;
  std::unique_ptr<rt::Stage> stage;

  /// A root symbol `Host` of `frames` frames holding the given placements.
  void host(int frames, std::vector<rt::Placement> children) {
    library.add(rt::clipSymbol("Host", frames, std::move(children)));
  }
  rt::Stage& start(std::string_view root = game::kGameTimelineSymbol) {
    rt::Services s;
    s.audio = audioService ? audioService : &audio;
    s.pictures = withPictures ? &pictures : nullptr;
    s.records = records;
    s.system = &system;
    s.trace = &trace;
    stage = std::make_unique<rt::Stage>(library, behaviours, s);
    stage->start(root);
    return *stage;
  }
  rt::Clip& root() { return *stage->root(); }
  /// Past the frame that makes the sound bank, then to that frame as loading a save does.
  void loadWithBank(std::string_view scene, int frame) {
    root().gotoAndStop(211, "ouverture");
    root().gotoAndStop(frame, scene);
  }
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
  /// Ticks until `clip` stands stopped on `frame`; false after `max` ticks.
  bool untilStopped(rt::Clip& clip, int frame, int max = 600) {
    for (int i = 0; i < max && (clip.frame() != frame || clip.playing()); ++i) stage->tick();
    return clip.frame() == frame && !clip.playing();
  }
  /// Playbacks of a file still sounding.
  int sounding(std::string_view path) const {
    int n = 0;
    for (rt::PlaybackId id : audio.sounding())
      if (audio.path(audio.playback(id).sound) == path) ++n;
    return n;
  }
  /// Runs headless script lines as the program does; returns the script's exit status.
  int run(const std::string& script, std::string* errors = nullptr) {
    std::ostringstream err;
    app::ScriptRunner runner(*stage, err, [this] { return system.quitRequested(); });
    std::istringstream in(script);
    int status = runner.run(in);
    if (errors) *errors = err.str();
    return status;
  }
  /// Runs a script as `run` does, a line at a time, looking at the screen after every line: the
  /// test fails on a line that fails and on each problem the screen showed.
  void runChecked(std::istream& script) {
    std::ostringstream err;
    app::ScriptRunner runner(*stage, err, [this] { return system.quitRequested(); });
    std::set<std::string> screen;
    ASSERT_EQ(testing_support::runChecked(runner, *stage, script, screen), 0) << err.str();
    for (const std::string& p : screen) ADD_FAILURE() << p;
  }
  /// The same for a script of tests/scripts/.
  void runScriptFile(const std::string& name) {
    std::ifstream script(std::string(TARNELLE_SOURCE_DIR) + "/tests/scripts/" + name);
    ASSERT_TRUE(script.good()) << name;
    runChecked(script);
  }
};

/// The whole game, started.
struct StartedGame : Game {
  StartedGame() { start(); }
};

/// The program's web pages for the length of a test, gone again however it ends.
struct WebPagesSet {
  WebPagesSet() { game::setWebPages({"https://example.org/social", "https://example.org/store"}); }
  ~WebPagesSet() { game::setWebPages({}); }
  WebPagesSet(const WebPagesSet&) = delete;
  WebPagesSet& operator=(const WebPagesSet&) = delete;
};

}  // namespace harness
