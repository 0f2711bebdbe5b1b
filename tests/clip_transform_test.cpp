// A clip's 3D transform: data for the renderer, carried by one instance only.
#include <gtest/gtest.h>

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
