/*
 * Turns a scene's rows of symbols and frames into placements appended to the children of a symbol
 * definition. The placing functions all go through placement(), which builds the instance and ties
 * it to its scene. Rows become children in the order given, so a scene that wants its pictures
 * underneath has to place them first.
 */
#include "game/flow/scene_layout.h"

#include <algorithm>
#include <string>

#include "game/flow/game_timeline.h"

namespace game {

std::vector<std::pair<int, int>> runsOf(std::vector<int> frames) {
  std::sort(frames.begin(), frames.end());
  // A repeated frame would fail the test for the next number and open a second run; without
  // repeats, {5, 3, 4, 4, 9} gives (3, 5) and (9, 9).
  frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
  std::vector<std::pair<int, int>> runs;
  for (int f : frames) {
    if (!runs.empty() && runs.back().second + 1 == f)
      runs.back().second = f;
    else
      runs.push_back({f, f});
  }
  return runs;
}

rt::Placement instanceOf(const Placed& what, int first, int last) {
  return rt::instance(std::string(what.name), std::string(what.symbol), first, last, what.x, what.y);
}

namespace {
rt::Placement placement(const Placed& p, int first, int last, std::string_view scene) {
  return onScene(instanceOf(p, first, last), scene);
}
}  // namespace

void placeBackdrops(rt::SymbolDef& def, std::string_view scene, std::span<const Span> backdrops, int firstNumber) {
  int n = firstNumber;
  for (const Span& b : backdrops) {
    rt::Placement p = placement(b.what, b.first, b.last, scene);
    if (p.name.empty()) p.name = "pays" + std::to_string(n);
    // Named rows use up a number too: counting from 161, the third row is pays163 whatever the
    // first two are called.
    ++n;
    def.children.push_back(std::move(p));
  }
}

void placeSpans(rt::SymbolDef& def, std::string_view scene, std::span<const Span> spans) {
  for (const Span& s : spans) def.children.push_back(placement(s.what, s.first, s.last, scene));
}

void placeOverRuns(rt::SymbolDef& def, std::string_view scene, std::vector<int> frames, const Placed& what) {
  for (auto [first, last] : runsOf(std::move(frames))) def.children.push_back(placement(what, first, last, scene));
}

void placeOnFrame(rt::SymbolDef& def, std::string_view scene, int frame, std::span<const Placed> children) {
  for (const Placed& c : children) def.children.push_back(placement(c, frame, frame, scene));
}

}  // namespace game
