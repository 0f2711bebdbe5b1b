// chercherTom: the night at the manor.
#include <utility>

#include "game/flow/chapters_and_notebook.h"
#include "game/flow/game_timeline.h"
#include "game/flow/location_frame.h"

namespace game {

namespace {
constexpr std::string_view kScene = "chercherTom";
constexpr std::string_view Night = "sceneNuit100";
constexpr std::string_view River = "sceneRiviere100";
constexpr std::string_view Gravel = "piedsGraviers100";
constexpr std::string_view Asphalt = "piedsBitume100";
constexpr std::string_view Grass = "piedsHerbe100";
constexpr std::string_view Bridge = "piedsPont100";

// Every place but the bridge starts the night loop over.
LocationFrame night(int frame, std::string_view place, std::string_view footstep, std::vector<Exit> exits,
                    bool click = true) {
  return {.frame = frame, .place = place, .leadIn = {{Night}}, .loop = {Night}, .footstep = footstep,
          .click = click, .exits = std::move(exits)};
}

// A place also seen through the scan glasses: the view stands beneath its caption and exits.
LocationFrame viewed(LocationFrame f, std::string_view view) {
  f.beneath = {{view}};
  return f;
}

// A hand-off frame and the child it waits for, that moves the game timeline on from it; or a
// place and what stands on it.
LocationFrame holding(LocationFrame f, Placed child) {
  f.children = {child};
  return f;
}

const LocationFrame kFrames[] = {
    holding(night(1, "the signs", Gravel, {}, false), {"versManoirPanneaux1_862"}),
    night(2, "the way to the manor", {}, {{"btversManoir1yyy", 3}}),
    night(3, "the way to the manor", Asphalt, {{"btversManoir2", 4}, {"btversManoir3", 2}}),
    // The gate hub; the candle wall inside it plays us on to 5.
    holding(night(4, "the gate and walls", Asphalt, {}), {"versManoirPortail1_885"}),
    night(5, "the grounds", Grass, {{"btversManoir2", 6}}),
    holding(night(6, "the main door", Grass, {}), {"ManoirPortePrincipale_966"}),
    // The leaves by the manor, to be moved aside, as on the crime scene.
    holding(night(7, "the grounds", Grass, {{"btretourManoir1", 8}}), {"eManoirch2SCfeuilles1_921", 60, 80}),
    viewed(night(8, "the grounds", Grass, {{"btretourManoir4", 9}}), "CopiedeversManoir22222233222232222_1272"),
    // A sheet of the manor, found on the way back.
    holding(night(9, "the grounds", Asphalt, {{"btretourManoir5d", 10}}), {"Copiedefunepostit1_888", 150, 100}),
    // The forest's view silences the night loop this frame has just started.
    viewed(night(10, "the grounds", Gravel, {{"bteeretourManoir4g", 11}, {"btretourManoira1", 9}}),
           "CopiedeversManoir22222233_1249"),
    viewed(night(11, "the grounds", Gravel, {{"btretourManoir15", 12}, {"btretourManoira2", 10}}),
           "CopiedeversManoir22222232222_1235"),
    viewed(night(12, "the grounds", Gravel,
                 {{"btretourManoir16g", 13}, {"btretourManoira3", 11}, {"btretourManoira102", 31},
                  {"btretourManoira40", 25}}),
           "NextManRiviere_1274"),
    viewed(night(13, "the grounds", Gravel, {{"btretourManoir16", 14}, {"btretourManoira4", 12}}),
           "CopiedeversManoir222222_1136"),
    night(14, "the grounds", Gravel, {{"btretourManoir17", 15}, {"btretourManoira5", 13}, {"btretourManoira45", 27}}),
    viewed(night(15, "the grounds", Gravel, {{"btretourManoir18", 16}, {"btretourManoira6", 14}}),
           "CopiedeversManoir2222222_1140"),
    night(16, "the grounds", Gravel, {{"btretourManoir19", 17}, {"btretourManoira7", 15}}),
    night(17, "the grounds", Gravel, {{"btretourManoir20", 18}, {"btretourManoira8", 16}}),
    night(18, "the grounds", Gravel, {{"btretourManoir21", 19}, {"btretourManoira9", 17}}),
    // Nicolas on his path, then the walk to Denis's house, which ends the night.
    holding(night(19, "the grounds", Gravel, {}), {"CopiedeversManoir222222323_1151"}),
    holding(night(20, "the grounds", Asphalt, {}), {"CopiedeversManoir2222223223_1189"}),
    night(21, "the grounds", Asphalt, {{"btretourManoir20", 20}, {"btretourManoir21", 22}}),
    night(22, "the grounds", Asphalt, {{"btretourManoir22", 21}}),
    night(23, "the grounds", Gravel, {{"btretourManoira31", 20}, {"btretourManoira30", 24}}),
    night(24, "the grounds", Gravel, {{"btretourManoira32", 23}}),
    night(25, "the grounds", Gravel, {{"btretourManoira41", 12}, {"btretourManoira42", 26}}),
    night(26, "the grounds", Gravel, {{"btretourManoira44", 25}, {"btretourManoira50", 28}}),
    night(27, "the grounds", Gravel, {{"btretourManoira46", 14}}),
    night(28, "the grounds", Asphalt, {{"btretourManoira54", 26}, {"btretourManoira53", 29}}),
    night(29, "the grounds", Asphalt, {{"btretourManoira55", 28}}),
    night(30, "the grounds", {}, {}, false),
    // The river plays once here, not looped: when its file ends the bridge is silent.
    {.frame = 31, .place = "the bridge over the river", .leadIn = {{Night}, {River, 1}}, .loop = {River, 1},
     .footstep = Bridge,
     .exits = {{.button = "btretourManoir101", .target = 12, .play = {Night}, .stopChannel = River}}},
    // The story's last stop: the walk to the house sends the game timeline here, stopped and in
    // silence, and no script of ours runs. The last conversation never hands back.
    {.frame = 40, .place = "the manor's salon", .children = {{"CopiedeDialogueEmmaAuManoir3_1079"}},
     .script = false},
};

constexpr Span kBackdrops[] = {
    {1, 1, {"Symbole114_861"}},     // foret2.jpg: the signs
    {2, 3, {"Symbole115_881"}},     // portailmanoir1.jpg
    {4, 4, {"Symbole116_886"}},     // portailmanoir2.jpg: gate and walls
    {5, 5, {"Symbole124_961"}},     // manoir1.jpg
    {6, 6, {"Symbole125_967"}},     // portemanoira.jpg: the main door
    {7, 8, {"Symbole132_1099"}},    // portailmanoira.jpg
    {9, 9, {"Symbole114_861"}},
    {10, 10, {"Symbole76_754"}},    // foret1.jpg
    {11, 11, {"Symbole87_385"}},    // troischemins.jpg
    {12, 12, {"Symbole86_380"}},    // cheminpierres.jpg
    {13, 14, {"Symbole139_1125"}},  // maisonjackienuit.jpg
    {15, 16, {"Symbole77_200"}},    // village1.jpg
    {17, 18, {"Symbole145_370"}},   // cheminvillage1.jpg
    {19, 19, {"Symbole147_1152"}},  // cheminnico.jpg
    {20, 22, {"Symbole150_1196"}},  // facadedenis.jpg
    {23, 24, {"Symbole78_193"}},    // cheminvillage2.jpg
    {25, 27, {"CopiedeSymbole6_253"}},  // cheminarbres.jpg
    {28, 29, {"ruevillage1_759"}},  // ruevillage1.jpg
    {30, 30, {"Symbole147_1152"}},
    {31, 31, {"Symbole26_614"}},    // petitpont2.jpg
    {40, 40, {"Symbole126_978"}},   // salonmanoir1.jpg: the final conversation
};
}  // namespace

LocationScene chercherTomLocations() {
  return {.scene = kScene, .click = "clic100", .frames = kFrames, .backdrops = kBackdrops, .firstBackdrop = 231,
          .notebook = kTabbedNotebook};
}

void GameTimeline::setupChercherTom() {
  addLocationScripts(*this, chercherTomLocations());
  // On in silence, however 37 was entered.
  clip().addFrameScript(kScene, 37, [this] {
    StopAllSounds(clip());
    clip().play();
  });
}

void placeChercherTom(rt::SymbolDef& def) { placeLocations(def, chercherTomLocations()); }

}  // namespace game
