// The funeral home's wall and post-its.
#include "game/investigation/funeral_home.h"

#include <string>

#include "game/flow/chapters_and_notebook.h"
#include "game/scenery/placeholders.h"

namespace game {

namespace {
// The rows are built on the first call and then stay put for the whole run. The factories in
// addFuneralHome() and each PostItZoom hold references into this vector, so it must stay const:
// growing it could move the rows and leave those references dangling.
const std::vector<PostItRow>& rows() {
  static const std::vector<PostItRow> kRows = {
      {"funepostit1_822",
       "a post-it on the door",
       "feueill10",
       {{"postitzoom", "Read the post-it"}, {"loupepostit", "Look through the magnifier"}},
       {{"postitzoom2", "Put the post-it back"}}},
      {"Copiedefunepostit1_888",
       "a sheet of the manor",
       "feuille101",
       {{"postitzoom", "Read the sheet"}, {"loupefeuillemanoir", "Look through the magnifier"}},
       {{"postitzoom2w", "Put the sheet back"}, {"finfin", "Done"}}},
  };
  return kRows;
}

// The handler's name is derived from the instance, so "postitzoom" is registered as
// "postitzoom_CLICK".
std::vector<OpenClosePopup::Control> controls(const std::vector<PostItControl>& cs) {
  std::vector<OpenClosePopup::Control> out;
  for (const PostItControl& c : cs) out.push_back({std::string(c.instance), std::string(c.instance) + "_CLICK"});
  return out;
}

// Frame 1 holds the opening controls, 2 to 14 the approach, 15 the close-up with its closing
// controls, and 16 to 28 the way back. The open frame is the same constant that PostItZoom passes
// to its popup, so the closing controls stand where the popup expects them.
rt::SymbolDef postItSymbol(const PostItRow& row) {
  const int k = kPostItOpenFrame, n = kPostItFrames;
  rt::SymbolDef d = rt::clipSymbol(std::string(row.symbol), n);
  d.caption = std::string(row.what);
  double y = 0;
  // Opening controls are stacked downwards, 30 high with a gap of 6, so a second one starts at y
  // 36.
  for (const PostItControl& c : row.opens) {
    d.children.push_back(clipButton(std::string(c.instance), 1, 1, 0, y, std::string(c.label), 190, 30));
    y += 36;
  }
  d.children.push_back(drawn("coming closer", 2, k - 1, 0, 0, 200, 120));
  d.children.push_back(drawn(std::string(row.what) + ", close up", k, k, 0, 0, 260, 180));
  double x = 0;
  // Closing controls stand side by side 10 below the close-up, which ends at y 180; a second one
  // starts at x 160.
  for (const PostItControl& c : row.closes) {
    d.children.push_back(clipButton(std::string(c.instance), k, k, x, 190, std::string(c.label), 150, 30));
    x += 160;
  }
  d.children.push_back(drawn("going back", k + 1, n, 0, 0, 200, 120));
  return d;
}

// Where the wall's controls stand: one at a time, right of the door's props and clear of the
// options panel above.
Look wallControl(std::string label, bool button = false) {
  return {.x = 380, .y = 180, .label = std::move(label), .w = 140, .h = 32, .button = button};
}
}  // namespace

// The timeline runs from one stop to the next: 2, 15 and 36 each wait for their control, and the
// frame after each stop starts the sound of what was done. Frame 80 silences everything and lets
// the game's timeline play on. A new stop needs its own control row, or the wall would wait there
// for good.
const ClipTable& murFune_825::table() {
  using W = murFune_825;
  // Built on the first call and shared by every murFune_825 clip, so nothing that belongs to a
  // single clip may be kept in it.
  static const ClipTable t{
      .symbol = "murFune_825",
      .caption = "the funeral home's wall",
      .frames = W::kFrames,
      .cues = {{"volet", "/tarnelle/audio/mini/volet.mp3"}, {"poubelle10", "/tarnelle/audio/mini/poubelle.mp3"},
               {"clic26"}},
      .rows = {{.frame = W::kShutter, .stops = true,
                .controls = {{"fenfun3", kPlayOn, wallControl("Open the shutter"), {}, "fenfun3_CLICK"}}},
               {.frame = W::kShutter + 1, .steps = {create("volet"), play("volet", 2)}},
               {.frame = W::kBin, .stops = true,
                .controls = {{"poubelle3", kPlayOn, wallControl("Move the bin"), {}, "poubelle3_CLICK"}}},
               {.frame = W::kBin + 1, .steps = {create("poubelle10"), play("poubelle10")}},
               {.frame = W::kButton, .stops = true,
                .controls = {{"poubelle4", kPlayOn, wallControl("Press the button", true), {}, "poubelle4_CLICK"}}},
               // The click of the last control, on the frame it leads to.
               {.frame = W::kButton + 1, .steps = {create("clic26"), play("clic26")}},
               {.frame = W::kHandBack, .steps = {stopAll()}, .move = kTimelinePlaysOn}},
      .pictures = {{"pays171", "Symbole113_826", 1, W::kFrames}},  // murfunerarium.jpg
      // What the wall shows from one stop to the next, where the wall's picture leaves room.
      .art = artInTurn(230, 128, 200, 40,
                       {{"a closed shutter", 1, W::kShutter},
                        {"the shutter opens", W::kShutter + 1, W::kBin},
                        {"the bin is moved aside", W::kBin + 1, W::kButton},
                        {"the side door opens", W::kButton + 1, W::kFrames}}),
      // The bin toggle, which no code of the wall touches.
      .inside = {{"Copiedepoubelle1_898", 1, W::kFrames, 380, 230, "poubelle1"}},
  };
  return t;
}

// The span points into the static vector, so it stays valid after the call.
std::span<const PostItRow> postItRows() { return rows(); }

// pageTurn is declared before popup_ and so is constructed first; the popup's callbacks reach it
// through this. Of the four callbacks only the second and the last do anything: opening creates
// the cue and plays it, closing plays it again.
PostItZoom::PostItZoom(rt::Clip& clip, const PostItRow& row)
    : Behaviour(clip),
      pageTurn(clip, std::string(row.cue)),
      row_(row),
      popup_(clip, {kPostItOpenFrame, controls(row.opens), controls(row.closes)},
             {{},
              [this] {
                // The create has to come before both plays, and closing can rely on it because a
                // post-it is closed only from its open frame.
                pageTurn.create(kPageTurnPath);
                pageTurn.play();
              },
              {},
              [this] { pageTurn.play(); }}) {}  // the cue of the opening: no new fetch

// Each post-it row gives one symbol and one factory under the same name. The lambda captures the
// row itself by reference, not the loop's variable, so it stays usable after the loop ends.
void addFuneralHome(rt::Library& library, rt::BehaviourRegistry& behaviours) {
  addScripted<murFune_825>(library, behaviours);
  for (const PostItRow& row : rows()) {
    library.add(postItSymbol(row));
    behaviours.add(std::string(row.symbol), [&row](rt::Clip& c) { return std::make_unique<PostItZoom>(c, row); });
  }
}

}  // namespace game
