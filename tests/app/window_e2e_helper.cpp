// What the window's end-to-end test needs to know from the game and from a screenshot:
//   buttons SCENE FRAME                     the buttons shown there: NAME X Y W H (stage units)
//   window-point W H SCENE FRAME NAME       where to click that button in a W x H window
//   after-tap SCENE FRAME NAME              the game timeline's position after a headless tap,
//                                           and "quit" when the tap quits the game
//   check-shot FILE W H SCENE FRAME         the screenshot shows the stage with those buttons
//   script-point W H SCRIPT NAME            where to click NAME in a W x H window once the
//                                           headless SCRIPT has run (nested controls included)
//   check-xwd FILE W H SCRIPT               an X window dump of the window shows every control
//                                           that the headless SCRIPT leaves shown
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <optional>
#include <vector>

#include "app/script_runner.h"
#include "app/window/controls.h"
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
  // Runs a headless script from start-up, as the program's driver does.
  bool run(const std::string& file) {
    stage.start(game::kGameTimelineSymbol);
    std::ifstream in(file);
    if (!in) {
      std::cerr << "cannot read " << file << "\n";
      return false;
    }
    app::ScriptRunner runner(stage, std::cerr, [this] { return system.quitRequested(); });
    return runner.run(in) == 0;
  }
  // Every control shown and drawn as a button, nested ones too.
  std::vector<Shown> controls() const {
    std::vector<Shown> out;
    stage.forEach([&](rt::Clip& c) {
      if (!c.parent() || !c.shown() || !app::window::drawnAsButton(c)) return;
      rt::Point o = c.stageOrigin();
      out.push_back({c.name(), o.x, o.y, c.width(), c.height()});
    });
    return out;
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

// An X window dump (xwd, ZPixmap, 24 or 32 bits a pixel) as RGBA.
std::optional<app::window::RgbaPixels> readXwd(const std::string& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  std::string b((std::istreambuf_iterator<char>(in)), {});
  auto field = [&](int i) -> std::uint32_t {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data()) + i * 4;
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
  };
  if (b.size() < 100 || field(1) != 7 || field(2) != 2) {
    error = file + " is not an X window dump of pixels";
    return std::nullopt;
  }
  const std::uint32_t header = field(0), width = field(4), height = field(5), order = field(7), bits = field(11),
                      line = field(12), ncolours = field(19);
  const std::uint32_t masks[3] = {field(14), field(15), field(16)};
  const std::size_t start = header + std::size_t(ncolours) * 12;
  if ((bits != 32 && bits != 24) || b.size() < start + std::size_t(line) * height) {
    error = file + ": an X window dump of a kind not read here";
    return std::nullopt;
  }
  app::window::RgbaPixels px;
  px.width = static_cast<int>(width);
  px.height = static_cast<int>(height);
  const unsigned bytes = bits / 8;
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x) {
      const auto* p = reinterpret_cast<const unsigned char*>(b.data()) + start + std::size_t(y) * line + x * bytes;
      std::uint32_t v = 0;
      for (unsigned k = 0; k < bytes; ++k) v |= std::uint32_t(p[order == 0 ? k : bytes - 1 - k]) << (8 * k);
      for (std::uint32_t m : masks) {
        int shift = 0;
        while (m && !((m >> shift) & 1)) ++shift;
        px.rgba.push_back(static_cast<std::uint8_t>((v & m) >> shift));
      }
      px.rgba.push_back(255);
    }
  return px;
}

bool near(const std::uint8_t* p, Rgba c, int tolerance = 10) {
  return std::abs(p[0] - c.r) <= tolerance && std::abs(p[1] - c.g) <= tolerance && std::abs(p[2] - c.b) <= tolerance;
}

int checkShot(const std::string& file, int w, int h, const std::vector<Shown>& buttons) {
  std::string error;
  auto px = file.ends_with(".xwd") ? readXwd(file, error) : app::window::readPng(file, error);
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
               "       after-tap SCENE FRAME NAME | check-shot FILE W H SCENE FRAME |\n"
               "       script-point W H SCRIPT NAME | check-xwd FILE W H SCRIPT\n";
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
  if (a[0] == "script-point" && a.size() == 5) {
    if (!g.run(a[3])) return 1;
    const rt::Clip* c = g.stage.findShown(a[4]);
    if (!c) {
      std::cerr << "no instance " << a[4] << " shown after " << a[3] << "\n";
      return 1;
    }
    rt::Point o = c->stageOrigin();
    rt::Point p = app::window::fitStage(std::stoi(a[1]), std::stoi(a[2])).toWindow({o.x + c->width() / 2, o.y + c->height() / 2});
    std::cout << static_cast<int>(p.x) << " " << static_cast<int>(p.y) << "\n";
    return 0;
  }
  if (a[0] == "check-xwd" && a.size() == 5) {
    if (!g.run(a[4])) return 1;
    return checkShot(a[1], std::stoi(a[2]), std::stoi(a[3]), g.controls());
  }
  return usage();
}
