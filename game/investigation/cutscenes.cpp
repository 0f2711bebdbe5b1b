// The helicopter over the road, the crow, the river that silences everything, and the lab's
// analysis montage.
#include "game/investigation/cutscenes.h"

#include <string>
#include <vector>

#include "game/scenery/placeholders.h"
#include "game/shared/hand_back.h"

namespace game {

namespace {
// Built on first use and never changed afterwards, so references and pointers to its rows stay
// valid. Cutscene and the factories in addCutscenes rely on that.
const std::vector<CutsceneRow>& rows() {
  static const std::vector<CutsceneRow> kRows = {
      {.symbol = "ch2cheminHelico_598",
       .what = "a helicopter over the road",
       .endFrame = 525,
       .end = CutsceneEnd::ParentPlaysOn,
       .picture = "Symbole21_599",  // cheminhelico.jpg
       .pictureName = "pays130",
       .artX = 150,
       .artY = 150},
      {.symbol = "ch2corbeau1_363",
       .what = "a crow",
       .sound = CutsceneSound{"ailesOiseau", "/tarnelle/audio/mini/ailesOiseau.mp3"},
       .endFrame = 27},
      {.symbol = "Copiedech2Riviere223_1275", .what = "the river", .silencesFirst = true, .endFrame = 2},
      {.symbol = "ManoirEnsembleAnalyses_1053",
       .what = "the analyses, one after another",
       .sound = CutsceneSound{"tictac101", "/tarnelle/audio/mini/tictac.mp3", 999999},
       .endFrame = 801,
       .end = CutsceneEnd::SilenceThenParentPlaysOn},
  };
  return kRows;
}

// The symbol is exactly endFrame frames long, so the constructor's closing script falls on the
// last frame: 27 for the crow, 2 for the river.
rt::SymbolDef cutsceneSymbol(const CutsceneRow& row) {
  rt::SymbolDef d = rt::clipSymbol(std::string(row.symbol), row.endFrame);
  d.caption = std::string(row.what);
  if (!row.picture.empty())
    d.children.push_back(rt::instance(std::string(row.pictureName), std::string(row.picture), 1, row.endFrame));
  d.children.push_back(drawn(std::string(row.what), 1, row.endFrame, row.artX, row.artY, 200, 60));
  return d;
}
}  // namespace

std::span<const CutsceneRow> cutsceneRows() { return rows(); }

// Exact match on the symbol; null when no row has it.
const CutsceneRow* cutsceneRow(std::string_view symbol) {
  for (const CutsceneRow& r : rows())
    if (r.symbol == symbol) return &r;
  return nullptr;
}

Cutscene::Cutscene(rt::Clip& clip, const CutsceneRow& row) : Behaviour(clip), row_(row) {
  if (row.sound) sound_.emplace(clip, std::string(row.sound->cue));
  // A row with neither silence nor sound, such as the helicopter, gets no script on frame 1.
  if (row.silencesFirst || sound_)
    clip.addFrameScript(1, [this] {
      // Silence has to come before the row's own sound, or it would cut that sound off as well.
      if (row_.silencesFirst) StopAllSounds(this->clip());
      if (sound_) {
        sound_->create(row_.sound->path);
        sound_->play(row_.sound->loops);
      }
    });
  // No stop on a hand-back frame: the parent's move takes the clip away.
  clip.addFrameScript(row.endFrame, [this] {
    rt::Clip& c = this->clip();
    switch (row_.end) {
      case CutsceneEnd::Holds:
        c.stop();
        break;
      case CutsceneEnd::SilenceThenParentPlaysOn:
        // Silences before handing back, so that nothing the parent starts as it plays on is cut.
        // This also ends the tictac, which was asked for 999999 loops.
        StopAllSounds(c);
        [[fallthrough]];
      case CutsceneEnd::ParentPlaysOn:
        HandBack::parentPlaysOn().give(c);
        break;
    }
  });
}

void addCutscenes(rt::Library& library, rt::BehaviourRegistry& behaviours) {
  for (const CutsceneRow& row : rows()) {
    library.add(cutsceneSymbol(row));
    // The factory keeps a reference to the row and runs later, whenever a clip needs its code. The
    // loop variable must therefore stay a reference into rows(); a copy would be gone by then.
    behaviours.add(std::string(row.symbol), [&row](rt::Clip& c) { return std::make_unique<Cutscene>(c, row); });
  }
}

}  // namespace game
