// crime: the crime chapter by the river.
#include <utility>

#include "game/flow/game_timeline.h"
#include "game/flow/location_frame.h"

namespace game {

namespace {
constexpr std::string_view kScene = "crime";
constexpr std::string_view OwnBirds = "sceneOiseaux901xb";
constexpr std::string_view Birds = "sceneOiseaux10";
constexpr std::string_view River = "sceneRiviere10";
constexpr std::string_view Crime = "sceneCrime10";
constexpr std::string_view Marie = "sceneMarie";
constexpr std::string_view Sensual = "sensuel22";
constexpr std::string_view Helicopter = "helico10";
constexpr std::string_view Gravel = "piedsGraviers10";
constexpr std::string_view Asphalt = "piedsBitume10";
constexpr std::string_view Bridge = "piedsPont10";
constexpr CuePlay kSensual{Sensual, 999};

const LocationFrame kFrames[] = {
    // Its birds are its own, fetched anew on each entry.
    {.frame = 1, .place = "house", .leadIn = {{OwnBirds}}, .loop = {OwnBirds}, .footstep = Gravel,
     .exits = {{"versporteo", 4}, {"verschambreo", 5}, {"versportailo", 2}, {"verscheminPlanche1", 13}},
     .plank = Plank::Hide, .createsLoop = "/tarnelle/audio/sceneOiseaux.mp3"},
    {.frame = 2, .place = "gate", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"versmaison8o", 1}, {"verschemin9o", 3}}},
    {.frame = 3, .place = "path", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"versportail3o", 2}, {"versvillageo", 7}}},
    {.frame = 4, .place = "door", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"versmaison2z", 1}}},
    {.frame = 5, .place = "outside the bedroom", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"verschambreinterieurz", 6}, {"versmaison4z", 1}}},
    // Only the click: the birds of frame 5 go on under the bedroom.
    {.frame = 6, .place = "bedroom", .silence = Silence::Nothing},
    {.frame = 7, .place = "village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"btversvillag2n", 8}, {"btverschem1zn", 3}}},
    {.frame = 8, .place = "village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"btversvillag3b", 9}, {"btversvillag4b", 7}}},
    {.frame = 9, .place = "village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"btversvillag5b", 10}, {"btversboisb", 8}}},
    {.frame = 10, .place = "village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Asphalt,
     .exits = {{"btversvillag6b", 11}, {"btversvillag7b", 9}}},
    {.frame = 11, .place = "village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Asphalt,
     .exits = {{"btversvillag8b", 12}, {"btversvillag9b", 10}}},
    {.frame = 12, .place = "village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Asphalt,
     .exits = {{"btversvillag10b", 11}}},
    {.frame = 13, .place = "path to the plank", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"btversMaison1", 1}, {"btversVersChemin2", 14}}, .plank = Plank::Hide},
    {.frame = 14, .place = "plank", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"verscheminPlanche2", 15}, {"versCheminapres1", 13}}, .plank = Plank::Show},
    // Back from the bridge the plank waits at its frame 3, where its puzzle starts.
    {.frame = 15, .place = "bridge", .leadIn = {{Birds}}, .loop = {River}, .footstep = Bridge,
     .exits = {{.button = "versRetourChemin1xx", .target = 14, .handler = "cheminPlanche3xxx",
                .stopChannel = River, .plankToFrame3 = true}},
     .plank = Plank::Hide},
    {.frame = 16, .place = "far bank", .leadIn = {{Birds}}, .loop = {River},
     .exits = {{"btavancePont1b", 17}}},
    {.frame = 17, .place = "bank", .leadIn = {{Birds}}, .loop = {River}, .footstep = Gravel,
     .exits = {{"btversDaniel1", 18}, {"btretourversBerge3", 26}}},
    {.frame = 18, .place = "Daniel", .leadIn = {{Birds}}, .loop = {River}, .footstep = Gravel},
    {.frame = 19, .place = "bank", .leadIn = {{Birds}}, .loop = {River}, .footstep = Gravel,
     .exits = {{"btversCorps1", 20}}},
    {.frame = 20, .place = "the body", .leadIn = {{Birds}}, .loop = {Crime}, .click = false},
    {.frame = 21, .place = "bank", .leadIn = {{Birds}}, .loop = {River}, .click = false,
     .exits = {{"btversVoiture1", 22}}},
    {.frame = 22, .place = "fishermen's car", .leadIn = {{River}}, .loop = {River}, .footstep = Gravel},
    {.frame = 23, .place = "bank", .leadIn = {{River}}, .loop = {River}, .footstep = Gravel,
     .exits = {{"btretourversDaniel2", 24}}},
    // 24 to 26 stop only their lead-in: the river loops they come from go on, stacked.
    {.frame = 24, .place = "Daniel again", .leadIn = {{River}}, .silence = Silence::LeadInChannel,
     .loop = {River}, .footstep = Gravel},
    {.frame = 25, .place = "bank", .leadIn = {{River}}, .silence = Silence::LeadInChannel, .loop = {River},
     .footstep = Gravel, .exits = {{"btretourversroute", 28}}},
    {.frame = 26, .place = "bridge", .leadIn = {{Birds}}, .silence = Silence::LeadInChannel, .loop = {River},
     .footstep = Bridge, .exits = {{"btavancePont7", 17}}},
    {.frame = 27, .place = "bridge", .leadIn = {{River}}, .loop = {River}, .footstep = Bridge,
     .exits = {{"btavancePont8", 25}}},
    {.frame = 28, .place = "road", .leadIn = {{River}}, .loop = {Birds}, .footstep = Gravel,
     .afterLoop = {Helicopter, 2}},
    {.frame = 29, .place = "road", .leadIn = {{River}}, .loop = {Birds}, .footstep = Gravel, .click = false,
     .exits = {{"btavanceRoute1", 30}, {"btversbackvil2", 34}}},
    {.frame = 30, .place = "road", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"btavanceRoute2", 31}, {"btversbackvil1a", 29}}},
    {.frame = 31, .place = "Marie", .leadIn = {{Birds}}, .loop = {Marie}, .footstep = Asphalt},
    {.frame = 32, .place = "road", .leadIn = {{Marie}}, .loop = {Birds}, .footstep = Asphalt, .click = false,
     .exits = {{"btavanceRoute4", 33}}},
    {.frame = 33, .place = "road", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Asphalt,
     .exits = {{"btversbackvil6", 32}, {"btversbackvil7", 36}}},
    {.frame = 34, .place = "path back", .leadIn = {{Birds}}, .loop = {River}, .footstep = Gravel,
     .exits = {{"btversbackvil3", 29}}},
    {.frame = 35, .place = "bridge", .leadIn = {{Birds}}, .loop = {River}, .footstep = Bridge,
     .exits = {{"btavancePont11d", 25}}},
    // 36 and 43 stop no sound: the loop of the frame before goes on.
    {.frame = 36, .place = "way into the village", .silence = Silence::Nothing, .footstep = Asphalt},
    {.frame = 37, .place = "village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Asphalt,
     .exits = {{.button = "btversbackvil8s", .target = 40, .stopAll = true}}},
    {.frame = 38, .place = "village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"btversbackvil9", 14}}},
    {.frame = 39, .place = "village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel},
    {.frame = 40, .place = "village", .leadIn = {{Birds}}, .loop = kSensual, .footstep = Asphalt},
    {.frame = 41, .place = "village", .leadIn = {kSensual}, .loop = {Birds}, .click = false,
     .exits = {{"versRetour1d", 42}}},
    {.frame = 42, .place = "village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Asphalt,
     .exits = {{"btversvillagee20", 43}}},
    {.frame = 43, .place = "village", .silence = Silence::Nothing, .footstep = Asphalt},
    {.frame = 44, .place = "village", .leadIn = {{Birds}}, .loop = {Birds}, .click = false,
     .exits = {{"zbtversvillag21", 45}}},
    {.frame = 45, .place = "village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Asphalt,
     .exits = {{"btversvillag22", 46}, {"baback3", 44}}},
    {.frame = 46, .place = "village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"btversvillag23", 47}, {"baback2z", 45}}},
    {.frame = 47, .place = "village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"btversvillag24", 48}, {"baback1", 46}}},
    // 48 to 57: the village by the path, the house and the way to the river once more.
    {.frame = 48, .place = "village by the path", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"btverschez1z", 49}, {"btverschez2z", 47}}},
    {.frame = 49, .place = "path", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"versportaila3", 50}, {"versvillagea", 48}}},
    {.frame = 50, .place = "gate", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"versmaison8z", 51}, {"verschemin9z", 49}}},
    {.frame = 51, .place = "house", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"zversporte", 54}, {"zverschambre", 52}, {"zversportail", 50}, {"zverscheminPlanche1a", 55}}},
    {.frame = 52, .place = "outside the bedroom", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"averschambreinterieur", 53}, {"aversmaison4", 51}}},
    {.frame = 53, .place = "bedroom", .leadIn = {{Birds}}, .loop = {Birds},
     .exits = {{"btversvillag24", 48}}},
    {.frame = 54, .place = "door", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"zversmaison2", 51}}},
    {.frame = 55, .place = "path to the plank", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"rbtversMaison1", 51}, {"rbtversVersChemin2z", 56}}},
    {.frame = 56, .place = "junction", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"fverscheminPlanche2f", 57}, {"fversCheminapres1", 55}, {"fverscimetierez", 59},
               {"fversforet1f", 58}}},
    {.frame = 57, .place = "bridge", .leadIn = {{Birds}}, .loop = {River}, .footstep = Bridge,
     .exits = {{.button = "reversRetourChemin1", .target = 56, .stopChannel = River}}},
    {.frame = 58, .place = "forest", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"eeversRetourChemin1", 56}}},
    {.frame = 59, .place = "cemetery", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"btversbackvil9e", 56}, {"versFuner1", 60}}},
    {.frame = 60, .place = "towards the funeral home", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Asphalt,
     .exits = {{"btversFun1", 61}}},
    {.frame = 61, .place = "funeral home", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Asphalt,
     .exits = {{"retourFun1", 60}, {"retourFun2", 62}}},
    {.frame = 62, .place = "funeral home", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Asphalt},
};
}  // namespace

LocationScene crimeLocations() { return {kScene, "clic1010", kFrames}; }

void GameTimeline::setupCrime() {
  addLocationScripts(*this, crimeLocations());
  clip().addFrameScript(kScene, 63, [this] { clip().stop(); });     // the chapter card's frame
  clip().addFrameScript(kScene, 65, [this] { StopAllSounds(clip()); });  // and on into chercherTom
}

void placeCrime(rt::SymbolDef& def) {
  placeLocations(def, crimeLocations());
  // One plank on 14 and 15, so the frame that 15's exit gives it is the one 14 shows.
  const std::pair<int, int> spans[] = {{1, 1}, {13, 13}, {14, 15}};
  for (auto [first, last] : spans)
    def.children.push_back(onScene(rt::instance("planche", std::string(kPlankSymbol), first, last, 215, 190), kScene));
}

}  // namespace game
