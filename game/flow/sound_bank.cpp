/*
 * Holds the table that pairs cue names with sound files, and the bank that turns its rows into
 * playable cues. Construction makes one SoundCue for each row, create() later hands each cue its
 * file path, and scenes then reach a cue by name through operator[]. The table and the cue list
 * run in parallel, so a row's position ties a cue to its path. The ouverture scene calls create()
 * on its frame 211, ahead of the scenes that play from the bank.
 */
#include "game/flow/sound_bank.h"

#include <stdexcept>
#include <string>

namespace game {

namespace {
// Twelve cue names share this one path, so the table need not repeat it. Paths are also spelled
// out elsewhere: frame 1 of crime names the sceneOiseaux file itself, so moving that file takes an
// edit there as well.
constexpr std::string_view kClick = "/tarnelle/audio/click.mp3";
constexpr std::string_view kOiseaux = "/tarnelle/audio/sceneOiseaux.mp3";
constexpr std::string_view kJazz = "/tarnelle/audio/sceneJazz.mp3";
constexpr std::string_view kSensuel = "/tarnelle/audio/sceneSensuel.mp3";
constexpr std::string_view kRiviere = "/tarnelle/audio/sceneRiviere.mp3";
constexpr std::string_view kCrime = "/tarnelle/audio/sceneCrime.mp3";
constexpr std::string_view kMarie = "/tarnelle/audio/sceneMarie.mp3";
constexpr std::string_view kNuit = "/tarnelle/audio/sceneNuit.mp3";
constexpr std::string_view kAction = "/tarnelle/audio/sceneAction.mp3";
constexpr std::string_view kSonlong = "/tarnelle/audio/sceneSonlong.mp3";
constexpr std::string_view kVent = "/tarnelle/audio/sceneVent.mp3";
constexpr std::string_view kChambre = "/tarnelle/audio/sceneChambre.mp3";
constexpr std::string_view kChapitre = "/tarnelle/audio/sceneChapitre.mp3";
constexpr std::string_view kGraviers = "/tarnelle/audio/mini/piedsGraviers.mp3";
constexpr std::string_view kBitume = "/tarnelle/audio/mini/piedsBitume.mp3";
constexpr std::string_view kHerbe = "/tarnelle/audio/mini/piedsHerbe.mp3";
constexpr std::string_view kPont = "/tarnelle/audio/mini/piedsPont.mp3";
constexpr std::string_view kTapis = "/tarnelle/audio/mini/piedsTapis.mp3";
constexpr std::string_view kPortail = "/tarnelle/audio/mini/portail.mp3";
constexpr std::string_view kToctoc = "/tarnelle/audio/mini/toctoc.mp3";
// A cue's name does not settle its file: porte2a and Xporte35 take this path, while XXporte25 and
// porte2601 take the next one.
constexpr std::string_view kPorte3 = "/tarnelle/audio/mini/porte3.mp3";
constexpr std::string_view kPorte2 = "/tarnelle/audio/mini/porte2.mp3";
constexpr std::string_view kHelico = "/tarnelle/audio/mini/helico.mp3";
constexpr std::string_view kAlarme = "/tarnelle/audio/mini/alarme.mp3";

// By file: first the cues the scenes play, then those only ever fetched.
constexpr BankRow kBank[] = {
    {"clicclic", kClick}, {"clicxx", kClick}, {"clic1010", kClick}, {"clic100", kClick},
    {"clic1001", kClick}, {"clic1001x", kClick}, {"clic810", kClick}, {"clic701", kClick},
    {"clic601", kClick}, {"clic526", kClick}, {"clic300", kClick}, {"clic200", kClick},
    {"sceneOiseaux", kOiseaux}, {"XsceneOiseaux5", kOiseaux}, {"sceneOiseaux10", kOiseaux},
    {"sceneOiseaux901b", kOiseaux}, {"sceneOiseaux901", kOiseaux},
    {"sceneJazz", kJazz}, {"XsceneJazz5", kJazz},
    {"XsceneSensuel5", kSensuel}, {"sensuel22", kSensuel},
    {"sceneRiviere10", kRiviere}, {"sceneRiviere100", kRiviere}, {"sceneRiviereA1z", kRiviere},
    {"sceneRiviere801", kRiviere}, {"sceneRiviere501a", kRiviere}, {"sceneRiviere300", kRiviere},
    {"sceneRiviere200", kRiviere},
    {"sceneCrime10", kCrime}, {"sceneCrimeA1", kCrime},
    {"sceneMarie", kMarie},
    {"sceneNuit100", kNuit}, {"sceneNuit300A1", kNuit}, {"sceneNuitA1", kNuit},
    {"sceneNuit301a", kNuit}, {"sceneNuit300", kNuit}, {"sceneNuit301", kNuit},
    {"sceneNuit200", kNuit},
    {"sceneActionA10xx", kAction}, {"sceneActionA1", kAction}, {"sceneAction801", kAction},
    {"sceneAction801arr", kAction},
    {"sceneSonlongA1", kSonlong}, {"sceneSonlong701", kSonlong}, {"sceneSonlong601", kSonlong},
    {"sceneVent801", kVent}, {"vent601", kVent}, {"vent501", kVent},
    {"sceneChambrea901bb", kChambre},
    {"chapitre501", kChapitre},
    {"piedsGraviers", kGraviers}, {"piedsGraviersxx", kGraviers}, {"piedsGraviers10", kGraviers},
    {"piedsGraviers100", kGraviers}, {"piedsGraviers1001", kGraviers},
    {"piedsGraviers905", kGraviers}, {"piedsGraviers801", kGraviers},
    {"piedsGraviers501", kGraviers}, {"piedsGraviers300", kGraviers},
    {"piedsGraviers200", kGraviers},
    {"piedsBitumexx", kBitume}, {"piedsBitume10", kBitume}, {"piedsBitume100", kBitume},
    {"piedsBitume1001", kBitume}, {"piedsBitume801", kBitume}, {"piedsBitume701", kBitume},
    {"piedsBitume601", kBitume}, {"piedsBitume501", kBitume}, {"piedsBitume300", kBitume},
    {"piedsBitume200", kBitume}, {"piedsBitume", kBitume},
    {"piedsHerbe100", kHerbe}, {"piedsHerbe1001", kHerbe}, {"piedsHerbe905", kHerbe},
    {"piedsHerbe801", kHerbe}, {"piedsHerbes601", kHerbe}, {"piedsHerbe501", kHerbe},
    {"piedsHerbe300", kHerbe}, {"piedsHerbe200", kHerbe}, {"piedsHerbe", kHerbe},
    {"piedsPont10", kPont}, {"piedsPont100", kPont}, {"piedsPont1001", kPont},
    {"piedsPont801", kPont}, {"piedsPont501", kPont}, {"piedsPont300", kPont},
    {"piedsPont200", kPont},
    {"piedsTapis701", kTapis}, {"piedsTapis601", kTapis},
    {"portail", kPortail},
    {"toctoc", kToctoc}, {"Xtoctoc5", kToctoc},
    {"porte3", kPorte3, "adresseporte3"}, {"Xporte35", kPorte3}, {"porte2a", kPorte3, "adresseporte2a"},
    {"XXporte25", kPorte2}, {"porte2601", kPorte2},
    {"helico10", kHelico},
    {"alarme1002a", kAlarme}, {"alarmeA1001", kAlarme}, {"alarme1002", kAlarme},
};
}  // namespace

// The span views a constant array that lasts as long as the program, so callers may keep it.
std::span<const BankRow> soundBankRows() { return kBank; }

SoundBank::SoundBank(rt::Clip& owner) {
  cues_.reserve(std::size(kBank));
  // Cues are appended in table order, which create() relies on: cue i must belong to row i. Each
  // sits behind its own pointer, so its address would hold even if the vector had to grow.
  for (const BankRow& r : kBank)
    cues_.push_back(std::make_unique<SoundCue>(owner, std::string(r.cue), std::string(r.request)));
}

// Pairs cues and rows by index: row 12 is sceneOiseaux and row 13 XsceneOiseaux5, two separate
// cues given the same path. The flag is set only after the loop, so an exception on the way leaves
// it as it was. A second call runs create on each cue again.
void SoundBank::create() {
  for (std::size_t i = 0; i < cues_.size(); ++i) cues_[i]->create(kBank[i].path);
  created_ = true;
}

// Compares whole names, so sceneOiseaux901xb is not found although sceneOiseaux901b is in the
// table. The answer depends on names alone and is the same before and after create().
bool SoundBank::has(std::string_view cue) const {
  for (const auto& c : cues_)
    if (c->name() == cue) return true;
  return false;
}

SoundCue& SoundBank::operator[](std::string_view cue) {
  // The first match wins, so cue names must stay unique: a later row with the same name would get
  // its file but could not be reached from here. The scan does not look at created_, so a cue can
  // be fetched before it has a path.
  for (auto& c : cues_)
    if (c->name() == cue) return *c;
  // An unknown name throws instead of adding an entry as a map would, so a mistyped cue shows up
  // at the lookup. Callers unsure of a name can ask has() first.
  throw std::out_of_range("no cue " + std::string(cue) + " in the sound bank");
}

}  // namespace game
