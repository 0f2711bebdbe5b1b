// The funeral home's wall and post-its.
#include "game/investigation/funeral_home.h"

#include <string>

#include "game/flow/chapters_and_notebook.h"
#include "game/scenery/placeholders.h"
#include "game/shared/tap.h"
#include "game/shared/hand_back.h"

namespace game {

namespace {
// Where the wall's controls stand: one at a time, right of the door's props and clear of the
// options panel above.
constexpr double kWallControlX = 380, kWallControlY = 180;

rt::SymbolDef wallSymbol() {
  using W = murFune_825;
  rt::SymbolDef d = rt::clipSymbol(std::string(W::kSymbol), W::kFrames);
  d.caption = "the funeral home's wall";
  d.children = {rt::instance("pays171", "Symbole113_826", 1, W::kFrames)};  // murfunerarium.jpg
  drawnInTurn(d, 230, 128, 200, 40,
              {{"a closed shutter", 1, W::kShutter},
               {"the shutter opens", W::kShutter + 1, W::kBin},
               {"the bin is moved aside", W::kBin + 1, W::kButton},
               {"the side door opens", W::kButton + 1, W::kFrames}});
  d.children.push_back(
      clipButton("fenfun3", W::kShutter, W::kShutter, kWallControlX, kWallControlY, "Open the shutter", 140, 32));
  d.children.push_back(
      clipButton("poubelle3", W::kBin, W::kBin, kWallControlX, kWallControlY, "Move the bin", 140, 32));
  d.children.push_back(
      rt::button("poubelle4", W::kButton, W::kButton, kWallControlX, kWallControlY, "Press the button", 140, 32));
  // The bin toggle, which no code of the wall touches.
  d.children.push_back(rt::instance("poubelle1", "Copiedepoubelle1_898", 1, W::kFrames, 380, 230));
  return d;
}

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

std::vector<OpenClosePopup::Control> controls(const std::vector<PostItControl>& cs) {
  std::vector<OpenClosePopup::Control> out;
  for (const PostItControl& c : cs) out.push_back({std::string(c.instance), std::string(c.instance) + "_CLICK"});
  return out;
}

rt::SymbolDef postItSymbol(const PostItRow& row) {
  const int k = kPostItOpenFrame, n = kPostItFrames;
  rt::SymbolDef d = rt::clipSymbol(std::string(row.symbol), n);
  d.caption = std::string(row.what);
  double y = 0;
  for (const PostItControl& c : row.opens) {
    d.children.push_back(clipButton(std::string(c.instance), 1, 1, 0, y, std::string(c.label), 190, 30));
    y += 36;
  }
  d.children.push_back(drawn("coming closer", 2, k - 1, 0, 0, 200, 120));
  d.children.push_back(drawn(std::string(row.what) + ", close up", k, k, 0, 0, 260, 180));
  double x = 0;
  for (const PostItControl& c : row.closes) {
    d.children.push_back(clipButton(std::string(c.instance), k, k, x, 190, std::string(c.label), 150, 30));
    x += 160;
  }
  d.children.push_back(drawn("going back", k + 1, n, 0, 0, 200, 120));
  return d;
}
}  // namespace

std::span<const PostItRow> postItRows() { return rows(); }

murFune_825::murFune_825(rt::Clip& clip)
    : Behaviour(clip), volet(clip, "volet"), poubelle10(clip, "poubelle10"), clic26(clip, "clic26") {
  rt::Clip& c = this->clip();
  // Each control is armed only on its own stop, so the order is the wall's.
  c.addFrameScript(kShutter, [&c] {
    c.stop();
    registerPlayOn(c, "fenfun3", "fenfun3_CLICK");
  });
  c.addFrameScript(kShutter + 1, [this] {
    volet.create("/tarnelle/audio/mini/volet.mp3");
    volet.play(2);
  });
  c.addFrameScript(kBin, [&c] {
    c.stop();
    registerPlayOn(c, "poubelle3", "poubelle3_CLICK");
  });
  c.addFrameScript(kBin + 1, [this] {
    poubelle10.create("/tarnelle/audio/mini/poubelle.mp3");
    poubelle10.play();
  });
  c.addFrameScript(kButton, [&c] {
    c.stop();
    registerPlayOn(c, "poubelle4", "poubelle4_CLICK");
  });
  // The click of the last control, on the frame it leads to.
  c.addFrameScript(kButton + 1, [this] {
    clic26.create();
    clic26.play();
  });
  c.addFrameScript(kHandBack, [&c] {
    StopAllSounds(c);
    HandBack::timelinePlaysOn().give(c);
  });
}

PostItZoom::PostItZoom(rt::Clip& clip, const PostItRow& row)
    : Behaviour(clip),
      pageTurn(clip, std::string(row.cue)),
      row_(row),
      popup_(clip, {kPostItOpenFrame, controls(row.opens), controls(row.closes)},
             {{},
              [this] {
                pageTurn.create(kPageTurnPath);
                pageTurn.play();
              },
              {},
              [this] { pageTurn.play(); }}) {}  // the cue of the opening: no new fetch

void addFuneralHome(rt::Library& library, rt::BehaviourRegistry& behaviours) {
  library.add(wallSymbol());
  behaviours.add<murFune_825>(std::string(murFune_825::kSymbol));
  for (const PostItRow& row : rows()) {
    library.add(postItSymbol(row));
    behaviours.add(std::string(row.symbol), [&row](rt::Clip& c) { return std::make_unique<PostItZoom>(c, row); });
  }
}

}  // namespace game
