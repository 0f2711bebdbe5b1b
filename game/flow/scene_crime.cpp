// crime: the crime chapter by the river.
#include "game/flow/chapters_and_notebook.h"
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
    {.frame = 1, .place = "the house", .leadIn = {{OwnBirds}}, .loop = {OwnBirds}, .footstep = Gravel,
     .exits = {{"versporteo", 4}, {"verschambreo", 5}, {"versportailo", 2}, {"verscheminPlanche1", 13}},
     .plank = Plank::Hide, .createsLoop = "/tarnelle/audio/sceneOiseaux.mp3"},
    {.frame = 2, .place = "the gate", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"versmaison8o", 1}, {"verschemin9o", 3}}},
    {.frame = 3, .place = "the path", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"versportail3o", 2}, {"versvillageo", 7}}},
    {.frame = 4, .place = "the door", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"versmaison2z", 1}}},
    {.frame = 5, .place = "the bedroom door", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"verschambreinterieurz", 6}, {"versmaison4z", 1}}},
    // Only the click: the birds of frame 5 go on under the bedroom.
    {.frame = 6, .place = "the bedroom", .silence = Silence::Nothing,
     .children = {{"chambreZ2_157"}}},
    {.frame = 7, .place = "the village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"btversvillag2n", 8}, {"btverschem1zn", 3}}},
    {.frame = 8, .place = "the village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"btversvillag3b", 9}, {"btversvillag4b", 7}}},
    {.frame = 9, .place = "the village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"btversvillag5b", 10}, {"btversboisb", 8}}},
    {.frame = 10, .place = "the village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Asphalt,
     .exits = {{"btversvillag6b", 11}, {"btversvillag7b", 9}}},
    {.frame = 11, .place = "the village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Asphalt,
     .exits = {{"btversvillag8b", 12}, {"btversvillag9b", 10}}},
    {.frame = 12, .place = "the village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Asphalt,
     .exits = {{"btversvillag10b", 11}}},
    {.frame = 13, .place = "the path to the plank", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"btversMaison1", 1}, {"btversVersChemin2", 14}}, .plank = Plank::Hide},
    {.frame = 14, .place = "the plank", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"verscheminPlanche2", 15}, {"versCheminapres1", 13}}, .plank = Plank::Show},
    // Back from the bridge the plank waits at its frame 3, where its puzzle starts.
    {.frame = 15, .place = "the bridge", .leadIn = {{Birds}}, .loop = {River}, .footstep = Bridge,
     .exits = {{.button = "versRetourChemin1xx", .target = 14, .handler = "cheminPlanche3xxx",
                .stopChannel = River, .plankToFrame3 = true}},
     .plank = Plank::Hide},
    // The crow flies up as the player lands from the plank.
    {.frame = 16, .place = "the far bank", .leadIn = {{Birds}}, .loop = {River},
     .exits = {{"btavancePont1b", 17}}, .children = {{"ch2corbeau1_363", 250, 60}}},
    {.frame = 17, .place = "the river bank", .leadIn = {{Birds}}, .loop = {River}, .footstep = Gravel,
     .exits = {{"btversDaniel1", 18}, {"btretourversBerge3", 26}},
     .children = {{"chOiseal6_366", 300, 60}}},  // a bird by the river
    {.frame = 18, .place = "Daniel", .leadIn = {{Birds}}, .loop = {River}, .footstep = Gravel,
     .children = {{"ch2DialogueDaniel_417"}}},
    {.frame = 19, .place = "the river bank", .leadIn = {{Birds}}, .loop = {River}, .footstep = Gravel,
     .exits = {{"btversCorps1", 20}}},
    // The crime scene, which plays the game timeline on once the player has been led through it.
    {.frame = 20, .place = "the body", .leadIn = {{Birds}}, .loop = {Crime}, .click = false,
     .children = {{"chSceneCrime1_443"}}},
    {.frame = 21, .place = "the river bank", .leadIn = {{Birds}}, .loop = {River}, .click = false,
     .exits = {{"btversVoiture1", 22}}},
    {.frame = 22, .place = "the fishermen's car", .leadIn = {{River}}, .loop = {River}, .footstep = Gravel,
     .children = {{"ch2DialogueDeuxPecheurs_567"}}},
    {.frame = 23, .place = "the river bank", .leadIn = {{River}}, .loop = {River}, .footstep = Gravel,
     .exits = {{"btretourversDaniel2", 24}}},
    // 24 to 26 stop only their lead-in: the river loops they come from go on, stacked.
    {.frame = 24, .place = "Daniel by the river", .leadIn = {{River}}, .silence = Silence::LeadInChannel,
     .loop = {River}, .footstep = Gravel,
     .children = {{"ch2DialogueDanielBack_582"}}},
    {.frame = 25, .place = "the river bank", .leadIn = {{River}}, .silence = Silence::LeadInChannel, .loop = {River},
     .footstep = Gravel, .exits = {{"btretourversroute", 28}}},
    {.frame = 26, .place = "the bridge", .leadIn = {{Birds}}, .silence = Silence::LeadInChannel, .loop = {River},
     .footstep = Bridge, .exits = {{"btavancePont7", 17}}},
    {.frame = 27, .place = "the bridge", .leadIn = {{River}}, .loop = {River}, .footstep = Bridge,
     .exits = {{"btavancePont8", 25}}},
    {.frame = 28, .place = "the road", .leadIn = {{River}}, .loop = {Birds}, .footstep = Gravel,
     .afterLoop = {Helicopter, 2}, .children = {{"ch2cheminHelico_598"}}},
    {.frame = 29, .place = "the road", .leadIn = {{River}}, .loop = {Birds}, .footstep = Gravel, .click = false,
     .exits = {{"btavanceRoute1", 30}, {"btversbackvil2", 34}}},
    {.frame = 30, .place = "the road", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"btavanceRoute2", 31}, {"btversbackvil1a", 29}}},
    {.frame = 31, .place = "under the bridge", .leadIn = {{Birds}}, .loop = {Marie}, .footstep = Asphalt,
     .children = {{"ch2cheminsouslePont1_613"}}},
    {.frame = 32, .place = "the road", .leadIn = {{Marie}}, .loop = {Birds}, .footstep = Asphalt, .click = false,
     .exits = {{"btavanceRoute4", 33}}},
    {.frame = 33, .place = "the road", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Asphalt,
     .exits = {{"btversbackvil6", 32}, {"btversbackvil7", 36}}},
    {.frame = 34, .place = "the path back", .leadIn = {{Birds}}, .loop = {River}, .footstep = Gravel,
     .exits = {{"btversbackvil3", 29}}},
    {.frame = 35, .place = "the bridge", .leadIn = {{Birds}}, .loop = {River}, .footstep = Bridge,
     .exits = {{"btavancePont11d", 25}}},
    // 36 and 43 stop no sound: the loop of the frame before goes on.
    {.frame = 36, .place = "the way into the village", .silence = Silence::Nothing, .footstep = Asphalt,
     .children = {{"Copiedech2cheminEntreeVillage1_659"}}},
    {.frame = 37, .place = "the village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Asphalt,
     .exits = {{.button = "btversbackvil8s", .target = 40, .stopAll = true}},
     .children = {{"CopiedeSymbole27_651", 300, 60}}},  // a butterfly by the village entrance
    {.frame = 38, .place = "the village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"btversbackvil9", 14}}},
    {.frame = 39, .place = "the village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel},
    {.frame = 40, .place = "the village", .leadIn = {{Birds}}, .loop = kSensual, .footstep = Asphalt,
     .children = {{"CopiedeDialogueDaniel1Back32_760"}}},
    {.frame = 41, .place = "the village", .leadIn = {kSensual}, .loop = {Birds}, .click = false,
     .exits = {{"versRetour1d", 42}}},
    {.frame = 42, .place = "the village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Asphalt,
     .exits = {{"btversvillagee20", 43}}},
    {.frame = 43, .place = "the village", .silence = Silence::Nothing, .footstep = Asphalt,
     .children = {{"telephoneMobile_774"}}},
    {.frame = 44, .place = "the village", .leadIn = {{Birds}}, .loop = {Birds}, .click = false,
     .exits = {{"zbtversvillag21", 45}}},
    {.frame = 45, .place = "the village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Asphalt,
     .exits = {{"btversvillag22", 46}, {"baback3", 44}}},
    {.frame = 46, .place = "the village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"btversvillag23", 47}, {"baback2z", 45}}},
    {.frame = 47, .place = "the village", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"btversvillag24", 48}, {"baback1", 46}}},
    // 48 to 57: the village by the path, the house and the way to the river once more.
    {.frame = 48, .place = "the village by the path", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"btverschez1z", 49}, {"btverschez2z", 47}}},
    {.frame = 49, .place = "the path", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"versportaila3", 50}, {"versvillagea", 48}}},
    {.frame = 50, .place = "the gate", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"versmaison8z", 51}, {"verschemin9z", 49}}},
    {.frame = 51, .place = "the house", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"zversporte", 54}, {"zverschambre", 52}, {"zversportail", 50}, {"zverscheminPlanche1a", 55}}},
    {.frame = 52, .place = "the bedroom door", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"averschambreinterieur", 53}, {"aversmaison4", 51}}},
    {.frame = 53, .place = "the bedroom", .leadIn = {{Birds}}, .loop = {Birds},
     .exits = {{"btversvillag24", 48}},
     .children = {{"CopiedechambreZ22_807"}}},
    {.frame = 54, .place = "the door", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"zversmaison2", 51}}},
    {.frame = 55, .place = "the path to the plank", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"rbtversMaison1", 51}, {"rbtversVersChemin2z", 56}}},
    {.frame = 56, .place = "the crossing", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"fverscheminPlanche2f", 57}, {"fversCheminapres1", 55}, {"fverscimetierez", 59},
               {"fversforet1f", 58}}},
    {.frame = 57, .place = "the bridge", .leadIn = {{Birds}}, .loop = {River}, .footstep = Bridge,
     .exits = {{.button = "reversRetourChemin1", .target = 56, .stopChannel = River}}},
    {.frame = 58, .place = "the forest", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"eeversRetourChemin1", 56}}},
    {.frame = 59, .place = "the cemetery", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Gravel,
     .exits = {{"btversbackvil9e", 56}, {"versFuner1", 60}}},
    {.frame = 60, .place = "the way to the funeral home", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Asphalt,
     .exits = {{"btversFun1", 61}}},
    {.frame = 61, .place = "the funeral home", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Asphalt,
     .exits = {{"retourFun1", 60}, {"retourFun2", 62}}},
    {.frame = 62, .place = "the funeral home", .leadIn = {{Birds}}, .loop = {Birds}, .footstep = Asphalt,
     .children = {{"murFune_825"}}},
    // The chapter card before the manor, in both its forms, each with its overlay inside it:
    // the first plays us on through 64 and 65, its copy, drawn over it, sends us straight to
    // chercherTom. Their continues show together, the first's to the left; either leads on.
    // Beneath them the river, whose silence the card's own music follows.
    {.frame = 63, .place = "the funeral home", .silence = Silence::Nothing, .click = false,
     .children = {{"Copiedech2Riviere223_1275", 160, 60}, {"_1chapitre2_835"}, {"Copiede1chapitre2_1280"}}},
};

