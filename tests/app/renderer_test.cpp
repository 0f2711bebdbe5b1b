// The display tree drawn into an off-screen surface with SDL's software renderer.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/window/controls.h"
#include "app/window/palette.h"
#include "app/window/renderer.h"
#include "runtime/stage.h"

namespace {

using app::window::Rgba;
namespace palette = app::window::palette;

class FixedPicture : public rt::PictureHandle {
 public:
  explicit FixedPicture(std::shared_ptr<const rt::Image> image) : image_(std::move(image)) {}
  std::shared_ptr<const rt::Image> image() const override { return image_; }

 private:
  std::shared_ptr<const rt::Image> image_;
};

// 40 x 40: the left half opaque red, the right half fully transparent.
std::shared_ptr<const rt::Image> halfRed() {
  auto img = std::make_shared<rt::Image>();
  img->width = img->height = 40;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      img->rgba.insert(img->rgba.end(), {255, 0, 0, static_cast<std::uint8_t>(x < 20 ? 255 : 0)});
  return img;
}

class Drawing : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    // Twice as wide as the stage's shape: bars left and right.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1100, 400, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface_, nullptr) << SDL_GetError();
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(sdl_, nullptr) << SDL_GetError();

    rt::SymbolDef root = rt::clipSymbol(
        "Root", 1,
        {rt::button("go", 1, 1, 20, 20, "Go", 100, 30), rt::instance("pic", "Pic", 1, 1, 200, 50),
         rt::button("hidden", 1, 1, 300, 300, "Hidden", 100, 30), rt::instance("deep", "Pic", 1, 1, 0, 0),
         rt::instance("box", "Box", 1, 1, 20, 300)});
    lib_.add(root);
    lib_.add(rt::clipSymbol("Pic", 1));
    rt::SymbolDef box = rt::clipSymbol("Box", 1, {rt::button("inner", 1, 1, 10, 10, "Inner", 60, 20)});
    lib_.add(box);
    stage_ = std::make_unique<rt::Stage>(lib_, reg_, rt::Services{});
    stage_->start("Root");
    stage_->setPerspective(90, {275, 200});  // focal length 275
    rt::Clip& r = *stage_->root();
    auto picture = std::make_shared<FixedPicture>(halfRed());
    r.child("pic")->setPicture(picture);
    r.child("deep")->setPicture(picture);
    r.child("hidden")->setVisible(false);
    r.child("box")->setVisible(false);  // hides what it holds too
  }
  void TearDown() override {
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
    TTF_Quit();
  }

  // The pixel under a stage point (the stage sits at x 275 in the surface, at scale 1).
  Rgba at(double sx, double sy) const {
    int x = 275 + static_cast<int>(sx), y = static_cast<int>(sy);
    auto* p = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  Rgba raw(int x, int y) const {
    auto* p = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  static bool same(Rgba a, Rgba b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

  rt::Library lib_;
  rt::BehaviourRegistry reg_;
  std::unique_ptr<rt::Stage> stage_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
};

#define EXPECT_COLOUR(actual, expected)                                                                  \
  do {                                                                                                   \
    Rgba a_ = (actual), e_ = (expected);                                                                 \
    EXPECT_TRUE(same(a_, e_)) << #actual << " is " << int(a_.r) << "," << int(a_.g) << "," << int(a_.b) \
                              << ", not " << int(e_.r) << "," << int(e_.g) << "," << int(e_.b);          \
  } while (0)

TEST_F(Drawing, PlaceholdersPicturesVisibilityAndPerspective) {
  app::window::Renderer renderer(sdl_);
  renderer.draw(*stage_);

  EXPECT_COLOUR(raw(100, 200), palette::kBars);
  EXPECT_COLOUR(raw(1000, 200), palette::kBars);
  EXPECT_COLOUR(at(540, 10), palette::kStage);
  // The bars end where the stage begins, to the pixel.
  EXPECT_COLOUR(raw(274, 200), palette::kBars);
  EXPECT_COLOUR(at(0, 200), palette::kStage);
  EXPECT_COLOUR(at(549, 200), palette::kStage);
  EXPECT_COLOUR(raw(825, 200), palette::kBars);

  // The button: filled where the content puts it, edged, and nowhere else.
  EXPECT_COLOUR(at(25, 40), palette::kButtonFill);
  EXPECT_COLOUR(at(20, 20), palette::kButtonEdge);
  EXPECT_COLOUR(at(125, 40), palette::kStage);

  // The picture at its clip's origin at its own size; its transparent half shows the stage.
  EXPECT_COLOUR(at(205, 70), (Rgba{255, 0, 0, 255}));
  EXPECT_COLOUR(at(230, 70), palette::kStage);
  EXPECT_COLOUR(at(245, 95), palette::kStage);

  // Hidden clips draw nothing, nor do the children of a hidden clip.
  EXPECT_COLOUR(at(350, 315), palette::kStage);
  EXPECT_COLOUR(at(40, 320), palette::kStage);

  // A 3D transform one focal length deep: half size, halfway towards the projection centre.
  rt::Clip::Transform3D deep{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 400, 100, 275, 1};
  stage_->root()->child("deep")->setTransform3D(deep);
  renderer.draw(*stage_);
  // Local (10, 20) is (410, 120) on the plane, seen at (342.5, 160).
  EXPECT_COLOUR(at(342, 160), (Rgba{255, 0, 0, 255}));
  EXPECT_COLOUR(at(410, 120), palette::kStage);
  // Local (30, 20), in the transparent half, is seen at (352.5, 160).
  EXPECT_COLOUR(at(353, 160), palette::kStage);
  // Its extent: local x 0..20 of the red half spans 337.5..347.5.
  EXPECT_COLOUR(at(335, 160), palette::kStage);
  EXPECT_COLOUR(at(349, 160), palette::kStage);
  // A button's fill goes through the projection too: (100, 250) on the plane is seen at
  // (187.5, 225), the button at half its size.
  rt::Clip::Transform3D aside{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 100, 250, 275, 1};
  stage_->root()->child("go")->setTransform3D(aside);
  renderer.draw(*stage_);
  EXPECT_COLOUR(at(192, 228), palette::kButtonFill);
  EXPECT_COLOUR(at(185, 228), palette::kStage);
  EXPECT_COLOUR(at(25, 40), palette::kStage);  // nor where it stood
  stage_->root()->child("go")->setTransform3D(std::nullopt);

  // With no transform the same clip is drawn flat at its position again.
  stage_->root()->child("deep")->setTransform3D(std::nullopt);
  renderer.draw(*stage_);
  EXPECT_COLOUR(at(5, 5), (Rgba{255, 0, 0, 255}));
  EXPECT_COLOUR(at(342, 160), palette::kStage);
}

// A picture still on its way when the frame was drawn asks for the frame again once it has come;
// one out of sight, or one already drawn, asks for nothing.
TEST_F(Drawing, APictureShownButNotYetArrivedAsksForTheFrameAgain) {
  class Arriving : public rt::PictureHandle {
   public:
    std::shared_ptr<const rt::Image> image() const override { return image_; }
    std::shared_ptr<const rt::Image> image_;
  };
  app::window::Renderer renderer(sdl_);
  auto shown = std::make_shared<Arriving>(), hidden = std::make_shared<Arriving>();
  rt::Clip& r = *stage_->root();
  r.child("pic")->setPicture(shown);
  r.child("box")->child("inner")->setPicture(hidden);  // inside a hidden clip
  renderer.draw(*stage_);
  EXPECT_FALSE(renderer.pictureArrived());
  hidden->image_ = halfRed();
  EXPECT_FALSE(renderer.pictureArrived());
  shown->image_ = halfRed();
  EXPECT_TRUE(renderer.pictureArrived());
  renderer.draw(*stage_);
  EXPECT_COLOUR(at(205, 70), (Rgba{255, 0, 0, 255}));
  EXPECT_FALSE(renderer.pictureArrived());
}

TEST_F(Drawing, TheCaptionLineShowsOverTheStagesFoot) {
  app::window::Renderer renderer(sdl_);
  renderer.draw(*stage_);
  Rgba foot = at(540, 395);
  EXPECT_LT(foot.r + foot.g + foot.b, palette::kStage.r + palette::kStage.g + palette::kStage.b);
  int bright = 0;  // the caption's white letters
  for (int x = 0; x < 60; ++x)
    for (int y = 388; y < 400; ++y)
      if (at(x, y).r > 200 && at(x, y).g > 200) ++bright;
  EXPECT_GT(bright, 5);
}

TEST_F(Drawing, EveryKindOfControlIsALabelledButtonUnderTheHand) {
  rt::Library lib;
  rt::Placement usedAsButton = rt::instance("skip", "", 1, 1, 150, 20);  // a clip used as a button
  usedAsButton.w = 100;
  usedAsButton.h = 30;
  usedAsButton.label = "Skip";
  lib.add(rt::clipSymbol("Root", 1,
                         {rt::button("go", 1, 1, 20, 20, "Go on", 100, 30), usedAsButton,
                          rt::instance("phone", "Phone", 1, 1, 280, 20), rt::instance("leaf", "Leaf", 1, 1, 410, 20),
                          rt::instance("picture", "Drawn", 1, 1, 20, 200)}));
  for (const char* name : {"Phone", "Leaf", "Drawn"}) {
    rt::SymbolDef d = rt::clipSymbol(name, 1);
    d.w = 100;
    d.h = 30;
    d.caption = name == std::string("Phone") ? "The phone" : name == std::string("Leaf") ? "A leaf" : "A drawing";
    lib.add(d);
  }
  rt::BehaviourRegistry reg;
  rt::Stage stage(lib, reg, rt::Services{});
  stage.start("Root");
  rt::Clip& root = *stage.root();
  root.child("skip")->on(rt::Event::Tap, "skip_CLICK", [](rt::Clip&) {});
  root.child("phone")->setButtonMode(true);
  root.child("leaf")->on(rt::Event::Press, "suivreSouris", [](rt::Clip&) {});

  app::window::Renderer renderer(sdl_);
  renderer.draw(stage);
  // Counts the pixels inside a clip's box that are of a colour, or near it (letters are smoothed).
  auto count = [&](const rt::Clip& c, Rgba colour, int near = 0) {
    rt::Point o = c.stageOrigin();
    int n = 0;
    for (int y = static_cast<int>(o.y) + 2; y < static_cast<int>(o.y + c.height()) - 2; ++y)
      for (int x = static_cast<int>(o.x) + 2; x < static_cast<int>(o.x + c.width()) - 2; ++x) {
        Rgba p = at(x, y);
        if (std::abs(p.r - colour.r) <= near && std::abs(p.g - colour.g) <= near && std::abs(p.b - colour.b) <= near)
          ++n;
      }
    return n;
  };
  for (const char* name : {"go", "skip", "phone", "leaf"}) {
    SCOPED_TRACE(name);
    const rt::Clip& c = *root.child(name);
    EXPECT_TRUE(app::window::isControl(c));
    EXPECT_TRUE(app::window::drawnAsButton(c));
    EXPECT_FALSE(c.label().empty());
    EXPECT_NE(c.label(), c.name());
    EXPECT_NE(c.label(), c.symbol());
    rt::Point o = c.stageOrigin();
    EXPECT_TRUE(app::window::showsHand(stage.hitTest({o.x + c.width() / 2, o.y + c.height() / 2})));
    EXPECT_GT(count(c, palette::kButtonFill), 500) << "filled as a button";
    EXPECT_GT(count(c, palette::kButtonText, 60), 10) << "its label is written on it";
  }
  // A drawn clip is no control: an outline with its caption, and the arrow over it.
  const rt::Clip& drawn = *root.child("picture");
  EXPECT_FALSE(app::window::isControl(drawn));
  EXPECT_FALSE(app::window::drawnAsButton(drawn));
  EXPECT_FALSE(app::window::showsHand(stage.hitTest({70, 215})));
  EXPECT_EQ(count(drawn, palette::kButtonFill), 0);
  EXPECT_GT(count(drawn, palette::kBoxText, 30), 5);
}

// A view of three frames that moves its child `__id1_` over frames 1 and 2, as a scan-glasses
// view does; the child, a picture with a button inside, stands on all three.
class MovingView : public rt::Behaviour {
 public:
  MovingView(rt::Clip& clip, rt::Transform3D transform, std::optional<rt::ColourAdjust> colour) : Behaviour(clip) {
    clip.setMotion({.target = "__id1_", .firstFrame = 1, .frames = 2, .transforms = {transform}, .colour = colour});
    clip.addFrameScript(1, [this] { this->clip().stop(); });
  }
};

struct MotionStage {
  rt::Library lib;
  rt::BehaviourRegistry reg;
  std::unique_ptr<rt::Stage> stage;
  MotionStage(rt::Transform3D transform, std::optional<rt::ColourAdjust> colour, double childX, double childY) {
    lib.add(rt::clipSymbol("Root", 1, {rt::instance("view", "View", 1, 1, 200, 50)}));
    lib.add(rt::clipSymbol("View", 3, {rt::instance("__id1_", "Seen", 1, 3, childX, childY)}));
    lib.add(rt::clipSymbol("Seen", 1, {rt::button("inner", 1, 1, 50, 5, "", 40, 30)}));
    reg.add("View", [=](rt::Clip& c) { return std::make_unique<MovingView>(c, transform, colour); });
    stage = std::make_unique<rt::Stage>(lib, reg, rt::Services{});
    stage->start("Root");
    stage->setPerspective(90, {275, 200});  // focal length 275
    seen().setPicture(std::make_shared<FixedPicture>(halfRed()));
  }
  rt::Clip& view() { return *stage->root()->child("view"); }
  rt::Clip& seen() { return *view().child("__id1_"); }
};

bool near(Rgba a, Rgba b) { return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2; }

TEST_F(Drawing, AViewsColourAdjustmentShowsOnItsFramesOneAndTwoAndNotOnThree) {
  const rt::Transform3D identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  MotionStage m(identity, rt::ColourAdjust{0, -40, -40, -75}, 0, 0);
  app::window::Renderer renderer(sdl_);
  // Worked out by hand from the matrices: red and the button's blue, darker, flatter and greyer.
  const Rgba dullRed{63, 25, 25, 255}, dullBlue{41, 48, 58, 255};
  for (int frame : {1, 2, 3, 2}) {
    SCOPED_TRACE(frame);
    m.view().gotoAndStop(frame);
    renderer.draw(*m.stage);
    const bool adjusted = frame != 3;
    // The picture at the view's origin: its red half, the button inside it, its see-through half.
    Rgba red = at(210, 70), button = at(270, 80);
    EXPECT_TRUE(near(red, adjusted ? dullRed : Rgba{255, 0, 0, 255}))
        << int(red.r) << "," << int(red.g) << "," << int(red.b);
    EXPECT_TRUE(near(button, adjusted ? dullBlue : palette::kButtonFill))
        << int(button.r) << "," << int(button.g) << "," << int(button.b);
    EXPECT_COLOUR(at(230, 70), palette::kStage);  // the stage itself is never adjusted
  }
}

TEST_F(Drawing, AMotionsTransformPutsTheChildWhereThePerspectiveShowsItOnBothFrames) {
  // A quarter turn in the picture's plane, then across and one focal length deep: local (x, y)
  // lies at (400 - y, 100 + x, 275) in the view, seen halfway towards the projection centre.
  const rt::Transform3D turned{0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 400, 100, 275, 1};
  MotionStage m(turned, std::nullopt, 20, 250);
  app::window::Renderer renderer(sdl_);
  for (int frame : {1, 2}) {  // the second frame gives no transform: the first one holds
    SCOPED_TRACE(frame);
    m.view().gotoAndStop(frame);
    renderer.draw(*m.stage);
    // Local (10, 20), red: (380, 110) in the view, (580, 160) on the plane, seen at (427.5, 180).
    EXPECT_COLOUR(at(427, 180), (Rgba{255, 0, 0, 255}));
    // Local (30, 20), see-through: seen at (427.5, 190).
    EXPECT_COLOUR(at(427, 190), palette::kStage);
    // Where it stands when drawn flat, nothing.
    EXPECT_COLOUR(at(230, 320), palette::kStage);
  }
  m.view().gotoAndStop(3);  // past the motion: flat where it was placed, (220, 300) on the stage
  renderer.draw(*m.stage);
  EXPECT_COLOUR(at(230, 320), (Rgba{255, 0, 0, 255}));
  EXPECT_COLOUR(at(427, 180), palette::kStage);
}

TEST(RendererFont, AMissingFontIsAClearError) {
  ASSERT_EQ(TTF_Init(), 0);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  try {
    app::window::Renderer renderer(r, "/nonexistent/DejaVuSans.ttf");
    ADD_FAILURE() << "no error for a missing font";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("fonts-dejavu-core"), std::string::npos) << e.what();
  }
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(s);
  TTF_Quit();
}

}  // namespace
