// boulangerie: the village and the bakery.
#include "game/flow/chapters_and_notebook.h"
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
    {.frame = 1, .place = "the house", .leadIn = {{Birds}}, .loop = {Birds},
     .exits = {{"versporte", 4}, {"verschambre", 5}, {"versportail", 2}}},
    {.frame = 2, .place = "the gate", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"versmaison8", 1}, {"verschemin9", 3}}},
    // The path leads back to the house, not to the gate: the gate is reached from the house.
    {.frame = 3, .place = "the path", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"versportail3", 1}, {"versvillagee", 7}}},
    {.frame = 4, .place = "the door", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"versmaison2", 1}},
     .children = {{"Symbole283_276", 300, 180}}},  // a window
    {.frame = 5, .place = "the bedroom door", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{.button = "verschambreinterieur", .target = 6, .stopChannel = Birds}, {"versmaison4", 1}}},
    {.frame = 6, .place = "the bedroom", .leadIn = {{Birds}}, .loop = {Birds},
     .children = {{"chambreZ2_157"}}},
    {.frame = 7, .place = "the village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"btversvillag2", 8}, {"btverschem1z", 3}},
     .children = {{"CopiedeSymbole178_210", 80, 200}}},  // the cat
    {.frame = 8, .place = "the village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"btversvillag3", 9}, {"btversvillag4", 7}}},
    {.frame = 9, .place = "the village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"btversvillag5", 10}, {"btversbois", 8}}},
    {.frame = 10, .place = "the village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Asphalt,
     .exits = {{"btversvillag6", 11}, {"btversvillag7", 9}}},
    {.frame = 11, .place = "the village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Asphalt,
     .exits = {{"btversvillag8", 12}, {"btversvillag9", 10}}},
    {.frame = 12, .place = "the village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Asphalt,
     .exits = {{"btversboulangerie", 13}, {"btversvillag10", 11}}},
    // The bakery: the birds go, the door and the jazz come in.
    {.frame = 13, .place = "the bakery", .leadIn = {{Birds}}, .silence = Silence::LeadInChannelThenAll,
     .loop = {Jazz}, .footstep = Asphalt, .beforeLoop = {Door, 1},
     // The counter with the baker, and the bread between Jackie and him.
     .children = {{"CopiedeSymbole83X_218"}, {"pain_233", 210, 110}, {"painBT_239", 240, 200}}},
    // Out of the bakery: the same door over the birds, nothing else.
    {.frame = 14, .place = "the bakery door", .leadIn = {{Birds}}, .loop = {Birds}, .click = false,
     .exits = {{"btversvillag11", 15}}, .afterLoop = {Door, 1}},
    {.frame = 15, .place = "the village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Asphalt,
     .exits = {{"bvesvillag9", 16}}},
    {.frame = 16, .place = "the village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Asphalt,
     .exits = {{"bvervillag6", 15}, {"bvervillag7", 17}}},
    {.frame = 17, .place = "the village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"bversvilla5", 16}, {"bverbois", 18}}},
    {.frame = 18, .place = "the wood", .leadIn = {{Birds}}, .loop = {Sensual}, .footstep = Gravel,
     .children = {{"ClipCarie_252"}}},
    {.frame = 19, .place = "the village", .leadIn = {{Sensual}}, .loop = {Birds}, .click = false,
     .exits = {{"betversvillaz4z", 20}}},
    {.frame = 20, .place = "the village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"betversvilag2", 19}, {"betversch1zz", 21}}},
    {.frame = 21, .place = "the second path", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"veersprtail3", 22}, {"veersvil", 20}}},
    {.frame = 22, .place = "the second gate", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"veersmaiso9", 23}, {"veerschemi9", 21}}},
    {.frame = 23, .place = "the second house", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"veerspor", 24}, {"veerspor2", 22}}},
    {.frame = 24, .place = "the second door", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"veerscentrale1", 23}, {.button = "peorte1ba", .target = 25, .playOn = true}}},
    // The passage starts over the birds and plays by itself.
    {.frame = 25, .place = "inside", .leadIn = {{Birds}}, .loop = {Birds}, .click = false, .playsOn = true},
    // Four stops at aunt Jackie's over the jazz of frame 69, each waiting for its child; the last
    // holds the chapter card and its overlay, drawn over it.
    {.frame = 90, .place = "aunt Jackie's", .silence = Silence::Nothing, .click = false,
     .children = {{"_2tatieJackieDialogue_279"}}},
    {.frame = 91, .place = "the telephone", .silence = Silence::Nothing, .click = false,
     .children = {{"DIaloguet_293"}}},
    // The aunt's fanfare stands where no live btJackie1 is shown: its own button of that name is
    // dead, and a tap on the name would find it.
    {.frame = 92, .place = "the kitchen", .silence = Silence::Nothing, .click = false,
     .children = {{"tatieJackieDialogue3_308"}, {"clippainaze_283", 190, 110}}},
    {.frame = 93, .place = "the kitchen", .silence = Silence::Nothing, .click = false,
     .children = {{"chapitre1_322"}, {"chapitre9_328"}}},
};

