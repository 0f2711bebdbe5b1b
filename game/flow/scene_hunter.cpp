// hunter: the intro cinematic's hand-off frame, the prologue walk and the hand-off after it.
#include <array>
#include <vector>

#include "game/flow/game_timeline.h"
#include "game/flow/scene_layout.h"
#include "game/flow/title_and_intro.h"
#include "game/shared/tap.h"

namespace game {

namespace {
constexpr std::string_view kScene = "hunter";

// Labels of the walk: a label is a name, "2" stands on frame 4.
struct Label {
  std::string_view name;
  int frame;
};
constexpr Label kLabels[] = {{"2", 4},   {"3", 5},   {"4", 6},   {"5", 7},    {"20", 22},
                             {"21", 23}, {"22", 24}, {"23", 25}, {"112", 114}};

// One step of the walk: the bank cues its frame plays once, in order, and the control it
// registers with the label that control goes to.
struct Step {
  int frame;
  std::array<std::string_view, 2> sounds;  // an empty one plays nothing
  std::string_view control;
  std::string_view label;
  bool play;  // the control goes to its label and plays, rather than stops
  std::string_view caption;
};
constexpr Step kSteps[] = {
    {4, {"piedsGraviers", "clicclic"}, "portail1", "3", false, "Open the gate"},
    {5, {"portail", "clicclic"}, "next2", "4", false, "Walk on"},
    {6, {"piedsGraviers", "clicclic"}, "portail2", "5", false, "Open the gate"},
    {7, {"portail", "clicclic"}, "next3", "20", false, "Walk to the door"},
    {22, {"piedsGraviers"}, "porte1", "21", false, "Knock"},
    {23, {"toctoc"}, "porte1b", "22", false, "Knock again"},
    {24, {"toctoc"}, "porte1c", "23", true, "Knock once more"},
};

// The frames where the prologue waits for a child's hand-back: the intro film, and the first
// conversation at aunt Jackie's.
struct HandOff {
  int frame;
  std::vector<Placed> children;
};
const HandOff kHandOffs[] = {
    {1, {{kIntroCinematicSymbol}}},
    {92, {{"tatieJackieDialogue_83"}, {"Symbole69_98", 170, 60}}},  // and the prologue's fanfare
};

// The walk's other stops: a single control each.
constexpr int kWalkOn = 3;   // next1
constexpr int kGoOn = 113;   // retoure1

constexpr Span kBackdrops[] = {
    {1, 3, {"Symbole91_32"}},          // villagevue.jpg
    {4, 5, {"Symbole56_39"}},          // chemingraviers1.jpg
    {6, 6, {"CopiedeSymbole12_55"}},   // chemingraviers2.jpg
    {7, 7, {"ch7MaisonCaroline_63"}},  // MaisonJackie.jpg
    {22, 25, {"Symbole18_74"}},        // portejackie.jpg
    {26, 133, {"Symbole200_80"}},      // chezjackie.jpg: inside aunt Jackie's house
};

std::vector<int> stops() {
  std::vector<int> out = {kWalkOn, kGoOn};
  for (const HandOff& h : kHandOffs) out.push_back(h.frame);
  for (const Step& step : kSteps) out.push_back(step.frame);
  return out;
}
}  // namespace

void GameTimeline::setupHunter() {
  constexpr std::string_view s = kScene;
  auto& t = clip();
  t.addFrameScript(s, 1, [this] { clip().stop(); });  // the cinematic plays us on
  t.addFrameScript(s, 2, [this] {
    StopAllSounds(clip());
    clip().play();
  });
  t.addFrameScript(s, kWalkOn, [this] {
    bank["sceneOiseaux"].play(kLoopForever);
    clip().stop();
    registerTap(clip(), "next1", "next1_CLICK", [this](rt::Clip&) { clip().gotoAndStop(std::string_view("2")); });
  });
  // The frames a step leads to do not stop by themselves: the jump there leaves us stopped.
  for (const Step& step : kSteps)
    t.addFrameScript(s, step.frame, [this, &step] {
      for (std::string_view cue : step.sounds)
        if (!cue.empty()) bank[cue].play();
      std::string handler = std::string(step.control) + "_CLICK";
      registerTap(clip(), step.control, handler, [this, &step](rt::Clip&) {
        if (step.play) clip().gotoAndPlay(step.label);
        else clip().gotoAndStop(step.label);
      });
    });
  t.addFrameScript(s, 25, [this] {
    bank["toctoc"].play();
    clip().play();
  });
  t.addFrameScript(s, 26, [this] {
    bank["toctoc"].play();
    bank["porte3"].play();
    clip().play();
  });
  t.addFrameScript(s, 54, [this] {
    bank["sceneJazz"].play(kLoopForever);
    bank["sceneOiseaux"].stop();
    clip().play();
  });
  t.addFrameScript(s, 92, [this] { clip().stop(); });  // the conversation plays us on
  t.addFrameScript(s, kGoOn, [this] {
    clip().stop();
    registerTap(clip(), "retoure1", "retoure1_CLICK", [this](rt::Clip&) { clip().gotoAndPlay(std::string_view("112")); });
  });
  t.addFrameScript(s, 114, [this] {
    bank["clicclic"].play();
    clip().play();
  });
  t.addFrameScript(s, 133, [this] {
    StopAllSounds(clip());
    clip().gotoAndStop(1, "boulangerie");
  });
}

void placeHunter(rt::SymbolDef& def) {
  for (const Label& l : kLabels) def.labels.push_back({std::string(l.name), l.frame, std::string(kScene)});
  placeBackdrops(def, kScene, kBackdrops, 101);
  auto on = [&](rt::Placement p) { def.children.push_back(onScene(std::move(p), kScene)); };
  // What the walk shows between its scripted frames.
  on(rt::shape("the path to aunt Jackie's house", 2, 133, 25, 25, 500, 300));
  // Each control stands only on the frame that registers it, bottom centre.
  on(rt::button("next1", kWalkOn, kWalkOn, 205, 340, "Walk on", 140, 36));
  for (const Step& step : kSteps)
    on(rt::button(std::string(step.control), step.frame, step.frame, 205, 340, std::string(step.caption), 140, 36));
  on(rt::button("retoure1", kGoOn, kGoOn, 205, 340, "Go on", 140, 36));
  for (const HandOff& h : kHandOffs) placeOnFrame(def, kScene, h.frame, h.children);
  placeOptionsPanels(def, kScene, stops());
}

}  // namespace game
