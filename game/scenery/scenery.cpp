// Background picture clips and reveal toggles.
#include "game/flow/chapters_and_notebook.h"
#include "game/flow/game_timeline.h"
#include "game/game.h"
#include "game/scenery/background_picture.h"
#include "game/scenery/reveal_toggle.h"
#include "game/scenery/timeline_backdrops.h"

namespace game {

namespace {
// Each row one instance; a place seen over several frames in a row keeps one instance, so
// moving between those frames fetches nothing new. Twin places of crime show the same picture.
constexpr Backdrop kBackdrops[] = {
    // hunter: the walk to aunt Jackie's door, then inside her house.
    {"hunter", 1, 3, "Symbole91_32"},            // villagevue.jpg
    {"hunter", 4, 5, "Symbole56_39"},            // chemingraviers1.jpg
    {"hunter", 6, 6, "CopiedeSymbole12_55"},     // chemingraviers2.jpg
    {"hunter", 7, 7, "ch7MaisonCaroline_63"},    // MaisonJackie.jpg
    {"hunter", 22, 25, "Symbole18_74"},          // portejackie.jpg
    {"hunter", 26, 133, "Symbole200_80"},        // chezjackie.jpg
    // boulangerie
    {"boulangerie", 1, 1, "Symbole200_80"},      // the house
    {"boulangerie", 2, 2, "CopiedeSymbole12_55"},
    {"boulangerie", 3, 3, "Symbole56_39"},
    {"boulangerie", 4, 4, "Symbole18_74"},
    {"boulangerie", 5, 5, "Copiedemusi6_159"},   // devantChambreFred.jpg
    {"boulangerie", 6, 6, "ch7Chambrefond_161"}, // chambreFred.jpg
    {"boulangerie", 7, 7, "Symbole78_193"},      // cheminvillage2.jpg
    {"boulangerie", 8, 12, "Symbole77_200"},     // village1.jpg
    {"boulangerie", 13, 14, "Symbole170_375"},   // boulangerie1.jpg
    {"boulangerie", 15, 17, "Symbole145_370"},   // cheminvillage1.jpg
    {"boulangerie", 18, 18, "CopiedeSymbole6_253"},  // cheminarbres.jpg: the wood
    {"boulangerie", 19, 20, "Symbole145_370"},
    {"boulangerie", 21, 21, "Symbole56_39"},
    {"boulangerie", 22, 22, "CopiedeSymbole12_55"},
    {"boulangerie", 23, 23, "ch7MaisonCaroline_63"},
    {"boulangerie", 24, 24, "Symbole18_74"},
    {"boulangerie", 25, 90, "Symbole200_80"},    // the passage inside, and the first hand-off
    {"boulangerie", 91, 91, "t_294"},            // telephonejackie.jpg
    {"boulangerie", 92, 93, "Symbole97_299"},    // cuisinejackie.jpg
    // crime
    {"crime", 1, 1, "Symbole200_80"},
    {"crime", 2, 2, "CopiedeSymbole12_55"},
    {"crime", 3, 3, "Symbole56_39"},
    {"crime", 4, 4, "Symbole18_74"},
    {"crime", 5, 5, "Copiedemusi6_159"},
    {"crime", 6, 6, "ch7Chambrefond_161"},
    {"crime", 7, 7, "Symbole78_193"},
    {"crime", 8, 12, "Symbole77_200"},
    {"crime", 13, 13, "Symbole86_380"},          // cheminpierres.jpg: the path to the plank
    {"crime", 14, 14, "Symbole87_385"},          // troischemins.jpg: the plank's crossing
    {"crime", 15, 15, "Symbole26_614"},          // petitpont2.jpg: the bridge
    {"crime", 16, 19, "Symbole12_418"},          // berge1.jpg
    {"crime", 20, 20, "Symbole240_444"},         // lauraberge.jpg: the body
    {"crime", 21, 21, "Symbole12_418"},
    {"crime", 22, 22, "Symbole14_568"},          // fondpecheurs.jpg
    {"crime", 23, 25, "Symbole12_418"},
    {"crime", 26, 27, "Symbole26_614"},
    {"crime", 28, 30, "Symbole21_599"},          // cheminhelico.jpg
    {"crime", 31, 33, "Symbole22_606"},          // chemintunnel.jpg
    {"crime", 34, 34, "Symbole21_599"},
    {"crime", 35, 35, "Symbole26_614"},
    {"crime", 36, 37, "Symbole35_641"},          // carrefourvillage.jpg
    {"crime", 38, 38, "ruevillage1_759"},
    {"crime", 39, 39, "Symbole37_670"},          // bar.jpg
    {"crime", 40, 42, "ruevillage1_759"},
    {"crime", 43, 47, "Symbole77_200"},
    {"crime", 48, 48, "Symbole78_193"},
    {"crime", 49, 49, "Symbole56_39"},
    {"crime", 50, 50, "CopiedeSymbole12_55"},
    {"crime", 51, 51, "Symbole200_80"},
    {"crime", 52, 52, "CopiedeSymbole161_806"},  // devantChambreFred.jpg, the second set's copy
    {"crime", 53, 53, "ch7Chambrefond_161"},
    {"crime", 54, 54, "Symbole18_74"},
    {"crime", 55, 55, "Symbole86_380"},
    {"crime", 56, 56, "Symbole87_385"},
    {"crime", 57, 57, "Symbole26_614"},
    {"crime", 58, 58, "Symbole76_754"},          // foret1.jpg
    {"crime", 59, 59, "Symbole75_748"},          // grillecimetiere.jpg
    {"crime", 60, 60, "Symbole111_815"},         // versfunerarium.jpg
    {"crime", 61, 61, "Symbole112_821"},         // portefunerarium.jpg
    {"crime", 62, 63, "Symbole113_826"},         // murfunerarium.jpg, under the chapter card too
    // chercherTom: the way to the manor, then back through the night.
    {"chercherTom", 1, 1, "Symbole114_861"},     // foret2.jpg: the signs
    {"chercherTom", 2, 3, "Symbole115_881"},     // portailmanoir1.jpg
    {"chercherTom", 4, 4, "Symbole116_886"},     // portailmanoir2.jpg: gate and walls
    {"chercherTom", 5, 5, "Symbole124_961"},     // manoir1.jpg
    {"chercherTom", 6, 6, "Symbole125_967"},     // portemanoira.jpg: the main door
    {"chercherTom", 7, 8, "Symbole132_1099"},    // portailmanoira.jpg
    {"chercherTom", 9, 9, "Symbole114_861"},
    {"chercherTom", 10, 10, "Symbole76_754"},
    {"chercherTom", 11, 11, "Symbole87_385"},
    {"chercherTom", 12, 12, "Symbole86_380"},
    {"chercherTom", 13, 14, "Symbole139_1125"},  // maisonjackienuit.jpg
    {"chercherTom", 15, 16, "Symbole77_200"},
    {"chercherTom", 17, 18, "Symbole145_370"},
    {"chercherTom", 19, 19, "Symbole147_1152"},  // cheminnico.jpg
    {"chercherTom", 20, 22, "Symbole150_1196"},  // facadedenis.jpg
    {"chercherTom", 23, 24, "Symbole78_193"},
    {"chercherTom", 25, 27, "CopiedeSymbole6_253"},
    {"chercherTom", 28, 29, "ruevillage1_759"},
    {"chercherTom", 30, 30, "Symbole147_1152"},
    {"chercherTom", 31, 31, "Symbole26_614"},
    {"chercherTom", 40, 40, "Symbole126_978"},   // salonmanoir1.jpg: the final conversation
};

// Pictures inside the clips of other families. The conversation hosts, the crime scene, the
// manor, the funeral home, the paths and the bedroom hold theirs too, and get rows when they
// are built.
constexpr HostBackdrop kHostBackdrops[] = {
    {"Symbole247_16", "villagepays1", "Symbole50_9"},  // intro1.jpg under the intro film
};
}  // namespace

std::span<const Backdrop> timelineBackdrops() { return kBackdrops; }

std::string backdropInstanceName(std::size_t index) { return "pays" + std::to_string(101 + index); }

void placeTimelineBackdrops(rt::SymbolDef& def) {
  // Placements are drawn in their order and this runs after the scenes' own placements:
  // the pictures go to the front so that every button and child is drawn over them.
  std::vector<rt::Placement> pictures;
  for (std::size_t i = 0; i < std::size(kBackdrops); ++i) {
    const Backdrop& b = kBackdrops[i];
    pictures.push_back(onScene(rt::instance(backdropInstanceName(i), std::string(b.picture), b.first, b.last), b.scene));
  }
  def.children.insert(def.children.begin(), pictures.begin(), pictures.end());
}

std::span<const HostBackdrop> hostBackdrops() { return kHostBackdrops; }

void placeHostBackdrops(rt::Library& library) {
  for (const HostBackdrop& b : kHostBackdrops) {
    const rt::SymbolDef* host = library.find(b.host);
    if (!host) continue;
    rt::SymbolDef def = *host;
    // At the front, for the same reason as on the game timeline: drawn beneath the rest.
    def.children.insert(def.children.begin(), rt::instance(std::string(b.instance), std::string(b.picture), b.first,
                                                           b.last ? b.last : def.totalFrames()));
    library.add(std::move(def));
  }
}

void addScenery(rt::Library& library, rt::BehaviourRegistry& behaviours) {
  addBackgroundPictures(library, behaviours);
  addRevealToggles(library, behaviours);
  // Runs after the hooks of the families whose clips hold pictures.
  placeHostBackdrops(library);
}

void placeTimelineScenery(rt::SymbolDef& def) {
  placeTimelineBackdrops(def);
  placeChapterCards(def);
  placeNotebooks(def);
}

}  // namespace game
