#include "app/settings.h"

#include <algorithm>
#include <charconv>

namespace app {

namespace {
using Taker = bool (*)(Settings&, const std::vector<std::string>& args, std::string& error);

struct Option {
  const char* flag;
  const char* arg;   ///< its arguments' names, one word each
  const char* help;
  std::string Settings::*field = nullptr;  ///< takes its one argument as it stands...
  Taker take = nullptr;                    ///< ...or this checks and takes its arguments
};

template <class T>
bool number(const std::string& text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

bool takeTick(const std::string& flag, const std::string& text, std::optional<std::uint64_t>& out,
              std::string& error) {
  std::uint64_t t;
  if (!number(text, t)) {
    error = flag + ": \"" + text + "\" is not a tick number";
    return false;
  }
  out = t;
  return true;
}

bool takeScreenshot(Settings& s, const std::vector<std::string>& a, std::string& error) {
  s.screenshotFile = a[1];
  return takeTick("--screenshot-at", a[0], s.screenshotTick, error);
}

bool takeQuitAt(Settings& s, const std::vector<std::string>& a, std::string& error) {
  return takeTick("--quit-at", a[0], s.quitAt, error);
}

bool takeStartAt(Settings& s, const std::vector<std::string>& a, std::string& error) {
  if (!number(a[1], s.startFrame) || s.startFrame < 1) {
    error = "--start-at: \"" + a[1] + "\" is not a frame number";
    return false;
  }
  s.startScene = a[0];
  return true;
}

bool takeWindowSize(Settings& s, const std::vector<std::string>& a, std::string& error) {
  auto x = a[0].find('x');
  int w = 0, h = 0;
  if (x == std::string::npos || !number(a[0].substr(0, x), w) || !number(a[0].substr(x + 1), h) || w < 1 ||
      h < 1 || w > 16384 || h > 16384) {
    error = "--window-size needs WIDTHxHEIGHT in pixels, as 1100x800";
    return false;
  }
  s.windowWidth = w;
  s.windowHeight = h;
  return true;
}
const Option kOptions[] = {
    {"--script", "FILE", "the script to run headless (- for standard input)", &Settings::script},
    {"--asset-base", "URL", "the asset server's base address (http://, https:// or file://)",
     &Settings::assetBase},
    {"--save-dir", "DIR", "the folder of the saved position", &Settings::saveDir},
    {"--social-page", "URL", "the game's page on a social network", &Settings::socialPage},
    {"--store-page", "URL", "the game's store page", &Settings::storePage},
    {"--audio-out", "FILE", "headless: write what would be heard to a WAV file", &Settings::audioOut},
    {"--window-size", "WxH", "window: its first size in pixels (825x600)", nullptr, takeWindowSize},
    {"--start-at", "SCENE FRAME", "window: send the game timeline there after start-up, as goto does",
     nullptr, takeStartAt},
    {"--screenshot-at", "TICK FILE", "window: save the frame drawn at that tick as a PNG file", nullptr,
     takeScreenshot},
    {"--quit-at", "TICK", "window: end the program after that tick", nullptr, takeQuitAt},
};

std::size_t argCount(const Option& o) {
  std::string_view names(o.arg);
  return 1 + static_cast<std::size_t>(std::count(names.begin(), names.end(), ' '));
}
}  // namespace

std::optional<Settings> parseSettings(const std::vector<std::string>& args, std::string& error) {
  Settings s;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--headless") {
      s.headless = true;
      continue;
    }
    if (a == "--help" || a == "-h") {
      s.help = true;
      continue;
    }
    if (a == "--report") {
      s.report = true;
      continue;
    }
    bool known = false;
    for (const Option& o : kOptions) {
      if (a != o.flag) continue;
      std::size_t n = argCount(o);
      if (i + n >= args.size()) {
        error = a + " needs " + o.arg;
        return std::nullopt;
      }
      if (o.field) {
        s.*o.field = args[i + 1];
      } else if (!o.take(s, std::vector<std::string>(args.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                                     args.begin() + static_cast<std::ptrdiff_t>(i + n) + 1),
                         error)) {
        return std::nullopt;
      }
      i += n;
      known = true;
    }
    if (!known) {
      error = "unknown option " + a;
      return std::nullopt;
    }
  }
  if (s.headless && s.script.empty() && !s.help) {
    error = "--headless needs --script FILE";
    return std::nullopt;
  }
  return s;
}

void printUsage(std::ostream& out) {
  constexpr std::size_t kColumn = 27;
  auto line = [&](const std::string& left, const char* help) {
    out << "  " << left << std::string(left.size() < kColumn ? kColumn - left.size() : 1, ' ') << help << "\n";
  };
  out << "usage: tarnelle [options]\n";
  line("--headless", "run without a window, driven by a script");
  for (const Option& o : kOptions) line(std::string(o.flag) + " " + o.arg, o.help);
  line("--report", "window: print each tap made with the pointer, and the game timeline's position after it and at exit");
  line("--help", "this text");
}

std::optional<std::string> assetBaseUrl(const Settings& settings, const std::string& placeholder,
                                        std::string& error) {
  std::string base = settings.assetBase.empty() ? placeholder : settings.assetBase;
  std::string lower = base;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  // What follows the scheme: a host for http(s), an absolute folder for file.
  auto rest = [&](const std::string& scheme) -> std::optional<std::string> {
    if (lower.rfind(scheme, 0) != 0) return std::nullopt;
    return base.substr(scheme.size());
  };
  for (const char* scheme : {"http://", "https://"})
    if (auto r = rest(scheme); r && !r->empty() && r->front() != '/') return base;
  if (auto r = rest("file://"); r && !r->empty() && r->front() == '/') return base;
  error = "--asset-base must be an http://HOST, https://HOST or file:///FOLDER address, not \"" + base + "\"";
  return std::nullopt;
}

}  // namespace app
