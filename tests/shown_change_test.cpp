// The stage tells the front end when something in sight has changed, so that a still screen is
// not drawn again; changes out of sight, and changes to the same value, tell it nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "runtime/stage.h"

namespace {

// image() returns null, so the picture case covers the handing over of a handle and needs no real
// image.
class NoPicture : public rt::PictureHandle {
 public:
  std::shared_ptr<const rt::Image> image() const override { return nullptr; }
};

TEST(ShownChange, SaidForWhatIsInSightAndOnlyWhenItChanges) {
  rt::Library lib;
  // "anim" and "box" span frames 1 to 3, while "late" begins on frame 2, so moving Root from frame
  // 1 to 2 adds a child.
  lib.add(rt::clipSymbol("Root", 3,
                         {rt::instance("anim", "Anim", 1, 3, 10, 10), rt::instance("box", "Box", 1, 3, 100, 100),
                          rt::instance("late", "Anim", 2, 3)}));
  lib.add(rt::clipSymbol("Anim", 2));
  // "inner" sits inside Box, so hiding "box" puts it out of sight without touching its own
  // visibility.
  lib.add(rt::clipSymbol("Box", 1, {rt::instance("inner", "Anim", 1, 1)}));
  rt::BehaviourRegistry reg;
  rt::Stage stage(lib, reg, {});
  stage.start("Root");
  EXPECT_TRUE(stage.takeShownChange()) << "nothing drawn yet";
  rt::Clip& root = *stage.root();
  // Root and the two Anim clips have more than one frame; left playing, they would make the first
  // case, a tick where nothing plays, report a change.
  root.stop();
  rt::Clip& anim = *root.child("anim");
  rt::Clip& box = *root.child("box");
  rt::Clip& inner = *box.child("inner");
  anim.stop();
  inner.stop();
  // Taking the answer also clears it, so whatever the set-up changed is not counted against the
  // first case.
  stage.takeShownChange();
  auto picture = std::make_shared<NoPicture>();
  // An identity matrix but for the 5 at index 14, so setting it the first time is a real change.
  const rt::Clip::Transform3D lifted{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 5, 1};

  // The cases run in order on one stage and build on each other: "the same frame" needs the move
  // to frame 2 before it, and the out-of-sight cases must stay between "hidden" and "shown again".
  // Reordering or inserting a case can change what later ones expect.
  struct Case {
    const char* what;
    std::function<void()> act;
    bool said;
  } cases[] = {
      {"a tick where nothing plays", [&] { stage.tick(); }, false},
      {"a move to where it is", [&] { anim.setPosition(10, 10); }, false},
      {"a move", [&] { anim.setX(12); }, true},
      {"a new size", [&] { anim.setSize(5, 5); }, true},
      {"another frame", [&] { anim.gotoAndStop(2); }, true},
      {"the same frame", [&] { anim.gotoAndStop(2); }, false},
      {"a text", [&] { anim.setText("seen"); }, true},
      {"the same text", [&] { anim.setText("seen"); }, false},
      {"a picture", [&] { anim.setPicture(picture); }, true},
      {"a 3D transform", [&] { anim.setTransform3D(lifted); }, true},
      {"the same 3D transform", [&] { anim.setTransform3D(lifted); }, false},
      {"a colour adjustment", [&] { anim.setColourAdjust(rt::ColourAdjust{10, 0, 0, 0}); }, true},
      {"a tap handler, which makes a control", [&] { anim.on(rt::Event::Tap, "t", [](rt::Clip&) {}); }, true},
      {"a tick handler", [&] { anim.on(rt::Event::Tick, "k", [](rt::Clip&) {}); }, false},
      {"the tap handler off", [&] { anim.off(rt::Event::Tap, "t"); }, true},
      {"button mode", [&] { anim.setButtonMode(true); }, true},
      {"hidden", [&] { box.setVisible(false); }, true},
      {"hidden again", [&] { box.setVisible(false); }, false},
      {"a move out of sight", [&] { inner.setPosition(50, 50); }, false},
      {"another frame out of sight", [&] { inner.gotoAndStop(2); }, false},
      {"a text out of sight", [&] { inner.setText("unseen"); }, false},
      {"shown again", [&] { box.setVisible(true); }, true},
      {"the parent's frame that adds a child", [&] { root.gotoAndStop(2); }, true},
      {"a tick where a clip plays on", [&] { anim.play(); stage.tick(); }, true},
      {"the perspective", [&] { stage.setPerspective(60, {275, 200}); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    EXPECT_EQ(stage.takeShownChange(), c.said);
    // The second take must find nothing, which also gives the next case a clear start.
    EXPECT_FALSE(stage.takeShownChange()) << "taken";
  }
}

}  // namespace
