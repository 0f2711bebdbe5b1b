#pragma once
// The bedroom of the house: its own music, two views to look between, and a way back out to
// the frame in front of the door. Both members are rows.
#include <string_view>

#include "game/shared/sound_cue.h"
#include "runtime/clip.h"
#include "runtime/content.h"

namespace game {

struct BedroomRow {
  std::string_view symbol;
  int backTo;                   ///< the game timeline's frame in front of the door, in its current scene
  std::string_view doorPicture; ///< the second view, which faces the door
};

class Bedroom : public rt::Behaviour {
 public:
  static constexpr int kFirstView = 50;
  static constexpr int kSecondView = 51;
  static constexpr int kLookAgain = 30;  ///< the way from the second view back to the first
  Bedroom(rt::Clip& clip, const BedroomRow& row);

  SoundCue XsceneChambre5;
  ClickCue cliclic11;

 private:
  const BedroomRow& row_;
};

rt::SymbolDef bedroomSymbol(const BedroomRow& row);

}  // namespace game
