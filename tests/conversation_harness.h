#pragma once
// Conversations on small test hosts: a stopped root `Host` holding `Inner`, which waits on its
// frame 61 or 62 for the clip under test, as a conversation's parent does. An audio service
// notes, at each stop-all and each play, whether the two hosts were already playing, so that a
// test can tell in which order a hand-back did its steps.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/harness.h"
#include "tests/screen_check.h"

namespace conversation_test {

/// Stops on frame 1 (or goes to `startAt` and stops there) and on each of `stops`.
class TestHost : public rt::Behaviour {
 public:
  TestHost(rt::Clip& clip, int startAt, std::vector<int> stops) : Behaviour(clip) {
    clip.addFrameScript(1, [this, startAt] {
      if (startAt > 1) this->clip().gotoAndStop(startAt);
      else this->clip().stop();
    });
    for (int f : stops) clip.addFrameScript(f, [this] { this->clip().stop(); });
  }
};

struct Heard {
  std::string what;  // "stopall" or the path played
  bool innerPlaying;
  bool rootPlaying;
};

class OrderAudio : public platform::HeadlessAudio {
 public:
  rt::PlaybackId play(rt::SoundId sound, int loops) override {
    note(path(sound));
    return HeadlessAudio::play(sound, loops);
  }
  void stopAll() override {
    note("stopall");
    HeadlessAudio::stopAll();
  }
  rt::Stage* stage = nullptr;
  std::vector<Heard> heard;

 private:
  void note(const std::string& what) {
    if (!stage || !stage->root()) return;
    rt::Clip* inner = stage->root()->child("inner");
    heard.push_back({what, inner && inner->playing(), stage->root()->playing()});
  }
};

inline constexpr int kInnerFrames = 63;

/// The trace lines of one member from line `from` on, and the stop-alls among them.
inline std::vector<std::string> memberLines(const harness::TraceLog& t, const std::string& symbol,
                                            std::size_t from = 0) {
  std::vector<std::string> out;
  for (const std::string& l : t.after(from))
    if (l.find(" " + symbol + " ") != std::string::npos || l == "sound stopall") out.push_back(l);
  return out;
}

/// The game with `symbol` on frame `waitAt` (61 or 62) of `Inner` inside `Host`.
struct Hosted : harness::Game {
  OrderAudio order;
  explicit Hosted(std::string_view symbol, int waitAt = 61, bool start = true) {
    audioService = &order;
    library.add(rt::clipSymbol("Host", 1, {rt::instance("inner", "Inner", 1, 1)}));
    library.add(rt::clipSymbol("Inner", kInnerFrames, {rt::instance("", std::string(symbol), waitAt, waitAt)}));
    behaviours.add("Host", [](rt::Clip& c) { return std::make_unique<TestHost>(c, 1, std::vector<int>{}); });
    behaviours.add("Inner", [waitAt](rt::Clip& c) {
      return std::make_unique<TestHost>(c, waitAt, std::vector<int>{61, 62, kInnerFrames});
    });
    if (start) begin();
  }
  void begin() {
    harness::Game::start("Host");
    order.stage = stage.get();
  }
  rt::Clip& inner() { return *root().child("inner"); }
  /// The names of the shown instances inside `clip` that take a tap, in placement order.
  static std::vector<std::string> liveButtons(const rt::Clip& clip) {
    std::vector<std::string> out;
    for (const rt::Clip* c : clip.children())
      if (c->shown() && c->handles(rt::Event::Tap)) out.push_back(c->name());
    return out;
  }
};

}  // namespace conversation_test
