#pragma once
// Navigation helpers for the title, save and prologue tests.
#include <string_view>

#include "tests/harness.h"

namespace title_test {

using harness::Game;
using harness::TraceLog;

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
