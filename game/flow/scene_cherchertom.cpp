// chercherTom: the night at the manor.
#include <utility>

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

const LocationFrame kFrames[] = {
    night(1, "signs", Gravel, {}, false),
    night(2, "way to the manor", {}, {{"btversManoir1yyy", 3}}),
    night(3, "way to the manor", Asphalt, {{"btversManoir2", 4}, {"btversManoir3", 2}}),
    night(4, "gate and walls", Asphalt, {}),
    night(5, "grounds", Grass, {{"btversManoir2", 6}}),
    night(6, "main door", Grass, {}),
    night(7, "grounds", Grass, {{"btretourManoir1", 8}}),
    night(8, "grounds", Grass, {{"btretourManoir4", 9}}),
    night(9, "grounds", Asphalt, {{"btretourManoir5d", 10}}),
    night(10, "grounds", Gravel, {{"bteeretourManoir4g", 11}, {"btretourManoira1", 9}}),
    night(11, "grounds", Gravel, {{"btretourManoir15", 12}, {"btretourManoira2", 10}}),
    night(12, "grounds", Gravel,
          {{"btretourManoir16g", 13}, {"btretourManoira3", 11}, {"btretourManoira102", 31}, {"btretourManoira40", 25}}),
    night(13, "grounds", Gravel, {{"btretourManoir16", 14}, {"btretourManoira4", 12}}),
    night(14, "grounds", Gravel, {{"btretourManoir17", 15}, {"btretourManoira5", 13}, {"btretourManoira45", 27}}),
    night(15, "grounds", Gravel, {{"btretourManoir18", 16}, {"btretourManoira6", 14}}),
    night(16, "grounds", Gravel, {{"btretourManoir19", 17}, {"btretourManoira7", 15}}),
    night(17, "grounds", Gravel, {{"btretourManoir20", 18}, {"btretourManoira8", 16}}),
    night(18, "grounds", Gravel, {{"btretourManoir21", 19}, {"btretourManoira9", 17}}),
    night(19, "grounds", Gravel, {}),
    night(20, "grounds", Asphalt, {}),
    night(21, "grounds", Asphalt, {{"btretourManoir20", 20}, {"btretourManoir21", 22}}),
    night(22, "grounds", Asphalt, {{"btretourManoir22", 21}}),
    night(23, "grounds", Gravel, {{"btretourManoira31", 20}, {"btretourManoira30", 24}}),
    night(24, "grounds", Gravel, {{"btretourManoira32", 23}}),
    night(25, "grounds", Gravel, {{"btretourManoira41", 12}, {"btretourManoira42", 26}}),
    night(26, "grounds", Gravel, {{"btretourManoira44", 25}, {"btretourManoira50", 28}}),
    night(27, "grounds", Gravel, {{"btretourManoira46", 14}}),
    night(28, "grounds", Asphalt, {{"btretourManoira54", 26}, {"btretourManoira53", 29}}),
    night(29, "grounds", Asphalt, {{"btretourManoira55", 28}}),
    night(30, "grounds", {}, {}, false),
    // The river plays once here, not looped: when its file ends the bridge is silent.
    {.frame = 31, .place = "bridge over the river", .leadIn = {{Night}, {River, 1}}, .loop = {River, 1},
     .footstep = Bridge,
     .exits = {{.button = "btretourManoir101", .target = 12, .play = {Night}, .stopChannel = River}}},
};
}  // namespace

LocationScene chercherTomLocations() { return {kScene, "clic100", kFrames}; }

void GameTimeline::setupChercherTom() {
  addLocationScripts(*this, chercherTomLocations());
  clip().addFrameScript(kScene, 37, [this] { StopAllSounds(clip()); });  // and plays on
}

void placeChercherTom(rt::SymbolDef& def) { placeLocations(def, chercherTomLocations()); }

}  // namespace game
