#include "game/flow/location_frame.h"

#include <string>

#include "game/flow/game_timeline.h"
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

void addLocationScripts(GameTimeline& t, const LocationScene& s) {
  for (const LocationFrame& f : s.frames)
    t.clip().addFrameScript(s.scene, f.frame, [&t, &f, click = s.click] { f.enter(t, click); });
}

void placeLocations(rt::SymbolDef& def, const LocationScene& s) {
  const std::string_view scene = s.scene;
  // One row of buttons along the bottom, the caption at the top left: the middle of the
  // stage stays free for the picture and for whatever stands on the frame.
  constexpr double kButtonW = 125, kButtonH = 32, kGap = 10, kRowY = 356;
  for (const LocationFrame& f : s.frames) {
    rt::Placement caption;
    caption.kind = rt::Kind::Shape;
    caption.label = std::string(f.place);
    caption.first = caption.last = f.frame;
    caption.x = 10;
    caption.y = 10;
    caption.w = 230;
    caption.h = 26;
    def.children.push_back(onScene(caption, scene));

    const double n = static_cast<double>(f.exits.size());
    double x = (rt::Stage::kWidth - (n * kButtonW + (n - 1) * kGap)) / 2;
    for (const Exit& e : f.exits) {
      const LocationFrame* to = s.find(e.target);
      std::string where = to ? std::string(to->place) : "frame " + std::to_string(e.target);
      std::string label = e.target < f.frame ? "< " + where : where + " >";
      def.children.push_back(onScene(
          rt::button(std::string(e.button), f.frame, f.frame, x, kRowY, label, kButtonW, kButtonH), scene));
      x += kButtonW + kGap;
    }
  }
}

}  // namespace game
