// A clip's 3D transform and 3D motion: data for the renderer, carried by one instance only.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/stage.h"

namespace {

TEST(ClipTransform3D, BelongsToItsInstanceAndLeavesPositionAndHitTestsFlat) {
  rt::Library lib;
  lib.add(rt::clipSymbol("Host", 3, {rt::button("btn", 1, 2, 10, 20, "btn", 30, 30)}));
  rt::BehaviourRegistry reg;
  rt::Stage stage(lib, reg, {});
  stage.start("Host");
  stage.root()->stop();

  rt::Clip* btn = stage.root()->child("btn");
  ASSERT_NE(btn, nullptr);
  EXPECT_FALSE(btn->transform3D().has_value());

  rt::Clip::Transform3D moved{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 200, 0.5, 40, 1};
  btn->setTransform3D(moved);
  ASSERT_TRUE(btn->transform3D().has_value());
  EXPECT_EQ(*btn->transform3D(), moved);
  EXPECT_EQ(btn->stageOrigin().x, 10);
  EXPECT_EQ(btn->stageOrigin().y, 20);
  EXPECT_EQ(stage.hitTest({15, 25}), btn);
  EXPECT_EQ(stage.hitTest({215, 25}), nullptr);

  // Staying in the span keeps the instance and its transform; coming back makes a new one.
  stage.root()->gotoAndStop(2);
  ASSERT_EQ(stage.root()->child("btn"), btn);
  EXPECT_TRUE(btn->transform3D().has_value());
  stage.root()->gotoAndStop(3);
  stage.root()->gotoAndStop(1);
  ASSERT_NE(stage.root()->child("btn"), nullptr);
  EXPECT_FALSE(stage.root()->child("btn")->transform3D().has_value());

  stage.root()->child("btn")->setTransform3D(moved);
  stage.root()->child("btn")->setTransform3D(std::nullopt);
  EXPECT_FALSE(stage.root()->child("btn")->transform3D().has_value());
}

}  // namespace

// --- a 3D motion that a clip hands over when it is made

namespace {

class Lines : public rt::TraceSink {
 public:
  void line(const std::string& text) override { lines.push_back(text); }
  std::vector<std::string> lines;
};

// Moves its child `moved` over its frames 1 and 2, as its row says.
struct MotionCase {
  const char* name;
  std::optional<rt::ColourAdjust> colour;
  bool transform;
  const char* traced;
};

class Mover : public rt::Behaviour {
 public:
  Mover(rt::Clip& clip, const MotionCase& c) : Behaviour(clip) {
    rt::Motion3D m{.target = "moved", .firstFrame = 1, .frames = 2, .transforms = {}, .colour = c.colour};
    if (c.transform) m.transforms.push_back(kTurned);
    clip.setMotion(m);
    clip.addFrameScript(1, [this] { this->clip().stop(); });
  }
  // A quarter turn about the vertical axis, pushed back and across.
  static constexpr rt::Transform3D kTurned{0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 300, 20, 80, 1};
};

}  // namespace

TEST(ClipMotion3D, AppliesOnItsFramesOnlyTheFirstTransformHoldingAndIsTracedOnceWhenMade) {
  const MotionCase cases[] = {
      {"coloured", rt::ColourAdjust{0, -40, -40, -75}, true, "T0 motion Mover moved 0 -40 -40 -75"},
      {"uncoloured", std::nullopt, true, "T0 motion Mover moved none"},
      {"colour alone", rt::ColourAdjust{12.5, 0, 30, 0}, false, "T0 motion Mover moved 12.5 0 30 0"},
  };
  for (const MotionCase& c : cases) {
    SCOPED_TRACE(c.name);
    rt::Library lib;
    // `moved` is one instance over frames 1 and 2 and another over 3 and 4; `still` stands beside
    // it over all four.
    lib.add(rt::clipSymbol("Mover", 4,
                           {rt::button("moved", 1, 2, 10, 20, "Moved", 30, 30), rt::button("moved", 3, 4, 10, 20, "Moved", 30, 30),
                            rt::button("still", 1, 4, 60, 20, "Still", 30, 30)}));
    lib.add(rt::clipSymbol("Host", 1, {rt::instance("mover", "Mover", 1, 1)}));
    rt::BehaviourRegistry reg;
    reg.add("Mover", [&c](rt::Clip& clip) { return std::make_unique<Mover>(clip, c); });
    Lines trace;
    rt::Services services;
    services.trace = &trace;
    rt::Stage stage(lib, reg, services);
    stage.start("Host");
    rt::Clip& mover = *stage.root()->child("mover");

    auto expectMoved = [&](bool on) {
      SCOPED_TRACE("frame " + std::to_string(mover.frame()));
      const rt::Clip& moved = *mover.child("moved");
      if (on && c.transform) {
        ASSERT_TRUE(moved.transform3D().has_value());
        EXPECT_EQ(*moved.transform3D(), Mover::kTurned);
      } else {
        EXPECT_FALSE(moved.transform3D().has_value());
      }
      EXPECT_EQ(moved.colourAdjust(), on ? c.colour : std::nullopt);
      EXPECT_FALSE(mover.child("still")->transform3D().has_value());
      EXPECT_FALSE(mover.child("still")->colourAdjust().has_value());
      // Hit tests stay where the child was placed.
      EXPECT_EQ(stage.hitTest({15, 25}), &moved);
    };
    expectMoved(true);
    mover.gotoAndStop(2);  // the motion's frame 1: no transform of its own, the first holds
    expectMoved(true);
    mover.gotoAndStop(3);
    expectMoved(false);
    mover.gotoAndStop(4);
    expectMoved(false);
    mover.gotoAndStop(2);  // an instance made anew on the motion's frames gets it again
    expectMoved(true);
    mover.gotoAndStop(1);
    expectMoved(true);

    std::vector<std::string> motions;
    for (const std::string& l : trace.lines)
      if (l.find(" motion ") != std::string::npos) motions.push_back(l);
    EXPECT_EQ(motions, std::vector<std::string>{c.traced});
  }
}
