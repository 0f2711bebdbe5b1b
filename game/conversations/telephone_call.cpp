// The telephone call.
#include "game/conversations/telephone_call.h"

#include <string>

#include "game/scenery/placeholders.h"
#include "game/shared/hand_back.h"
#include "game/shared/tap.h"

namespace game {

namespace {
// Handlers bear their button's name without its "bt".
std::string handlerOf(std::string_view button) { return std::string(button.substr(2)); }
}  // namespace

DIaloguet_293::DIaloguet_293(rt::Clip& clip)
    : Behaviour(clip),
      TelSonnerie(clip, "TelSonnerie"),
      sceneCrime1(clip, "sceneCrime1"),
      clicclic6(clip, "clicclic6"),
      TelRaccroche(clip, "TelRaccroche") {
  clip.addFrameScript(1, [this] {
    TelSonnerie.create("/tarnelle/audio/mini/TelephoneSonnerie.mp3");
    TelSonnerie.play(999);
  });
  clip.addFrameScript(kRinging, [this] {
    this->clip().stop();
    registerTap(this->clip(), "btplaytelephone", "playtelephone", [this](rt::Clip&) {
      StopAllSounds(this->clip());
      this->clip().gotoAndPlay(kAnswered);
    });
  });
  clip.addFrameScript(kAnswered, [this] {
    StopAllSounds(this->clip());  // the ring with it
    sceneCrime1.create("/tarnelle/audio/sceneCrime.mp3");
    clicclic6.create();
    sceneCrime1.play(999);
    clicclic6.play();
  });
  // The first page is reached by playing on: no click there.
  for (int i = 0; i < kPages; ++i) clip.addFrameScript(kFirstPage + i, [this, i] { page(i); });
  clip.addFrameScript(kFirstPage + kPages, [this] { clicclic6.play(); });
  clip.addFrameScript(kHangUp, [this] {
    TelRaccroche.create("/tarnelle/audio/mini/TelephoneRaccroche.mp3");
    TelRaccroche.play();
  });
  clip.addFrameScript(kSilence, [this] { StopAllSounds(this->clip()); });
  clip.addFrameScript(kLastButton, [this] {
    this->clip().stop();
    registerTap(this->clip(), "btplaytelephoneo", "playtelephoneo", [this](rt::Clip&) {
      // The click starts after the silence, so it is heard.
      StopAllSounds(this->clip());
      clicclic6.play();
      this->clip().gotoAndPlay(kLastButton + 1);
    });
  });
  clip.addFrameScript(kHandBack, [this] { HandBack::timelinePlaysOn().give(this->clip()); });
}

void DIaloguet_293::page(int i) {
  if (i > 0) clicclic6.play();
  this->clip().stop();
  const bool last = i == kPages - 1;
  const std::string_view button = kPageButtons[static_cast<std::size_t>(i)];
  // The last page plays on into the hang-up; the others show the next page.
  registerGoto(clip(), button, handlerOf(button), kFirstPage + i + 1, last);
}

rt::SymbolDef telephoneCallSymbol() {
  using T = DIaloguet_293;
  constexpr int n = T::kHandBack;
  constexpr int lastPage = T::kFirstPage + T::kPages - 1;
  rt::SymbolDef def = rt::clipSymbol(std::string(T::kSymbol), n);
  def.caption = "on the telephone";
  // The telephone in the hall until the last page, the kitchen once the caller has hung up.
  def.children.push_back(rt::instance("pay1", "t_294", 1, lastPage));             // telephonejackie.jpg
  def.children.push_back(rt::instance("pay2", "Symbole97_299", lastPage + 1, n));  // cuisinejackie.jpg
  def.children.push_back(drawn("The telephone is ringing", 1, T::kRinging, 150, 44, 250, 26));
  def.children.push_back(drawn("The caller speaks", T::kAnswered, T::kFirstPage - 1, 150, 44, 250, 26));
  def.children.push_back(drawn("The caller has hung up", lastPage + 1, n, 150, 44, 250, 26));
  def.children.push_back(rt::button("btplaytelephone", T::kRinging, T::kRinging, 195, 350, "Answer the telephone", 160, 32));
  for (int i = 0; i < T::kPages; ++i) {
    const int f = T::kFirstPage + i;
    def.children.push_back(drawn("The caller speaks, page " + std::to_string(i + 1) + " of 13", f, f, 150, 44, 250, 26));
    def.children.push_back(rt::button(std::string(T::kPageButtons[static_cast<std::size_t>(i)]), f, f, 195, 350,
                                      i + 1 < T::kPages ? "Next page" : "Go on", 160, 32));
  }
  def.children.push_back(rt::button("btplaytelephoneo", T::kLastButton, T::kLastButton, 195, 350, "Go on", 160, 32));
  return def;
}

}  // namespace game
