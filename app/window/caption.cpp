#include "app/window/caption.h"

namespace app::window {

namespace {
void deepest(const rt::Clip& c, int depth, int& bestDepth, const std::string*& best) {
  if (!c.visible()) return;
  if (c.def() && !c.def()->caption.empty() && depth >= bestDepth) {
    bestDepth = depth;
    best = &c.def()->caption;
  }
  for (const rt::Clip* k : c.children()) deepest(*k, depth + 1, bestDepth, best);
}
}  // namespace

std::string captionLine(const rt::Stage& stage) {
  const rt::Clip* root = stage.root();
  if (!root) return {};
  std::string line = root->scene().empty() ? std::to_string(root->frame())
                                           : root->scene() + " " + std::to_string(root->frame());
  int depth = -1;
  const std::string* caption = nullptr;
  deepest(*root, 0, depth, caption);
  if (caption) line += " \u2014 " + *caption;
  return line;
}

}  // namespace app::window
