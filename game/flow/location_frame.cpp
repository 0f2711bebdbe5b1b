#include "game/flow/location_frame.h"

#include <stdexcept>
#include <string>

#include "game/flow/chapters_and_notebook.h"
#include "game/flow/game_timeline.h"
#include "game/flow/title_and_intro.h"
#include "runtime/stage.h"

namespace game {

SoundCue& timelineCue(GameTimeline& timeline, std::string_view name) {
  if (name == timeline.sceneOiseaux901xb.name()) return timeline.sceneOiseaux901xb;
  return timeline.bank[name];
}

namespace {
void playCue(GameTimeline& t, const CuePlay& p) {
  if (p) timelineCue(t, p.cue).play(p.loops);
}
}  // namespace

void Exit::take(GameTimeline& t) const {
  rt::Clip& clip = t.clip();
  playCue(t, play);
  if (!stopChannel.empty()) timelineCue(t, stopChannel).stop();
  if (stopAll) StopAllSounds(clip);
  if (plankToFrame3)
    if (rt::Clip* plank = clip.child("planche")) plank->gotoAndStop(3);
  if (playOn)
    clip.gotoAndPlay(target);
  else
    clip.gotoAndStop(target);
}

void LocationFrame::enter(GameTimeline& t, std::string_view clickCue) const {
  rt::Clip& clip = t.clip();
  if (!createsLoop.empty()) timelineCue(t, loop.cue).create(createsLoop);
  // 1. The lead-in: silenced at once by step 2, it only leaves its channel behind.
  for (const CuePlay& p : leadIn) playCue(t, p);
  // 2.
  switch (silence) {
    case Silence::All:
      StopAllSounds(clip);
      break;
    case Silence::LeadInChannel:
      if (!leadIn.empty()) timelineCue(t, leadIn.front().cue).stop();
      break;
    case Silence::LeadInChannelThenAll:
      if (!leadIn.empty()) timelineCue(t, leadIn.front().cue).stop();
      StopAllSounds(clip);
      break;
    case Silence::Nothing:
      break;
  }
  playCue(t, beforeLoop);
  // 3. The place's own loop, now the only one unless step 2 spared the others.
  playCue(t, loop);
  playCue(t, afterLoop);
  // 4. and 5.
  if (!footstep.empty()) timelineCue(t, footstep).play();
  if (click) timelineCue(t, clickCue).play();
  if (plank != Plank::Untouched)
    if (rt::Clip* p = clip.child("planche")) p->setVisible(plank == Plank::Show);
  // 6.
  if (playsOn) {
    clip.play();
    return;
  }
  clip.stop();
  // 7. Each button stands on this frame only, so a tap does what this frame registered.
  for (const Exit& e : exits)
    if (rt::Clip* b = clip.child(e.button))
      b->on(rt::Event::Tap, e.handlerName(), [&t, &e](rt::Clip&) { e.take(t); });
}

const LocationFrame* LocationScene::find(int frame) const {
  for (const LocationFrame& f : frames)
    if (f.frame == frame) return &f;
  return nullptr;
}

std::vector<int> LocationScene::stops() const {
  std::vector<int> out;
  for (const LocationFrame& f : frames)
    if (f.stops()) out.push_back(f.frame);
  return out;
}

std::vector<int> LocationScene::walks() const {
  std::vector<int> out;
  for (const LocationFrame& f : frames)
    if (!f.exits.empty()) out.push_back(f.frame);
  return out;
}

void addLocationScripts(GameTimeline& t, const LocationScene& s) {
  for (const LocationFrame& f : s.frames)
    if (f.script) t.clip().addFrameScript(s.scene, f.frame, [&t, &f, click = s.click] { f.enter(t, click); });
}

namespace {
// One row of exits along the foot of the stage, in four places: the ways back fill it from the
// left, the ways on from the right, so that a direction keeps its place from frame to frame.
constexpr double kExitW = 125, kExitH = 32, kExitGap = 10, kExitY = 354;
constexpr std::size_t kExitSlots = 4;

double exitX(int slot) { return kExitGap + slot * (kExitW + kExitGap); }

std::string exitLabel(const LocationScene& s, const Exit& e, int from) {
  const LocationFrame* to = s.find(e.target);
  std::string where = to ? std::string(to->place) : "frame " + std::to_string(e.target);
  return (e.target < from ? "back to " : "to ") + where;
}
}  // namespace

void placeLocations(rt::SymbolDef& def, const LocationScene& s) {
  const std::string_view scene = s.scene;
  placeBackdrops(def, scene, s.backdrops, s.firstBackdrop);
  for (const LocationFrame& f : s.frames) {
    placeOnFrame(def, scene, f.frame, f.beneath);
    // The place's name at the top left; the middle of the stage stays free for the picture and
    // whatever stands on the frame.
    def.children.push_back(onScene(rt::shape(std::string(f.place), f.frame, f.frame, 10, 10, 230, 26), scene));
    if (f.exits.size() > kExitSlots)
      throw std::logic_error(std::string(scene) + " frame " + std::to_string(f.frame) + ": more exits than places");
    int back = 0, on = static_cast<int>(kExitSlots) - 1;
    for (const Exit& e : f.exits) {
      int slot = e.target < f.frame ? back++ : on--;
      def.children.push_back(onScene(rt::button(std::string(e.button), f.frame, f.frame, exitX(slot), kExitY,
                                                exitLabel(s, e, f.frame), kExitW, kExitH),
                                     scene));
    }
    placeOnFrame(def, scene, f.frame, f.children);
  }
  placeSpans(def, scene, s.spans);
  if (!s.notebook.empty()) placeNotebooks(def, scene, s.notebook, s.walks());
  placeOptionsPanels(def, scene, s.stops());
}

}  // namespace game
