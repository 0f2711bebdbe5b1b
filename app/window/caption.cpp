/*
 * Builds a line of text from the stage's scene title, frame number and the caption of the deepest
 * visible clip that has one.
 */
#include "app/window/caption.h"

namespace app::window {

namespace {
// An invisible clip takes its whole subtree out of the search. At equal depth the clip visited
// later wins, through the >=. `best` points into a clip's definition, not at a copy.
void deepest(const rt::Clip& c, int depth, int& bestDepth, const std::string*& best) {
  if (!c.visible()) return;
  if (c.def() && !c.def()->caption.empty() && depth >= bestDepth) {
    bestDepth = depth;
    best = &c.def()->caption;
  }
  for (const rt::Clip* k : c.children()) deepest(*k, depth + 1, bestDepth, best);
}

std::string sceneTitle(const rt::Clip& root) {
  std::string title = root.scene();
  if (root.def())
    for (const rt::SceneDef& s : root.def()->scenes)
      if (s.name == title && !s.title.empty()) title = s.title;
  if (!title.empty() && title[0] >= 'a' && title[0] <= 'z') title[0] = static_cast<char>(title[0] - 'a' + 'A');
  return title;
}
}  // namespace

std::string captionLine(const rt::Stage& stage) {
  const rt::Clip* root = stage.root();
  if (!root) return {};
  std::string title = sceneTitle(*root);
  std::string line = (title.empty() ? "" : title + " \u00b7 ") + "frame " + std::to_string(root->frame());
  // Below the root's depth of 0, so the root's own caption can count.
  int depth = -1;
  const std::string* caption = nullptr;
  deepest(*root, 0, depth, caption);
  if (caption) line += " \u2014 " + *caption;
  return line;
}

}  // namespace app::window
