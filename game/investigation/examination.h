#pragma once
// The examination of the body: its menu of clue views, and the clue clips that wait in them
// (magnifiers, hair strands and toes that answer a tap, leaves to drag, two magnifiers that
// follow the pointer, a slider that measures).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/flow/scene_layout.h"
#include "game/shared/sound_cue.h"
#include "runtime/clip.h"
#include "runtime/content.h"
#include "runtime/stage.h"

namespace game {

/// The examination menu `ch2SceneCrimeCadreFred3_501`.
inline constexpr std::string_view kExaminationSymbol = "ch2SceneCrimeCadreFred3_501";

// --- the menu

/// A menu item: its control, registered on the menu's frame, and the view it shows. A view's
/// done frame is the frame after it; only the hand-back of a clue clip reaches it.
struct MenuItem {
  std::string_view control;
  int view;
  std::string_view label;  ///< what the control says
  std::string_view done;   ///< what the done frame says
};

/// What stands on a view: clue clips, at the menu's coordinates.
struct ViewClue {
  int view;
  Placed what;
};

std::span<const MenuItem> menuItems();

class ch2SceneCrimeCadreFred3_501 : public rt::Behaviour {
 public:
  static constexpr std::string_view kSymbol = kExaminationSymbol;
  static constexpr int kMenuFrame = 26;
  static constexpr int kFrames = 71;
  static constexpr std::string_view kLeave = "ch2CSbtmenux";
  explicit ch2SceneCrimeCadreFred3_501(rt::Clip& clip);
  ClickCue clic33;
};

// --- clues that answer a tap

/// Frame 1 stops and waits for a tap on the button; the tap goes to frame 2 and stops there
/// or plays from it; the end frame stops, hands back, or both.
struct TappedClueRow {
  std::string_view symbol;
  std::string_view button;
  bool playsFrom2;    ///< else the tap goes to frame 2 and stops
  int endFrame;
  bool stopsAtEnd;
  bool handsBack;     ///< the end frame plays the parent on
  std::string_view label;     ///< what the button says
  std::string_view caption;   ///< what the clip is
  std::string_view closeUp;   ///< what it shows once tapped
  double w, h;                ///< the button's size
};

class TappedClue : public rt::Behaviour {
 public:
  TappedClue(rt::Clip& clip, const TappedClueRow& row);

 private:
  const TappedClueRow& row_;
};

// --- leaves

/// A heap of leaves, each dragged anywhere on a press and dropped on its release. The names
/// run `ch2CSfeuille1` to `ch2CSfeuille12`, then, in the second set, with an `a`.
struct LeavesRow {
  std::string_view symbol;
  int sets;  ///< one or two sets of twelve
  std::string_view caption;
};
inline constexpr int kLeavesPerSet = 12;

/// The leaf names of a row, in the order their handlers are registered.
std::vector<std::string> leafNames(const LeavesRow& row);

class Leaves : public rt::Behaviour {
 public:
  Leaves(rt::Clip& clip, const LeavesRow& row);

 private:
  const LeavesRow& row_;
};

// --- the pointer follower

/// Two magnifiers, `SCloupe1` and `SCloupe2`, moved on every tick so that `SCloupe2` takes the
/// pointer's stage position as its own.
class ch2CSFesses1_555 : public rt::Behaviour {
 public:
  static constexpr std::string_view kSymbol = "ch2CSFesses1_555";
  static constexpr int kFrames = 12;
  explicit ch2CSFesses1_555(rt::Clip& clip);

  std::int32_t latence = 0;
  double distance_x = 0;
  double distance_y = 0;

 private:
  void follow();
};

// --- the slider

/// A vertical slider: the handle is dragged along the bar, `stat` shows how far; a tap on the
/// slider sends the menu to the done frame of its view.
class Copiedesch2SCclipmainActive_549 : public rt::Behaviour {
 public:
  static constexpr std::string_view kSymbol = "Copiedesch2SCclipmainActive_549";
  /// What `sliderVertical` is an instance of.
  static constexpr std::string_view kSliderSymbol = "VerticalSlider";
  static constexpr int kDoneFrame = 51;
  explicit Copiedesch2SCclipmainActive_549(rt::Clip& clip);

  /// The handle's drag bounds in `sliderVertical`: x stays 0, y runs from 1 minus the bar's
  /// height up to 0.
  rt::DragBounds bounds() const;

 private:
  void verticalHandlePress();
  void verticalBarPress();
  void verticalHandleDrag();
  void verticalHandleRelease();
  void updateVNumber();
  void versCorps1aaaaaa();

  rt::Clip* slider_ = nullptr;
  rt::Clip* handle_ = nullptr;
  rt::Clip* bar_ = nullptr;
  rt::Clip* stat_ = nullptr;
};

/// Adds the menu and every clue clip; `addCrimeScene` calls it.
void addExamination(rt::Library& library, rt::BehaviourRegistry& behaviours);

}  // namespace game
