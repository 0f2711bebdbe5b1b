// The crime scene's holder, walkthrough, analysis and timer, and what stands on their frames.
#include "game/investigation/crime_scene.h"

#include <string>

#include "game/game.h"
#include "game/investigation/examination.h"
#include "game/scenery/placeholders.h"
#include "game/shared/tap.h"
#include "game/shared/hand_back.h"

namespace game {

namespace {
using enum NextTap;

// Five single steps, the run to 150, then a stop every 25 frames up to 450.
constexpr WalkthroughStop kStops[] = {
    {.frame = 1, .button = "btSCnext1", .tap = Step, .label = "Look closer"},
    {.frame = 2},
    {.frame = 3},
    {.frame = 4},
    {.frame = 5},
    {.frame = 6, .button = "btSCnext1playx2b", .tap = PlayFrom, .target = 7, .label = "Walk round"},
    {.frame = 150, .button = "btSCnext1b", .tap = Step, .label = "Go on"},
    {.frame = 175, .button = "btSCnext1bs", .tap = PlayOn, .label = "Go on"},
    {.frame = 200, .button = "btSCnext1bs1", .tap = PlayOn, .label = "Go on"},
    {.frame = 225, .button = "btSCnext1bs2", .tap = PlayOn, .label = "Go on"},
    {.frame = 250, .button = "btSCnext1bs3", .tap = PlayOn, .label = "Go on"},
    {.frame = 275, .button = "btSCnext1bs4", .tap = PlayOn, .label = "Go on"},
    {.frame = 300, .button = "btSCnext1bs5", .tap = PlayOn, .label = "Go on"},
    {.frame = 325, .button = "btSCnext1bs6", .tap = PlayOn, .label = "Go on"},
    {.frame = 350, .button = "btSCnext1bs7", .tap = PlayOn, .label = "Go on"},
    {.frame = 375, .button = "btSCnext1bs8", .tap = PlayOn, .label = "Go on"},
    {.frame = 400, .button = "btSCnext1bs9", .tap = PlayOn, .label = "Go on"},
    {.frame = 425, .button = "btSCnext1bs10", .tap = PlayOn, .label = "Go on"},
    {.frame = 450, .button = "btSCnext1bs11", .tap = PlayOn, .label = "Done here"},
};

// What stands inside the walkthrough: the analysis on the first long stop, whose play-on at
// its end does what that stop's button does; the examination on the last, whose leave control
// plays the walkthrough on into its closing run as that stop's button does.
constexpr int kAnalysisStop = 150;
constexpr int kExaminationStop = 450;

const WalkthroughStop* stopAt(int frame) {
  for (const WalkthroughStop& s : kStops)
    if (s.frame == frame) return &s;
  return nullptr;
}

// Pictures by symbol: the river bank, and Laura where she was found.
constexpr std::string_view kBankPicture = "Symbole240_444";   // lauraberge.jpg
constexpr std::string_view kBodyPicture = "ch2SCallege_462";  // lauramort1.jpg

// The step's words at the foot of the stage, left of the next button.
constexpr double kWordsX = 10, kWordsY = 354, kWordsW = 260, kWordsH = 30;
constexpr double kNextX = 420, kNextY = 352, kNextW = 120, kNextH = 32;

rt::SymbolDef holderSymbol() {
  rt::SymbolDef def = rt::clipSymbol(std::string(chSceneCrime1_443::kSymbol), 2);
  def.caption = "the crime scene";
  def.children.push_back(rt::instance("paysLaura1", std::string(kBankPicture), 1, 2));
  def.children.push_back(rt::instance("", std::string(ch2SceneCrimeCadreFred2_461::kSymbol), 1, 1));
  return def;
}

rt::SymbolDef walkthroughSymbol() {
  const int n = ch2SceneCrimeCadreFred2_461::kFrames;
  const int stops = static_cast<int>(std::size(kStops));
  rt::SymbolDef def = rt::clipSymbol(std::string(ch2SceneCrimeCadreFred2_461::kSymbol), n);
  def.caption = "at the body";
  def.children.push_back(rt::instance("payslaura10", std::string(kBodyPicture), 1, n));
  // The words of each stop, and of the runs between them.
  for (int i = 0; i < stops; ++i) {
    const int f = kStops[i].frame;
    def.children.push_back(drawn("Fred looks at the body (" + std::to_string(i + 1) + " of " + std::to_string(stops) + ")",
                                 f, f, kWordsX, kWordsY, kWordsW, kWordsH));
    const int next = i + 1 < stops ? kStops[i + 1].frame : n + 1;
    if (next > f + 1)
      def.children.push_back(drawn(i + 1 < stops ? "Fred walks round the body" : "Fred steps back from the body", f + 1,
                                   next - 1, kWordsX, kWordsY, kWordsW, kWordsH));
  }
  def.children.push_back(rt::instance("", std::string(ch2SceneCrimeAnalyse1_445::kSymbol), kAnalysisStop, kAnalysisStop));
  def.children.push_back(rt::instance("", std::string(kExaminationSymbol), kExaminationStop, kExaminationStop));
  // The next buttons last, over what the stops hold. A button stands on its stop and on the
  // stops right after it that have none of their own.
  for (int i = 0; i < stops; ++i) {
    if (kStops[i].button.empty()) continue;
    int last = kStops[i].frame;
    for (int j = i + 1; j < stops && kStops[j].button.empty() && kStops[j].frame == last + 1; ++j) last = kStops[j].frame;
    def.children.push_back(rt::button(std::string(kStops[i].button), kStops[i].frame, last, kNextX, kNextY,
                                      std::string(kStops[i].label), kNextW, kNextH));
  }
  return def;
}

rt::SymbolDef analysisSymbol() {
  using A = ch2SceneCrimeAnalyse1_445;
  rt::SymbolDef def = rt::clipSymbol(std::string(A::kSymbol), A::kFrames);
  def.caption = "thinking it over";
  def.children.push_back(drawn("Fred thinks it over", 1, A::kFrames, 150, 60, 250, 50));
  def.children.push_back(drawn("a flash of lightning", A::kFlashFrame, A::kFlashFrame + 12, 150, 120, 250, 40));
  // Each wait holds a timer of its own, which plays the analysis on.
  for (int w : A::kWaits) def.children.push_back(rt::instance("", std::string(ch2SCminuteur3_558::kSymbol), w, w));
  return def;
}
}  // namespace

std::span<const WalkthroughStop> walkthroughStops() { return kStops; }

chSceneCrime1_443::chSceneCrime1_443(rt::Clip& clip) : Behaviour(clip) {
  clip.addFrameScript(1, [this] { this->clip().stop(); });
  clip.addFrameScript(2, [this] {
    HandBack::parentPlaysOn().give(this->clip());
  });
}

ch2SceneCrimeCadreFred2_461::ch2SceneCrimeCadreFred2_461(rt::Clip& clip) : Behaviour(clip), clic32(clip, "clic32") {
  for (int f = 1; f <= kFrames; ++f) clip.addFrameScript(f, [this, f] { enter(f); });
}

void ch2SceneCrimeCadreFred2_461::enter(int frame) {
  rt::Clip& c = clip();
  if (frame == 1) clic32.create();
  if (const WalkthroughStop* stop = stopAt(frame)) {
    c.stop();
    if (!stop->button.empty())
      registerTap(c, stop->button, stop->button, [this, stop](rt::Clip&) {
        switch (stop->tap) {
          case Step:
            clip().nextFrame();
            break;
          case PlayFrom:
            clip().gotoAndPlay(stop->target);
            break;
          case PlayOn:
            clip().play();
            break;
        }
      });
  } else {
    c.play();
  }
  // The click sounds on arriving from a stop, never in the tap.
  if (frame > 1 && stopAt(frame - 1)) clic32.play();
  if (frame == kFrames)
    HandBack::parentPlaysOn().give(c);
}

ch2SceneCrimeAnalyse1_445::ch2SceneCrimeAnalyse1_445(rt::Clip& clip) : Behaviour(clip), eclair11(clip, "eclair11") {
  clip.addFrameScript(kFlashFrame, [this] {
    eclair11.create(kLightningPath);
    eclair11.play();
  });
  for (int w : kWaits) clip.addFrameScript(w, [this] { this->clip().stop(); });
  clip.addFrameScript(kFrames, [this] {
    HandBack::parentPlaysOn().give(this->clip());
  });
}

ch2SCminuteur3_558::ch2SCminuteur3_558(rt::Clip& clip) : Behaviour(clip) {
  clip.addFrameScript(kFrames, [this] {
    HandBack::parentPlaysOn().give(this->clip());
  });
}

void addCrimeScene(rt::Library& library, rt::BehaviourRegistry& behaviours) {
  library.add(holderSymbol());
  behaviours.add<chSceneCrime1_443>(std::string(chSceneCrime1_443::kSymbol));
  library.add(walkthroughSymbol());
  behaviours.add<ch2SceneCrimeCadreFred2_461>(std::string(ch2SceneCrimeCadreFred2_461::kSymbol));
  library.add(analysisSymbol());
  behaviours.add<ch2SceneCrimeAnalyse1_445>(std::string(ch2SceneCrimeAnalyse1_445::kSymbol));
  library.add(rt::clipSymbol(std::string(ch2SCminuteur3_558::kSymbol), ch2SCminuteur3_558::kFrames));
  behaviours.add<ch2SCminuteur3_558>(std::string(ch2SCminuteur3_558::kSymbol));
  addExamination(library, behaviours);
}

}  // namespace game