// Consecutive frames of one place share a picture.
constexpr Span kBackdrops[] = {
    {1, 1, {"Symbole200_80"}},         // chezjackie.jpg: the house
    {2, 2, {"CopiedeSymbole12_55"}},   // chemingraviers2.jpg
    {3, 3, {"Symbole56_39"}},          // chemingraviers1.jpg
    {4, 4, {"Symbole18_74"}},          // portejackie.jpg
    {5, 5, {"Copiedemusi6_159"}},      // devantChambreFred.jpg
    {6, 6, {"ch7Chambrefond_161"}},    // chambreFred.jpg
    {7, 7, {"Symbole78_193"}},         // cheminvillage2.jpg
    {8, 12, {"Symbole77_200"}},        // village1.jpg
    {13, 14, {"Symbole170_375"}},      // boulangerie1.jpg
    {15, 17, {"Symbole145_370"}},      // cheminvillage1.jpg
    {18, 18, {"CopiedeSymbole6_253"}}, // cheminarbres.jpg: the wood
    {19, 20, {"Symbole145_370"}},
    {21, 21, {"Symbole56_39"}},
    {22, 22, {"CopiedeSymbole12_55"}},
    {23, 23, {"ch7MaisonCaroline_63"}},  // MaisonJackie.jpg
    {24, 24, {"Symbole18_74"}},
    {25, 90, {"Symbole200_80"}},       // the passage inside, and the first stop after it
    {91, 91, {"t_294"}},               // telephonejackie.jpg
    {92, 93, {"Symbole97_299"}},       // cuisinejackie.jpg
};
}  // namespace

LocationScene boulangerieLocations() {
  return {.scene = kScene, .click = "clicxx", .frames = kFrames, .backdrops = kBackdrops, .firstBackdrop = 121,
          .notebook = kVillageNotebook};
}

void GameTimeline::setupBoulangerie() {
  addLocationScripts(*this, boulangerieLocations());
  clip().addFrameScript(kScene, 35, [this] { bank[SecondDoor].play(); });
  clip().addFrameScript(kScene, 69, [this] {
    StopAllSounds(clip());
    bank[Jazz].play(kLoopForever);  // goes on under the four hand-off frames
  });
  // Leaves the scene without a sound of its own: frame 1 of crime silences everything.
  clip().addFrameScript(kScene, 97, [this] { clip().gotoAndStop(1, "crime"); });
}

void placeBoulangerie(rt::SymbolDef& def) {
  placeLocations(def, boulangerieLocations());
  // The passage between its first frame and the four stops.
  def.children.push_back(onScene(rt::shape("inside", 26, 89, 10, 10, 230, 26), kScene));
}

}  // namespace game
