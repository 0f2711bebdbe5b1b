#pragma once
// Chapter cards with their continue overlays; the notebook, its tabs and its page flippers.
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "game/scenery/popup_and_fanfares.h"
#include "game/shared/sound_cue.h"
#include "runtime/clip.h"
#include "runtime/content.h"

namespace game {

// --- chapter cards

/// What a card does on the frame after its stop, when something plays it on.
enum class CardEnd { None, TimelinePlaysOn, TimelineToChercherTom };

/// Frame of the cards' own hand-back.
inline constexpr int kCardHandBackFrame = 381;

struct ChapterCardRow {
  std::string_view symbol;
  std::string_view music;    ///< the chapter music's cue, created on frame 2
  std::string_view thunder;  ///< the thunderclap's cue
  int musicLoops;
  int thunderFrame;
  int stopFrame;
  CardEnd end;
  std::string_view caption;  ///< what the card says
  std::string_view overlay = {};  ///< an overlay placed inside the card on its stop frame
  double overlayX = 0;            ///< where it stands inside the card
};

inline constexpr std::string_view kChapterMusicPath = "/tarnelle/audio/sceneChapitre.mp3";
inline constexpr std::string_view kThunderPath = "/tarnelle/audio/mini/eclair.mp3";

std::span<const ChapterCardRow> chapterCardRows();

class ChapterCard : public rt::Behaviour {
 public:
  ChapterCard(rt::Clip& clip, const ChapterCardRow& row);
  const ChapterCardRow& row() const { return row_; }
  SoundCue music;
  SoundCue thunder;

 private:
  void handBack();
  const ChapterCardRow& row_;
};

// --- continue overlays

enum class OverlayEnd { TimelinePlaysOn, ParentPlaysOn };

/// The overlay's continue button is shown and live from this frame on.
inline constexpr int kOverlayWaitFrame = 180;

struct ContinueOverlayRow {
  std::string_view symbol;
  std::string_view click;  ///< its click cue
  OverlayEnd end;
};

std::span<const ContinueOverlayRow> continueOverlayRows();

class ContinueOverlay : public rt::Behaviour {
 public:
  ContinueOverlay(rt::Clip& clip, const ContinueOverlayRow& row);
  const ContinueOverlayRow& row() const { return row_; }
  ClickCue click;

 private:
  void chap2Play();
  const ContinueOverlayRow& row_;
};

// --- the notebook

inline constexpr std::string_view kPageTurnPath = "/tarnelle/audio/mini/calepinfeuille.mp3";

/// The open/close notebook: open on frame 15.
struct NotebookRow {
  std::string_view symbol;
  bool pageSound;           ///< frames 2 and 16 turn a page; else they stop all sounds
  std::string_view inside;  ///< what the open notebook shows (a clip symbol)
};
inline constexpr int kNotebookOpenFrame = 15;
inline constexpr int kNotebookFrames = 28;

std::span<const NotebookRow> notebookRows();

class Notebook : public rt::Behaviour {
 public:
  Notebook(rt::Clip& clip, const NotebookRow& row);
  const NotebookRow& row() const { return row_; }
  /// The page-turn cue `agenda1a`, in the member that has one.
  SoundCue* pageTurn() { return agenda1a_ ? &*agenda1a_ : nullptr; }

 private:
  const NotebookRow& row_;
  std::optional<SoundCue> agenda1a_;
  OpenClosePopup popup_;
};

/// The notebook's four tabs, each showing one page.
class Copiedecallepin322_866 : public rt::Behaviour {
 public:
  static constexpr std::string_view kSymbol = "Copiedecallepin322_866";
  static constexpr int kPages = 4;
  explicit Copiedecallepin322_866(rt::Clip& clip);
  ClickCue agendaclic10;
};

struct PageFlipperRow {
  std::string_view symbol;
  int pages;
  int previousOnPage;  ///< the page that registers `btpreviewcallepin` (1 or 2)
  bool pagesSound;     ///< the pages play the page sound on arrival, not the taps
};

std::span<const PageFlipperRow> pageFlipperRows();

class NotebookPageFlipper : public rt::Behaviour {
 public:
  NotebookPageFlipper(rt::Clip& clip, const PageFlipperRow& row);
  const PageFlipperRow& row() const { return row_; }
  SoundCue agenda1a;

 private:
  void turn(bool next);
  const PageFlipperRow& row_;
};

// --- where they stand on the game timeline

/// A notebook over each run of consecutive frames in `frames` of a scene.
void placeNotebooks(rt::SymbolDef& def, std::string_view scene, std::string_view symbol, std::vector<int> frames);

/// The notebooks: the first goes with the village, the second, with the tabs, from the crime on.
inline constexpr std::string_view kVillageNotebook = "Copiedecalepin1_100";
inline constexpr std::string_view kTabbedNotebook = "Copiedecalepin13222_864";

}  // namespace game
