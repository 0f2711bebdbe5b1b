#pragma once
// What is wrong with the screen shown now: controls without words, controls that cover each
// other (the parts of one control aside) and controls under the caption line.
#include <gtest/gtest.h>

#include <istream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/script_runner.h"

#include "app/window/caption.h"
#include "app/window/controls.h"
#include "runtime/stage.h"

namespace testing_support {

struct ShownControl {
  const rt::Clip* clip;
  double x, y, w, h;
};

inline void collectControls(const rt::Clip& c, std::vector<ShownControl>& out) {
  if (!c.visible()) return;
  if (c.parent() && app::window::isControl(c) && c.width() > 0 && c.height() > 0) {
    rt::Point o = c.stageOrigin();
    out.push_back({&c, o.x, o.y, c.width(), c.height()});
  }
  for (const rt::Clip* k : c.children()) collectControls(*k, out);
}

inline std::string describeControl(const rt::Clip& c) {
  return (c.name().empty() ? c.symbol() : c.name()) + (c.parent() ? " in " + c.parent()->symbol() : "");
}

inline bool holds(const rt::Clip& outer, const rt::Clip& inner) {
  for (const rt::Clip* c = inner.parent(); c; c = c->parent())
    if (c == &outer) return true;
  return false;
}

/// Parts of one control: controls inside a clip that is a control itself (a slider's handle
/// and bar).
inline bool partsOfOneControl(const rt::Clip& a, const rt::Clip& b) {
  for (const rt::Clip* c = a.parent(); c && c->parent(); c = c->parent())
    if (app::window::isControl(*c) && holds(*c, b)) return true;
  return false;
}

inline std::vector<std::string> screenProblems(const rt::Stage& stage) {
  std::vector<std::string> problems;
  if (!stage.root()) return problems;
  std::vector<ShownControl> shown;
  collectControls(*stage.root(), shown);
  const std::string at = " at " + stage.root()->scene() + " " + std::to_string(stage.root()->frame());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const ShownControl& a = shown[i];
    if (a.clip->label().empty()) problems.push_back(describeControl(*a.clip) + " has no label" + at);
    if (a.y + a.h > app::window::kCaptionTop)
      problems.push_back(describeControl(*a.clip) + " reaches under the caption line" + at);
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      const ShownControl& b = shown[j];
      if (holds(*a.clip, *b.clip) || holds(*b.clip, *a.clip) || partsOfOneControl(*a.clip, *b.clip)) continue;
      bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
      if (!apart) problems.push_back(describeControl(*a.clip) + " and " + describeControl(*b.clip) + " overlap" + at);
    }
  }
  return problems;
}

/// Fails the running test once for each problem of the screen shown now.
inline void expectNoScreenProblems(const rt::Stage& stage) {
  for (const std::string& p : screenProblems(stage)) ADD_FAILURE() << p;
}

/// Runs a headless script one line at a time, as the program does, and gathers what is wrong
/// with the screen after each line: every stop the script reaches is looked at.
inline int runChecked(app::ScriptRunner& runner, const rt::Stage& stage, std::istream& script,
                      std::set<std::string>& problems) {
  std::string line;
  while (std::getline(script, line)) {
    std::istringstream one(line);
    if (int status = runner.run(one); status != 0) return status;
    for (const std::string& p : screenProblems(stage)) problems.insert(p);
  }
  return 0;
}

}  // namespace testing_support
