#pragma once
// The crime chapter's walk for tests: the whole game past the frame that makes the sound bank,
// stand-ins for the conversations that the walk's clips wait for, what still sounds, and a look
// at the screen after every tap and every run of ticks.
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/shared/tap.h"
#include "tests/harness.h"
#include "tests/screen_check.h"

namespace walk_test {

/// A button of a stand-in and what its tap does to the clip the stand-in stands in.
struct StandInButton {
  std::string name;
  std::string label;
  std::function<void(rt::Clip& parent)> done;
};

struct Walk : harness::Game {
  std::set<std::string> screen;  // every problem seen on a screen the test reached

  /// Starts the game and goes to the frame that makes the sound bank.
  void begin() {
    start();
    root().gotoAndStop(211, "ouverture");
  }
  /// Sends the game timeline there as loading a save does.
  void load(std::string_view scene, int frame) {
    if (root().scene() == scene && root().frame() == frame) root().gotoAndStop(1, "intro");
    root().gotoAndStop(frame, scene);
    look();
  }
  bool tap(std::string_view name) {
    bool shown = stage->tap(name);
    look();
    return shown;
  }
  void tick(int n = 1) {
    ticks(n);
    look();
  }
  /// Ticks until that instance is shown, at most `max` ticks.
  bool waitFor(std::string_view name, int max = 2000) {
    bool shown = await(name, max);
    look();
    return shown;
  }
  void look() {
    for (const std::string& p : testing_support::screenProblems(*stage)) screen.insert(p);
  }
  bool shown(std::string_view name) const { return stage->findShown(name) != nullptr; }

  /// Trace lines of plays of one cue of one clip.
  std::size_t plays(std::string_view symbol, std::string_view cue) const {
    return trace.starting("sound play " + std::string(symbol) + " " + std::string(cue) + " ").size();
  }

  /// A stand-in for a conversation: a one-frame clip whose buttons, once tapped, end it as the
  /// conversation would. Call before `begin`.
  void standIn(const std::string& symbol, std::vector<StandInButton> buttons) {
    std::vector<rt::Placement> kids;
    double y = 200;
    for (const StandInButton& b : buttons) {
      kids.push_back(rt::button(b.name, 1, 1, 200, y, b.label, 150, 30));
      y += 36;
    }
    rt::SymbolDef def = rt::clipSymbol(symbol, 1, std::move(kids));
    def.caption = "a conversation";
    library.add(std::move(def));
    behaviours.add(symbol, [buttons](rt::Clip& c) {
      c.addFrameScript(1, [&c, buttons] {
        for (const StandInButton& b : buttons)
          game::registerTap(c, b.name, b.name, [&c, done = b.done](rt::Clip&) { done(*c.parent()); });
      });
      return std::make_unique<rt::Behaviour>(c);
    });
  }
  /// Places `child` on frame `frame` of `host`'s symbol in this game's library copy, in place of
  /// the clip that the game may have placed on that frame alone (its conversation).
  void placeInside(std::string_view host, const std::string& child, int frame) {
    rt::SymbolDef def = *library.find(host);
    std::erase_if(def.children, [frame](const rt::Placement& p) {
      return p.first == frame && p.last == frame && !p.symbol.empty() && !game::findPicture(p.symbol);
    });
    def.children.push_back(rt::instance("", child, frame, frame));
    library.add(std::move(def));
  }
};

/// What a conversation's end does to its parent.
inline void playsOn(rt::Clip& parent) { parent.play(); }
inline std::function<void(rt::Clip&)> sendsTo(int frame) {
  return [frame](rt::Clip& parent) { parent.gotoAndStop(frame); };
}

}  // namespace walk_test
