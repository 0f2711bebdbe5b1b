#pragma once
// The stage scaled to fit the window with its shape kept, centred between bars.
#include <algorithm>

#include "runtime/stage.h"

namespace app::window {

struct Letterbox {
  double scale = 1;    ///< window pixels per stage unit
  double x = 0, y = 0; ///< the stage's top-left corner in the window

  rt::Point toWindow(rt::Point p) const { return {x + p.x * scale, y + p.y * scale}; }
  rt::Point toStage(rt::Point p) const { return {(p.x - x) / scale, (p.y - y) / scale}; }
  bool onStage(rt::Point stagePoint) const {
    return stagePoint.x >= 0 && stagePoint.y >= 0 && stagePoint.x < rt::Stage::kWidth &&
           stagePoint.y < rt::Stage::kHeight;
  }
};

/// The letterbox of the stage in a window of that many pixels.
inline Letterbox fitStage(int width, int height) {
  Letterbox b;
  // A window shrunk to nothing still gets a usable transform.
  b.scale = std::max(1e-3, std::min(width / rt::Stage::kWidth, height / rt::Stage::kHeight));
  b.x = (width - rt::Stage::kWidth * b.scale) / 2;
  b.y = (height - rt::Stage::kHeight * b.scale) / 2;
  return b;
}

}  // namespace app::window
