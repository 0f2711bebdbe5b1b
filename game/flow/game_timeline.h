#pragma once
// The root clip: six scenes from the opening logo to the night at the manor.
#include <string>
#include <string_view>

#include "game/flow/sound_bank.h"
#include "game/shared/save_record.h"
#include "game/shared/timeline_position.h"
#include "game/shared/sound_cue.h"
#include "runtime/clip.h"
#include "runtime/content.h"

namespace game {

inline constexpr std::string_view kGameTimelineSymbol = "GameTimeline";

class GameTimeline : public rt::Behaviour {
 public:
  explicit GameTimeline(rt::Clip& clip);
  void addedToStage() override;

  TimelinePosition position() const;

  // The logo sequence's cues.
  SoundCue agenda1zza;
  SoundCue ostrelclaire;
  SoundCue ostrellivre;
  // The title's cues.
  SoundCue cricket;
  SoundCue eclairintro;
  // The title's hold on the saved position.
  SaveRecord saveLocale;
  // Frame 1 of crime's own birds, created anew on each entry.
  SoundCue sceneOiseaux901xb;
  SoundBank bank;

 private:
  void setupOuverture();
  void setupIntro();
  void setupHunter();
  void setupBoulangerie();
  void setupCrime();
  void setupChercherTom();
};

/// The game timeline of the stage any clip stands on.
GameTimeline& gameTimeline(rt::Clip& anyClip);

/// The game timeline's symbol with its scenes and everything placed on its frames.
rt::SymbolDef gameTimelineSymbol();

// What each scene places on the game timeline's frames.
void placeOuverture(rt::SymbolDef& def);
void placeIntro(rt::SymbolDef& def);
void placeHunter(rt::SymbolDef& def);
void placeBoulangerie(rt::SymbolDef& def);
void placeCrime(rt::SymbolDef& def);
void placeChercherTom(rt::SymbolDef& def);

/// A placement whose span counts in a scene of the game timeline.
rt::Placement onScene(rt::Placement p, std::string_view scene);

}  // namespace game
