// What the window's end-to-end test needs to know from the game and from a screenshot:
//   buttons SCENE FRAME                     the buttons shown there: NAME X Y W H (stage units)
//   window-point W H SCENE FRAME NAME       where to click that button in a W x H window
//   after-tap SCENE FRAME NAME              the game timeline's position after a headless tap,
//                                           and "quit" when the tap quits the game
//   check-shot FILE W H SCENE FRAME         the screenshot shows the stage with those buttons
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/window/letterbox.h"
#include "app/window/palette.h"
#include "app/window/png_file.h"
#include "game/flow/game_timeline.h"
#include "game/game.h"
#include "platform/headless.h"
#include "runtime/stage.h"

namespace {

using app::window::Rgba;
namespace palette = app::window::palette;

struct Shown {
  std::string name;
  double x, y, w, h;
};

// A headless game sent to that frame, as --start-at does.
struct Game {
  platform::HeadlessAudio audio;
  platform::MemoryRecordStore records;
  platform::RecordingSystem system;
  rt::Stage stage;
  Game() : stage(game::library(), game::behaviours(), services()) {}
  rt::Services services() {
    rt::Services s;
    s.audio = &audio;
    s.records = &records;
    s.system = &system;
    return s;
  }
  bool go(const std::string& scene, int frame) {
    rt::Clip& root = stage.start(game::kGameTimelineSymbol);
    if (root.def()->absolute(scene, frame) == 0) return false;
    root.gotoAndStop(frame, scene);
    return true;
  }
  std::vector<Shown> buttons() const {
    std::vector<Shown> out;
    stage.forEach([&](rt::Clip& c) {
      if (c.kind() != rt::Kind::Button || !c.shown() || c.width() <= 0 || c.height() <= 0) return;
      rt::Point o = c.stageOrigin();
      out.push_back({c.name(), o.x, o.y, c.width(), c.height()});
    });
    return out;
  }
};

bool near(const std::uint8_t* p, Rgba c, int tolerance = 10) {
  return std::abs(p[0] - c.r) <= tolerance && std::abs(p[1] - c.g) <= tolerance && std::abs(p[2] - c.b) <= tolerance;
}

int checkShot(const std::string& file, int w, int h, const std::vector<Shown>& buttons) {
  std::string error;
  auto px = app::window::readPng(file, error);
  if (!px) {
    std::cerr << error << "\n";
    return 1;
  }
  if (px->width != w || px->height != h) {
    std::cerr << "the screenshot is " << px->width << "x" << px->height << ", not " << w << "x" << h << "\n";
    return 1;
  }
  if (buttons.empty()) {
    std::cerr << "no buttons to look for\n";
    return 1;
  }
  app::window::Letterbox box = app::window::fitStage(w, h);
  auto pixel = [&](int x, int y) { return px->rgba.data() + (static_cast<std::size_t>(y) * w + x) * 4; };

  // Not blank: a good part of the stage is something other than the empty stage.
  long drawn = 0, total = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      rt::Point s = box.toStage({x + 0.5, y + 0.5});
      if (!box.onStage(s)) continue;
      ++total;
      if (!near(pixel(x, y), palette::kStage, 4)) ++drawn;
    }
  std::cout << "drawn on " << drawn << " of " << total << " stage pixels\n";
  if (drawn * 50 < total) {
    std::cerr << "the screenshot is (nearly) blank\n";
    return 1;
  }

  // Each button's rectangle is mostly the button colour (its label takes the rest), and the
  // button colour is found nowhere else.
  int failures = 0;
  std::vector<bool> inside(static_cast<std::size_t>(w) * h, false);
  for (const Shown& b : buttons) {
    rt::Point a = box.toWindow({b.x, b.y}), z = box.toWindow({b.x + b.w, b.y + b.h});
    long fill = 0, all = 0;
    for (int y = static_cast<int>(a.y); y < static_cast<int>(z.y) + 1 && y < h; ++y)
      for (int x = static_cast<int>(a.x); x < static_cast<int>(z.x) + 1 && x < w; ++x) {
        if (x < 0 || y < 0) continue;
        inside[static_cast<std::size_t>(y) * w + x] = true;
        // Leave out the edge: it is the edge colour.
        if (x < a.x + 3 || x > z.x - 3 || y < a.y + 3 || y > z.y - 3) continue;
        ++all;
        if (near(pixel(x, y), palette::kButtonFill)) ++fill;
      }
    std::cout << b.name << ": button colour on " << fill << " of " << all << " pixels\n";
    if (all == 0 || fill * 10 < all * 6) {
      std::cerr << "no button drawn where " << b.name << " stands\n";
      ++failures;
    }
  }
  long stray = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (!inside[static_cast<std::size_t>(y) * w + x] && near(pixel(x, y), palette::kButtonFill, 2)) ++stray;
  std::cout << "button colour outside the buttons: " << stray << " pixels\n";
  if (stray * 200 > total) {
    std::cerr << "the button colour shows where no button stands\n";
    ++failures;
  }
  return failures ? 1 : 0;
}

int usage() {
  std::cerr << "usage: window_e2e_helper buttons SCENE FRAME | window-point W H SCENE FRAME NAME |\n"
               "       after-tap SCENE FRAME NAME | check-shot FILE W H SCENE FRAME\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> a(argv + 1, argv + argc);
  if (a.empty()) return usage();
  Game g;
  auto go = [&](const std::string& scene, const std::string& frame) {
    if (g.go(scene, std::stoi(frame))) return true;
    std::cerr << "no frame " << frame << " in scene " << scene << "\n";
    return false;
  };
  if (a[0] == "buttons" && a.size() == 3) {
    if (!go(a[1], a[2])) return 1;
    for (const Shown& b : g.buttons()) std::cout << b.name << " " << b.x << " " << b.y << " " << b.w << " " << b.h << "\n";
    return 0;
  }
  if (a[0] == "window-point" && a.size() == 6) {
    if (!go(a[3], a[4])) return 1;
    for (const Shown& b : g.buttons())
      if (b.name == a[5]) {
        rt::Point p = app::window::fitStage(std::stoi(a[1]), std::stoi(a[2])).toWindow({b.x + b.w / 2, b.y + b.h / 2});
        std::cout << static_cast<int>(p.x) << " " << static_cast<int>(p.y) << "\n";
        return 0;
      }
    std::cerr << "no button " << a[5] << " shown\n";
    return 1;
  }
  if (a[0] == "after-tap" && a.size() == 4) {
    if (!go(a[1], a[2])) return 1;
    if (!g.stage.tap(a[3])) {
      std::cerr << "no instance " << a[3] << " shown\n";
      return 1;
    }
    std::cout << "position " << g.stage.root()->scene() << " " << g.stage.root()->frame() << "\n";
    if (g.system.quitRequested()) std::cout << "quit\n";
    return 0;
  }
  if (a[0] == "check-shot" && a.size() == 6) {
    if (!go(a[4], a[5])) return 1;
    return checkShot(a[1], std::stoi(a[2]), std::stoi(a[3]), g.buttons());
  }
  return usage();
}