// Twin places of the second walk show the same pictures as the first.
constexpr Span kBackdrops[] = {
    {1, 1, {"Symbole200_80"}},          // chezjackie.jpg
    {2, 2, {"CopiedeSymbole12_55"}},    // chemingraviers2.jpg
    {3, 3, {"Symbole56_39"}},           // chemingraviers1.jpg
    {4, 4, {"Symbole18_74"}},           // portejackie.jpg
    {5, 5, {"Copiedemusi6_159"}},       // devantChambreFred.jpg
    {6, 6, {"ch7Chambrefond_161"}},     // chambreFred.jpg
    {7, 7, {"Symbole78_193"}},          // cheminvillage2.jpg
    {8, 12, {"Symbole77_200"}},         // village1.jpg
    {13, 13, {"Symbole86_380"}},        // cheminpierres.jpg: the path to the plank
    {14, 14, {"Symbole87_385"}},        // troischemins.jpg: the plank's crossing
    {15, 15, {"Symbole26_614"}},        // petitpont2.jpg: the bridge
    {16, 19, {"Symbole12_418"}},        // berge1.jpg
    {20, 20, {"Symbole240_444"}},       // lauraberge.jpg: the body
    {21, 21, {"Symbole12_418"}},
    {22, 22, {"Symbole14_568"}},        // fondpecheurs.jpg
    {23, 25, {"Symbole12_418"}},
    {26, 27, {"Symbole26_614"}},
    {28, 30, {"Symbole21_599"}},        // cheminhelico.jpg
    {31, 33, {"Symbole22_606"}},        // chemintunnel.jpg
    {34, 34, {"Symbole21_599"}},
    {35, 35, {"Symbole26_614"}},
    {36, 37, {"Symbole35_641"}},        // carrefourvillage.jpg
    {38, 38, {"ruevillage1_759"}},      // ruevillage1.jpg
    {39, 39, {"Symbole37_670"}},        // bar.jpg
    {40, 42, {"ruevillage1_759"}},
    {43, 47, {"Symbole77_200"}},
    {48, 48, {"Symbole78_193"}},
    {49, 49, {"Symbole56_39"}},
    {50, 50, {"CopiedeSymbole12_55"}},
    {51, 51, {"Symbole200_80"}},
    {52, 52, {"CopiedeSymbole161_806"}},  // devantChambreFred.jpg, the second set's copy
    {53, 53, {"ch7Chambrefond_161"}},
    {54, 54, {"Symbole18_74"}},
    {55, 55, {"Symbole86_380"}},
    {56, 56, {"Symbole87_385"}},
    {57, 57, {"Symbole26_614"}},
    {58, 58, {"Symbole76_754"}},        // foret1.jpg
    {59, 59, {"Symbole75_748"}},        // grillecimetiere.jpg
    {60, 60, {"Symbole111_815"}},       // versfunerarium.jpg
    {61, 61, {"Symbole112_821"}},       // portefunerarium.jpg
    {62, 63, {"Symbole113_826"}},       // murfunerarium.jpg, under the chapter card too
};

// One plank on 14 and 15, so the frame that 15's exit gives it is the one 14 shows.
constexpr Span kSpans[] = {
    {1, 1, {kPlankSymbol, 215, 190, "planche"}},
    {13, 13, {kPlankSymbol, 215, 190, "planche"}},
    {14, 15, {kPlankSymbol, 215, 190, "planche"}},
    // The funeral home's window and its post-it, kept open or shut from the way there to the wall.
    {60, 62, {"funfenw2_827", 20, 50}},
    {60, 62, {"funepostit1_822", 150, 50}},
};
}  // namespace

LocationScene crimeLocations() {
  return {.scene = kScene, .click = "clic1010", .frames = kFrames, .backdrops = kBackdrops, .firstBackdrop = 161,
          .spans = kSpans, .notebook = kTabbedNotebook};
}

void GameTimeline::setupCrime() {
  addLocationScripts(*this, crimeLocations());
  // On into chercherTom in silence, however 65 was entered.
  clip().addFrameScript(kScene, 65, [this] {
    StopAllSounds(clip());
    clip().play();
  });
}

void placeCrime(rt::SymbolDef& def) { placeLocations(def, crimeLocations()); }

}  // namespace game
