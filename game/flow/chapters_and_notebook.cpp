// The chapter cards with their continue overlays, the notebook and its page flippers.
#include "game/flow/chapters_and_notebook.h"

#include <string>

#include "game/flow/game_timeline.h"
#include "game/flow/scene_layout.h"
#include "game/game.h"
#include "game/scenery/placeholders.h"
#include "runtime/stage.h"

namespace game {

// --- chapter cards

namespace {
// The card after the village, and the two forms of the card before the manor.
constexpr ChapterCardRow kCards[] = {
    {"chapitre1_322", "sceneChapitre", "eclair", kLoopForever, 343, 351, CardEnd::None, "Chapter 2"},
    // Its overlay stands inside it, to the left of its copy's: the two stand together before the
    // manor.
    {"_1chapitre2_835", "sceneChapitre1", "eclair2", kLoopForever, 374, 380, CardEnd::TimelinePlaysOn, "Chapter 3",
     "_1Copiedechapitre9aze_853", -140},
    {"Copiede1chapitre2_1280", "sceneChapitre100", "eclair100", 999, 370, 380, CardEnd::TimelineToChercherTom,
     "Chapter 3", "Chap3Tachedesang_1290"},
};

// The continue button over each card.
constexpr ContinueOverlayRow kOverlays[] = {
    {"chapitre9_328", "clic2b", OverlayEnd::TimelinePlaysOn},
    {"_1Copiedechapitre9aze_853", "clic29", OverlayEnd::TimelinePlaysOn},
    {"Chap3Tachedesang_1290", "clic131", OverlayEnd::ParentPlaysOn},
};

rt::SymbolDef cardSymbol(const ChapterCardRow& row) {
  int frames = row.end == CardEnd::None ? row.stopFrame : kCardHandBackFrame;
  rt::SymbolDef def = rt::clipSymbol(std::string(row.symbol), frames);
  def.children.push_back(drawn(std::string(row.caption), 1, frames, 0, 0, rt::Stage::kWidth, rt::Stage::kHeight));
  if (!row.overlay.empty())
    def.children.push_back(rt::instance("", std::string(row.overlay), row.stopFrame, row.stopFrame, row.overlayX));
  return def;
}

rt::SymbolDef overlaySymbol(const ContinueOverlayRow& row) {
  rt::SymbolDef def = rt::clipSymbol(std::string(row.symbol), kOverlayWaitFrame);
  // The button appears only once the overlay's animation has run.
  def.children.push_back(rt::button("chapitre2Play", kOverlayWaitFrame, kOverlayWaitFrame, 215, 340, "Continue", 120, 36));
  return def;
}
}  // namespace

std::span<const ChapterCardRow> chapterCardRows() { return kCards; }
std::span<const ContinueOverlayRow> continueOverlayRows() { return kOverlays; }

ChapterCard::ChapterCard(rt::Clip& clip, const ChapterCardRow& row)
    : Behaviour(clip), music(clip, std::string(row.music)), thunder(clip, std::string(row.thunder)), row_(row) {
  clip.addFrameScript(1, [this] { StopAllSounds(this->clip()); });
  clip.addFrameScript(2, [this] {
    music.create(kChapterMusicPath);
    music.play(row_.musicLoops);
  });
  clip.addFrameScript(row.thunderFrame, [this] {
    thunder.create(kThunderPath);
    thunder.play();
  });
  clip.addFrameScript(row.stopFrame, [this] { this->clip().stop(); });
  // Runs only when something plays the card on from its stop.
  if (row.end != CardEnd::None) clip.addFrameScript(kCardHandBackFrame, [this] { handBack(); });
}

void ChapterCard::handBack() {
  rt::Clip& timeline = clip().root();
  if (row_.end == CardEnd::TimelineToChercherTom) {
    music.stop();
    StopAllSounds(clip());
    timeline.gotoAndStop(1, "chercherTom");
  } else {
    StopAllSounds(clip());
    timeline.play();
  }
}

ContinueOverlay::ContinueOverlay(rt::Clip& clip, const ContinueOverlayRow& row)
    : Behaviour(clip), click(clip, std::string(row.click)), row_(row) {
  clip.addFrameScript(kOverlayWaitFrame, [this] {
    this->clip().stop();
    click.create();
    registerTap(this->clip(), "chapitre2Play", "chap2Play", [this](rt::Clip&) { chap2Play(); });
  });
}

void ContinueOverlay::chap2Play() {
  // The stop ends the chapter music; the click starts after it and is heard.
  StopAllSounds(clip());
  click.play();
  if (row_.end == OverlayEnd::ParentPlaysOn) {
    if (rt::Clip* parent = clip().parent()) parent->play();
  } else {
    clip().root().play();
  }
}

// --- the notebook

namespace {
constexpr NotebookRow kNotebooks[] = {
    {"Copiedecalepin13222_864", true, "Copiedecallepin322_866"},  // the notebook with tabs, from the crime on
    {"Copiedecalepin1_100", false, "Copiedepersonnages4_115"},    // the village's notebook
};

constexpr PageFlipperRow kFlippers[] = {
    {"personnages_358", 4, 1, false},          // the people, on the third tab
    {"Copiedepersonnages_868", 11, 1, false},  // the people, on the first tab
    {"CopiedeSymbole224_867", 3, 1, false},    // the notes, on the second tab
    {"Symbole224_357", 2, 2, false},           // the clues, on the fourth tab
    {"Copiedepersonnages4_115", 2, 1, true},   // the people, in the village's notebook
};

// What each tab of the tabs clip shows: a page flipper.
constexpr std::string_view kTabPages[Copiedecallepin322_866::kPages] = {
    "Copiedepersonnages_868", "CopiedeSymbole224_867", "personnages_358", "Symbole224_357"};

OpenClosePopup::Hooks notebookHooks(const NotebookRow& row, std::optional<SoundCue>& agenda1a, rt::Clip& clip) {
  if (!row.pageSound) return {{}, [&clip] { StopAllSounds(clip); }, {}, [&clip] { StopAllSounds(clip); }};
  return {{},
          [&agenda1a] {
            agenda1a->create(kPageTurnPath);
            agenda1a->play();
          },
          {},
          [&agenda1a] { agenda1a->play(); }};  // the cue that the opening created
}

rt::SymbolDef notebookSymbol(const NotebookRow& row) {
  // Kept clear of the place's caption (top left), the options panel (top right) and the row
  // of exits (bottom).
  const int k = kNotebookOpenFrame;
  rt::SymbolDef def = rt::clipSymbol(std::string(row.symbol), kNotebookFrames);
  def.children.push_back(rt::button("calepin", 1, 1, 385, 8, "Notebook", 72, 28));
  def.children.push_back(drawn("the notebook", 2, k - 1, 300, 40, 150, 100));
  def.children.push_back(drawn("the open notebook", k, k, 55, 45, 400, 300));
  def.children.push_back(rt::instance("", std::string(row.inside), k, k, 65, 82));
  def.children.push_back(clipButton("fermeture", k, k, 400, 50, "Close", 50, 26));
  def.children.push_back(drawn("the notebook", k + 1, kNotebookFrames, 300, 40, 150, 100));
  return def;
}

rt::SymbolDef tabsSymbol() {
  const int pages = Copiedecallepin322_866::kPages;
  rt::SymbolDef def = rt::clipSymbol(std::string(Copiedecallepin322_866::kSymbol), pages);
  for (int p = 1; p <= pages; ++p) {
    def.children.push_back(drawn("tab " + std::to_string(p), p, p, 0, 30, 380, 220));
    def.children.push_back(rt::instance("", std::string(kTabPages[p - 1]), p, p, 0, 34));
  }
  // One instance of each tab over all the pages: registered once on page 1.
  for (int t = 1; t <= pages; ++t) {
    std::string name = "callepin" + std::to_string(t);
    def.children.push_back(rt::button(name, 1, pages, (t - 1) * 95, 0, "Tab " + std::to_string(t), 90, 26));
  }
  return def;
}

rt::SymbolDef flipperSymbol(const PageFlipperRow& row) {
  rt::SymbolDef def = rt::clipSymbol(std::string(row.symbol), row.pages);
  for (int p = 1; p <= row.pages; ++p)
    def.children.push_back(drawn("page " + std::to_string(p) + " of " + std::to_string(row.pages), p, p, 5, 5, 370, 170));
  def.children.push_back(rt::button("btpreviewcallepin", 1, row.pages, 5, 185, "Previous", 70, 26));
  def.children.push_back(rt::button("btnextcallepin", 1, row.pages, 305, 185, "Next", 70, 26));
  return def;
}
}  // namespace

std::span<const NotebookRow> notebookRows() { return kNotebooks; }
std::span<const PageFlipperRow> pageFlipperRows() { return kFlippers; }

Notebook::Notebook(rt::Clip& clip, const NotebookRow& row)
    : Behaviour(clip),
      row_(row),
      agenda1a_(row.pageSound ? std::optional<SoundCue>(std::in_place, clip, "agenda1a") : std::nullopt),
      popup_(clip, {kNotebookOpenFrame, {{"calepin", "calepin_CLICK"}}, {{"fermeture", "fermeture_CLICK"}}},
             notebookHooks(row, agenda1a_, clip)) {}

Copiedecallepin322_866::Copiedecallepin322_866(rt::Clip& clip) : Behaviour(clip), agendaclic10(clip, "agendaclic10") {
  clip.addFrameScript(1, [this] {
    this->clip().stop();
    // Back on page 1 the click cue is made anew; the tabs keep their handlers.
    agendaclic10.create();
    for (int t = 1; t <= kPages; ++t) {
      std::string name = "callepin" + std::to_string(t);
      registerTap(this->clip(), name, name + "_CLICK", [this, t](rt::Clip&) {
        agendaclic10.play();  // the tap clicks, before the page changes
        this->clip().gotoAndStop(t);
      });
    }
  });
  for (int p = 2; p <= kPages; ++p) clip.addFrameScript(p, [this] { this->clip().stop(); });
}

NotebookPageFlipper::NotebookPageFlipper(rt::Clip& clip, const PageFlipperRow& row)
    : Behaviour(clip), agenda1a(clip, "agenda1a"), row_(row) {
  for (int p = 1; p <= row.pages; ++p)
    clip.addFrameScript(p, [this, p] {
      if (p == 1) agenda1a.create(kPageTurnPath);
      if (row_.pagesSound) agenda1a.play();
      if (p == 1)
        registerTap(this->clip(), "btnextcallepin", "btnextcallepin_CLICK", [this](rt::Clip&) { turn(true); });
      if (p == row_.previousOnPage)
        registerTap(this->clip(), "btpreviewcallepin", "btpreviewcallepin_CLICK", [this](rt::Clip&) { turn(false); });
      this->clip().stop();
    });
}

void NotebookPageFlipper::turn(bool next) {
  // At either end the page stays; where the taps turn pages, the sound plays all the same.
  if (!row_.pagesSound) agenda1a.play();
  if (next)
    clip().nextFrame();
  else
    clip().prevFrame();
}

// --- where they stand

void placeNotebooks(rt::SymbolDef& def, std::string_view scene, std::string_view symbol, std::vector<int> frames) {
  placeOverRuns(def, scene, std::move(frames), {symbol});
}

void addChaptersAndNotebook(rt::Library& library, rt::BehaviourRegistry& behaviours) {
  for (const ChapterCardRow& row : kCards) {
    library.add(cardSymbol(row));
    behaviours.add(std::string(row.symbol), [&row](rt::Clip& c) { return std::make_unique<ChapterCard>(c, row); });
  }
  for (const ContinueOverlayRow& row : kOverlays) {
    library.add(overlaySymbol(row));
    behaviours.add(std::string(row.symbol), [&row](rt::Clip& c) { return std::make_unique<ContinueOverlay>(c, row); });
  }
  for (const NotebookRow& row : kNotebooks) {
    library.add(notebookSymbol(row));
    behaviours.add(std::string(row.symbol), [&row](rt::Clip& c) { return std::make_unique<Notebook>(c, row); });
  }
  library.add(tabsSymbol());
  behaviours.add<Copiedecallepin322_866>(std::string(Copiedecallepin322_866::kSymbol));
  for (const PageFlipperRow& row : kFlippers) {
    library.add(flipperSymbol(row));
    behaviours.add(std::string(row.symbol),
                   [&row](rt::Clip& c) { return std::make_unique<NotebookPageFlipper>(c, row); });
  }
}

}  // namespace game
