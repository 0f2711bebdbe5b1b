#pragma once
// The one saved position: the record "saveMonJeu" with "numImage" (the frame) and "numSeq"
// (the scene). The title and the options panel each open it into a field of their own and
// reach the same stored data.
#include <functional>
#include <optional>
#include <string_view>

#include "game/shared/timeline_position.h"
#include "runtime/content.h"
#include "runtime/clip.h"
#include "runtime/services.h"

namespace game {

inline constexpr std::string_view kSaveRecordName = "saveMonJeu";
inline constexpr std::string_view kSavedFrameField = "numImage";
inline constexpr std::string_view kSavedSceneField = "numSeq";

/// A position is loadable when it names a frame of a scene of the game timeline on which the
/// player can save: the title, or a frame that shows the options panel. Anything else in the
/// record (edited by hand, damaged) counts as nothing saved.
bool isSavablePosition(const rt::SymbolDef& timeline, const TimelinePosition& position);

/// `saveLocale`.
class SaveRecord {
 public:
  /// Opens the record by its name on the stage's store.
  void open(rt::Clip& anyClip);
  bool opened() const { return stage_ != nullptr; }

  /// Writes the game timeline's current position into both fields and writes the record out
  /// at once. True only once it is written; traces `save <scene> <frame>` then.
  bool save();
  /// The saved position, if a loadable one is stored.
  std::optional<TimelinePosition> saved() const;
  /// Loads: with a saved position, runs `beforeJump`, then sends the game timeline there and
  /// stops it; without one does nothing. Traces `load <scene> <frame>` or `load none`.
  /// True when it jumped (or found itself already there).
  bool load(const std::function<void()>& beforeJump = {});

 private:
  rt::Stage* stage_ = nullptr;
};

}  // namespace game
