#pragma once
// The telephone call at aunt Jackie's: it rings until answered, pages through thirteen pages one
// tap each, hangs up, waits on a last button and plays the game timeline on.
#include <array>
#include <string_view>

#include "game/shared/sound_cue.h"
#include "runtime/clip.h"
#include "runtime/content.h"

namespace game {

class DIaloguet_293 : public rt::Behaviour {
 public:
  static constexpr std::string_view kSymbol = "DIaloguet_293";
  static constexpr int kRinging = 61;    ///< waits for the answer
  static constexpr int kAnswered = 62;
  static constexpr int kFirstPage = 325;
  static constexpr int kPages = 13;      ///< 325 to 337
  static constexpr int kHangUp = 410;
  static constexpr int kSilence = 475;
  static constexpr int kLastButton = 560;
  static constexpr int kHandBack = 562;
  /// The page buttons, one a page in order.
  static constexpr std::array<std::string_view, kPages> kPageButtons = {
      "btplaytelephoneb", "btplaytelephonec", "btplaytelephoned", "btplaytelephonee", "btplaytelephonef",
      "btplaytelephoneg", "btplaytelephoneh", "btplaytelephonei", "btplaytelephonej", "btplaytelephonek",
      "btplaytelephonel", "btplaytelephonem", "btplaytelephonen"};

  explicit DIaloguet_293(rt::Clip& clip);

  SoundCue TelSonnerie;
  SoundCue sceneCrime1;
  ClickCue clicclic6;
  SoundCue TelRaccroche;

 private:
  void page(int index);
};

rt::SymbolDef telephoneCallSymbol();

}  // namespace game
