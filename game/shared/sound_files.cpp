/*
 * Lists the game's sound paths in one fixed table and hands out a read-only view of it.
 */
#include "game/shared/sound_files.h"

namespace game {

namespace {
// Within each of the two folders the entries are in byte order, capitals before small letters, so
// `VoitureDemarre` precedes `ailesOiseau`. The click's path is also spelled out in kClickPath, and
// a change to one needs the same change in the other. The array takes its size from its entries,
// but the count of 45 in the header is written by hand. Letter case matters whenever these paths
// are compared as strings.
constexpr std::string_view kSoundFiles[] = {
    "/tarnelle/audio/click.mp3",
    "/tarnelle/audio/hunter.mp3",
    "/tarnelle/audio/sceneAction.mp3",
    "/tarnelle/audio/sceneChambre.mp3",
    "/tarnelle/audio/sceneChapitre.mp3",
    "/tarnelle/audio/sceneCricket.mp3",
    "/tarnelle/audio/sceneCrime.mp3",
    "/tarnelle/audio/sceneJazz.mp3",
    "/tarnelle/audio/sceneMarie.mp3",
    "/tarnelle/audio/sceneNuit.mp3",
    "/tarnelle/audio/sceneOiseaux.mp3",
    "/tarnelle/audio/sceneRiviere.mp3",
    "/tarnelle/audio/sceneSensuel.mp3",
    "/tarnelle/audio/sceneSonlong.mp3",
    "/tarnelle/audio/sceneTelephone.mp3",
    "/tarnelle/audio/sceneVent.mp3",
    "/tarnelle/audio/mini/TelephoneRaccroche.mp3",
    "/tarnelle/audio/mini/TelephoneSonnerie.mp3",
    "/tarnelle/audio/mini/TelephoneSonnerie2.mp3",
    "/tarnelle/audio/mini/TelephoneTouche.mp3",
    "/tarnelle/audio/mini/Trompette.mp3",
    "/tarnelle/audio/mini/VoitureDemarre.mp3",
    "/tarnelle/audio/mini/ailesOiseau.mp3",
    "/tarnelle/audio/mini/alarme.mp3",
    "/tarnelle/audio/mini/calepinfeuille.mp3",
    "/tarnelle/audio/mini/chat1.mp3",
    "/tarnelle/audio/mini/cloche.mp3",
    "/tarnelle/audio/mini/eclair.mp3",
    "/tarnelle/audio/mini/feu.mp3",
    "/tarnelle/audio/mini/helico.mp3",
    "/tarnelle/audio/mini/livre.mp3",
    "/tarnelle/audio/mini/lunettes.mp3",
    "/tarnelle/audio/mini/piedsBitume.mp3",
    "/tarnelle/audio/mini/piedsGraviers.mp3",
    "/tarnelle/audio/mini/piedsHerbe.mp3",
    "/tarnelle/audio/mini/piedsPont.mp3",
    "/tarnelle/audio/mini/piedsTapis.mp3",
    "/tarnelle/audio/mini/portail.mp3",
    "/tarnelle/audio/mini/porte2.mp3",
    "/tarnelle/audio/mini/porte3.mp3",
    "/tarnelle/audio/mini/poubelle.mp3",
    "/tarnelle/audio/mini/punch.mp3",
    "/tarnelle/audio/mini/tictac.mp3",
    "/tarnelle/audio/mini/toctoc.mp3",
    "/tarnelle/audio/mini/volet.mp3",
};
}  // namespace

// The table and its literals last as long as the program, so callers may keep the span or its
// views.
std::span<const std::string_view> soundFiles() { return kSoundFiles; }

}  // namespace game
