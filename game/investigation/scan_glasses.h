#pragma once
// The scan-glasses views: a place as it is (frame 2) and through the scanning glasses (frame
// 3), one glasses control each way. The six plain members differ only by their rows; the walk
// to Denis's house and the scene with Nicolas add frames of their own to the same shape.
#include <array>
#include <optional>
#include <string_view>

#include "game/shared/sound_cue.h"
#include "runtime/clip.h"
#include "runtime/content.h"
#include "runtime/stage.h"

namespace game {

/// The 3D motion a member builds for one of its children over its frames 1 and 2.
struct ScanMotion {
  std::string_view target;  ///< the child it moves
  double lift = 0;          ///< the vertical translation of its transform (else the identity)
  std::optional<rt::ColourAdjust> colour = {};
};

struct ScanGlassesRow {
  std::string_view symbol;
  std::string_view place;       ///< what the view shows, for its caption
  std::string_view normal;      ///< the picture clip of the normal view (frames 1 and 2)
  std::string_view scan;        ///< the X-ray picture clip of the scan view (frame 3)
  bool silencesOnShow = false;  ///< frame 1 stops every sound before it registers C
  bool backReplays = false;     ///< B goes to frame 1 and plays, not to frame 2 and stops
  bool scanWalksOn = false;     ///< A plays on from the scan view, which C alone holds
  std::optional<ScanMotion> motion = {};
  int frames = 3;               ///< the scenes that extend the shape run on past its frame 3
  /// Stops without controls, each waiting for the conversation placed there to play us on.
  std::array<int, 2> waits = {};
};

class ScanGlassesView : public rt::Behaviour {
 public:
  static constexpr int kNormalView = 2;
  static constexpr int kScanView = 3;

  ScanGlassesView(rt::Clip& clip, const ScanGlassesRow& row);

 protected:
  /// What a member adds on entering frame 1, 2 or 3, after the shape's own actions there.
  virtual void extend(int frame) { (void)frame; }

 private:
  void enterFirst();
  void enterNormal();
  void enterScan();

  const ScanGlassesRow& row_;
};

/// The walk to Denis's house: from the scan view along the street to his door, two
/// conversations inside, then the game timeline's last stop.
class CopiedeversManoir2222223223_1189 : public ScanGlassesView {
 public:
  static const ScanGlassesRow kRow;

  explicit CopiedeversManoir2222223223_1189(rt::Clip& clip);
  SoundCue piedsBitume100a;
  ClickCue clic125;
  SoundCue porte125;
  SoundCue sceneMarie125;

 protected:
  void extend(int frame) override;
};

/// The scene with Nicolas on his path: two conversations, the last of them a fist fight, and
/// his car driving off; then the game timeline plays on.
class CopiedeversManoir222222323_1151 : public ScanGlassesView {
 public:
  static const ScanGlassesRow kRow;

  explicit CopiedeversManoir222222323_1151(rt::Clip& clip);
  SoundCue sceneAction100;
  SoundCue piedsGraviers112;
  SoundCue demarre101;

 protected:
  void extend(int frame) override;
};

void addScanGlassesViews(rt::Library& library, rt::BehaviourRegistry& behaviours);

}  // namespace game
