/*
 * Builds clips of two frames, closed on 1 and open on 2, that stop on both and change only by a
 * tap. One table row supplies the symbol's drawings and controls as well as the behaviour's
 * handlers and optional opening sound, so the names placed and the names registered agree. Each
 * frame's script registers the controls that lead to the other frame.
 */
#include "game/scenery/reveal_toggle.h"

#include <string>

#include "game/scenery/placeholders.h"
#include "game/scenery/popup_and_fanfares.h"

namespace game {

namespace {
// Built once on first use and never changed after, so the references that behaviours and factories
// keep to its rows stay valid.
const std::vector<RevealToggleRow>& rows() {
  static const std::vector<RevealToggleRow> kRows = {
      {"Symbole283_276", "a window", {"fenfun1", "fenfun1s", true}, {{"fenfun2", "fenfun2s"}}, {}},
      {"CopiedeSymbole178_210",
       "the cat",
       {"fenfun1", "fenfun1s"},
       {{"fenfun2", "fenfun2s"}},
       ToggleSound{"cat100a", "/tarnelle/audio/mini/chat1.mp3", 1}},
      {"CopiedeSymbole27_651", "the butterfly", {"fenfun1", "fenfun1s"}, {}, {}, "papillon1"},
      {"chOiseal6_366", "the bird", {"btOisal1", "Oisal1", true}, {{"btOisal2", "Oisal2", true}}, {}},
      {"Symbole247_891",
       "the old paper",
       {"playplayxx", "playplayxxx"},
       {{"kitkitxx", "kitkitxxx"}, {"kitkitxx2", "kitkitxx22"}},
       {}},
      {"CopiedeManoirPanneauCamera_973", "the camera panel", {"fenfun1", "fenfun1s"}, {{"fenfun2", "fenfun2s"}}, {}},
      {"Copiedepoubelle1_898", "the bin", {"funpoubelle1", "funpoubelle1w"}, {{"funpoubelle2", "funpoubelle2w"}}, {}},
      {"funfenw2_827",
       "the funeral home's window",
       {"fenfun1", "fenfun1s"},
       {{"fenfun2", "fenfun2s"}},
       ToggleSound{"toctoc10", "/tarnelle/audio/mini/toctoc.mp3", 2}},
  };
  return kRows;
}

// The control stands on a single frame, so an opening control is gone once the clip is open and a
// closing one once it is shut.
rt::Placement control(const ToggleControl& c, int frame, double x, double y, std::string label) {
  std::string name(c.name);
  return c.button ? rt::button(name, frame, frame, x, y, std::move(label), 90, 30)
                  : clipButton(name, frame, frame, x, y, std::move(label), 90, 30);
}

rt::SymbolDef toggleSymbol(const RevealToggleRow& row) {
  rt::SymbolDef def = rt::clipSymbol(std::string(row.symbol), 2);
  def.caption = std::string(row.what);
  def.children.push_back(drawn(std::string(row.what) + ", closed", 1, 1, 0, 0, 100, 70));
  def.children.push_back(drawn(std::string(row.what) + ", open", 2, 2, 0, 0, 100, 70));
  def.children.push_back(control(row.open, 1, 5, 75, "Open"));
  // Closing controls stand side by side, each 90 wide with a gap of 5: the old paper's two are at
  // x 5 and x 100.
  double x = 5;
  for (const ToggleControl& c : row.closes) {
    def.children.push_back(control(c, 2, x, 75, "Close"));
    x += 95;
  }
  // The extra clip spans both frames, so it stays in place while the toggle opens and closes; its
  // name comes from the row.
  if (!row.extra.empty()) def.children.push_back(drawn("a butterfly", 1, 2, 60, 5, 30, 20, std::string(row.extra)));
  return def;
}
}  // namespace

std::span<const RevealToggleRow> revealToggleRows() { return rows(); }

RevealToggle::RevealToggle(rt::Clip& clip, const RevealToggleRow& row) : Behaviour(clip), row_(row) {
  // Only rows with an opening sound get a cue; for the others the member stays empty and frame 2
  // skips the sound steps.
  if (row.onOpen) sound_.emplace(clip, std::string(row.onOpen->cue));
  clip.addFrameScript(1, [this] {
    this->clip().stop();
    registerControl(row_.open, 2);
  });
  clip.addFrameScript(2, [this] {
    // Every opening creates the cue anew and plays it at once; closing never stops it.
    if (sound_) {
      sound_->create(row_.onOpen->path);
      sound_->play(row_.onOpen->loops);
    }
    for (const ToggleControl& c : row_.closes) registerControl(c, 1);
    this->clip().stop();
  });
}

// The jump enters the target frame, whose script then registers the way back: from 1 to 2 by the
// opening control, from 2 to 1 by whichever closing control is tapped.
void RevealToggle::registerControl(const ToggleControl& control, int target) {
  game::registerTap(clip(), control.name, control.handler, [this, target](rt::Clip&) { clip().gotoAndStop(target); });
}

void addRevealToggles(rt::Library& library, rt::BehaviourRegistry& behaviours) {
  // The factory captures the row by reference, which holds because it refers to the static table
  // and not to a copy.
  for (const RevealToggleRow& row : rows()) {
    library.add(toggleSymbol(row));
    behaviours.add(std::string(row.symbol), [&row](rt::Clip& c) { return std::make_unique<RevealToggle>(c, row); });
  }
}

}  // namespace game
