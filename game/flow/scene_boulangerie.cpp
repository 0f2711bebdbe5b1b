// boulangerie: the village and the bakery.
#include "game/flow/game_timeline.h"
#include "game/flow/location_frame.h"

namespace game {

namespace {
constexpr std::string_view kScene = "boulangerie";
constexpr std::string_view Birds = "XsceneOiseaux5";
constexpr std::string_view Sensual = "XsceneSensuel5";
constexpr std::string_view Jazz = "XsceneJazz5";
constexpr std::string_view Gravel = "piedsGraviersxx";
constexpr std::string_view Asphalt = "piedsBitumexx";
constexpr std::string_view Door = "Xporte35";
constexpr std::string_view SecondDoor = "XXporte25";

const LocationFrame kFrames[] = {
    {.frame = 1, .place = "house", .leadIn = {{Birds}}, .loop = {Birds},
     .exits = {{"versporte", 4}, {"verschambre", 5}, {"versportail", 2}}},
    {.frame = 2, .place = "gate", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"versmaison8", 1}, {"verschemin9", 3}}},
    // The path leads back to the house, not to the gate: the gate is reached from the house.
    {.frame = 3, .place = "path", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"versportail3", 1}, {"versvillagee", 7}}},
    {.frame = 4, .place = "door", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"versmaison2", 1}}},
    {.frame = 5, .place = "outside the bedroom", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{.button = "verschambreinterieur", .target = 6, .stopChannel = Birds}, {"versmaison4", 1}}},
    {.frame = 6, .place = "bedroom", .leadIn = {{Birds}}, .loop = {Birds}},
    {.frame = 7, .place = "village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"btversvillag2", 8}, {"btverschem1z", 3}}},
    {.frame = 8, .place = "village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"btversvillag3", 9}, {"btversvillag4", 7}}},
    {.frame = 9, .place = "village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"btversvillag5", 10}, {"btversbois", 8}}},
    {.frame = 10, .place = "village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Asphalt,
     .exits = {{"btversvillag6", 11}, {"btversvillag7", 9}}},
    {.frame = 11, .place = "village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Asphalt,
     .exits = {{"btversvillag8", 12}, {"btversvillag9", 10}}},
    {.frame = 12, .place = "village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Asphalt,
     .exits = {{"btversboulangerie", 13}, {"btversvillag10", 11}}},
    // The bakery: the birds go, the door and the jazz come in.
    {.frame = 13, .place = "bakery", .leadIn = {{Birds}}, .silence = Silence::LeadInChannelThenAll,
     .loop = {Jazz}, .footstep = Asphalt, .beforeLoop = {Door, 1}},
    // Out of the bakery: the same door over the birds, nothing else.
    {.frame = 14, .place = "outside the bakery", .leadIn = {{Birds}}, .loop = {Birds}, .click = false,
     .exits = {{"btversvillag11", 15}}, .afterLoop = {Door, 1}},
    {.frame = 15, .place = "village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Asphalt,
     .exits = {{"bvesvillag9", 16}}},
    {.frame = 16, .place = "village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Asphalt,
     .exits = {{"bvervillag6", 15}, {"bvervillag7", 17}}},
    {.frame = 17, .place = "village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"bversvilla5", 16}, {"bverbois", 18}}},
    {.frame = 18, .place = "wood", .leadIn = {{Birds}}, .loop = {Sensual}, .footstep = Gravel},
    {.frame = 19, .place = "village", .leadIn = {{Sensual}}, .loop = {Birds}, .click = false,
     .exits = {{"betversvillaz4z", 20}}},
    {.frame = 20, .place = "village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"betversvilag2", 19}, {"betversch1zz", 21}}},
    {.frame = 21, .place = "second path", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"veersprtail3", 22}, {"veersvil", 20}}},
    {.frame = 22, .place = "second gate", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"veersmaiso9", 23}, {"veerschemi9", 21}}},
    {.frame = 23, .place = "second house", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"veerspor", 24}, {"veerspor2", 22}}},
    {.frame = 24, .place = "second door", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"veerscentrale1", 23}, {.button = "peorte1ba", .target = 25, .playOn = true}}},
    // The passage starts over the birds and plays by itself.
    {.frame = 25, .place = "passage", .leadIn = {{Birds}}, .loop = {Birds}, .click = false, .playsOn = true},
};
}  // namespace

LocationScene boulangerieLocations() { return {kScene, "clicxx", kFrames}; }

void GameTimeline::setupBoulangerie() {
  addLocationScripts(*this, boulangerieLocations());
  clip().addFrameScript(kScene, 35, [this] { bank[SecondDoor].play(); });
  clip().addFrameScript(kScene, 69, [this] {
    StopAllSounds(clip());
    bank[Jazz].play(kLoopForever);  // goes on under the four hand-off frames
  });
  for (int f : {90, 91, 92, 93}) clip().addFrameScript(kScene, f, [this] { clip().stop(); });
  // Leaves the scene without a sound of its own: frame 1 of crime silences everything.
  clip().addFrameScript(kScene, 97, [this] { clip().gotoAndStop(1, "crime"); });
}

void placeBoulangerie(rt::SymbolDef& def) {
  placeLocations(def, boulangerieLocations());
  rt::Placement passage;  // frame 25 has its own caption
  passage.kind = rt::Kind::Shape;
  passage.label = "passage";
  passage.first = 26;
  passage.last = 89;
  passage.x = 10;
  passage.y = 10;
  passage.w = 230;
  passage.h = 26;
  def.children.push_back(onScene(passage, kScene));
}

}  // namespace game
