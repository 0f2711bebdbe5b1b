#pragma once
// What a scene of the game timeline places on its frames, said once in the scene's own file:
// the child standing on a single frame, the instances over a run of frames (pictures, the
// plank), and the frames where the options panel and the notebook stand, which follow from the
// scene's rows rather than being typed again.
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/content.h"

namespace game {

/// A clip a scene places: an instance of `symbol`, at (x, y) in the game timeline.
struct Placed {
  std::string_view symbol;
  double x = 0, y = 0;
  std::string_view name = {};  ///< its instance name; most children have none
};

/// One instance over frames `first` to `last` of a scene. Consecutive frames of one place share
/// it, so walking between them fetches nothing new.
struct Span {
  int first = 1;
  int last = 1;
  Placed what;
};

/// The runs of consecutive frames in `frames`, in order, each as (first, last).
std::vector<std::pair<int, int>> runsOf(std::vector<int> frames);

/// The background pictures of a scene, named `pays<N>` from `firstNumber` on. They go first in
/// what the scene places, so that everything else on their frames is drawn over them.
/// `what` over frames `first` to `last` of a clip's own timeline.
rt::Placement instanceOf(const Placed& what, int first, int last);
void placeBackdrops(rt::SymbolDef& def, std::string_view scene, std::span<const Span> backdrops, int firstNumber);
void placeSpans(rt::SymbolDef& def, std::string_view scene, std::span<const Span> spans);
/// One instance over each run of consecutive frames in `frames`, so that it stays as it is while
/// the game timeline moves within the run.
void placeOverRuns(rt::SymbolDef& def, std::string_view scene, std::vector<int> frames, const Placed& what);
/// Children that stand on one frame alone, so that the frame after it removes them.
void placeOnFrame(rt::SymbolDef& def, std::string_view scene, int frame, std::span<const Placed> children);

}  // namespace game
