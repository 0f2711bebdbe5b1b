#pragma once
// A frame of the game timeline: a number counted from 1 within its scene, and the scene.
#include <string>

namespace game {

struct TimelinePosition {
  int frame = 0;
  std::string scene;
  bool operator==(const TimelinePosition&) const = default;
};

}  // namespace game
