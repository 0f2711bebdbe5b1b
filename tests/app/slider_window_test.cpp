// The slider as the window handles it: the hand over its handle and bar, and the handle drawn
// again at its new place after every move of a drag, without waiting for a tick.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

#include "app/window/controls.h"
#include "app/window/palette.h"
#include "app/window/renderer.h"
#include "game/game.h"
#include "runtime/stage.h"

namespace {

using app::window::Rgba;
namespace palette = app::window::palette;

class SliderWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 550, 400, 32, SDL_PIXELFORMAT_RGBA32);  // the stage at scale 1
    ASSERT_NE(surface_, nullptr) << SDL_GetError();
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(sdl_, nullptr) << SDL_GetError();
    lib_.add(rt::clipSymbol("Host", 1, {rt::instance("slider", "Copiedesch2SCclipmainActive_549", 1, 1, 220, 90)}));
    stage_ = std::make_unique<rt::Stage>(lib_, game::behaviours(), rt::Services{});
    stage_->start("Host");
  }
  void TearDown() override {
    stage_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
    TTF_Quit();
  }
  Rgba at(double x, double y) const {
    auto* p = static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<int>(y) * surface_->pitch +
              static_cast<int>(x) * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  static bool same(Rgba a, Rgba b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
  rt::Clip& part(const char* name) { return *stage_->root()->child("slider")->child("sliderVertical")->child(name); }

  rt::Library lib_ = game::library();
  std::unique_ptr<rt::Stage> stage_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
};

TEST_F(SliderWindow, TheHandOverHandleAndBarAndTheHandleDrawnAgainOnEachMoveOfADrag) {
  app::window::Renderer renderer(sdl_);
  const rt::Point handle = part("handle").stageOrigin(), bar = part("bar").stageOrigin();
  ASSERT_LT(handle.x, bar.x);  // the handle is wider than the bar: its left end shows on its own
  const double x = handle.x + 3;  // left of the bar, on the handle
  EXPECT_TRUE(app::window::afterPointer(*stage_, {x, handle.y + 8}).hand);
  EXPECT_TRUE(app::window::afterPointer(*stage_, {bar.x + 5, bar.y + 50}).hand);
  EXPECT_FALSE(app::window::afterPointer(*stage_, {100, 200}).hand);

  renderer.draw(*stage_);
  EXPECT_TRUE(same(at(x, handle.y + 8), palette::kButtonFill));
  stage_->press({x, handle.y + 8});
  double top = handle.y;
  for (double y : {280.0, 230.0, 180.0}) {
    stage_->move({x, y});
    app::window::AfterPointer after = app::window::afterPointer(*stage_, {x, y});
    EXPECT_TRUE(after.redrawNow) << y;
    EXPECT_TRUE(after.hand) << y;  // still over the handle, which follows the pointer
    renderer.draw(*stage_);
    const double now = part("handle").stageOrigin().y;
    EXPECT_DOUBLE_EQ(now, y - 8);
    EXPECT_TRUE(same(at(x, now + 8), palette::kButtonFill)) << "the handle at " << now;
    EXPECT_TRUE(same(at(x, top + 8), palette::kStage)) << "nothing left where it was at " << top;
    top = now;
  }
  stage_->release({x, 180});
  stage_->move({100, 100});  // no drag: nothing asks for a drawing between ticks
  EXPECT_FALSE(app::window::afterPointer(*stage_, {100, 100}).redrawNow);
}

}  // namespace
