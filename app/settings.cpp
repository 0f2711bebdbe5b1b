#include "app/settings.h"

namespace app {

namespace {
struct Option {
  const char* flag;
  const char* arg;
  const char* help;
  std::string Settings::*field;
};
const Option kOptions[] = {
    {"--script", "FILE", "the script to run headless (- for standard input)", &Settings::script},
    {"--asset-base", "URL", "the asset server's base address (http://, https:// or file://)",
     &Settings::assetBase},
    {"--save-dir", "DIR", "the folder of the saved position", &Settings::saveDir},
    {"--social-page", "URL", "the game's page on a social network", &Settings::socialPage},
    {"--store-page", "URL", "the game's store page", &Settings::storePage},
    {"--audio-out", "FILE", "headless: write what would be heard to a WAV file", &Settings::audioOut},
};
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
    bool known = false;
    for (const Option& o : kOptions) {
      if (a != o.flag) continue;
      if (i + 1 >= args.size()) {
        error = a + " needs " + o.arg;
        return std::nullopt;
      }
      s.*o.field = args[++i];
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
  out << "usage: tarnelle [options]\n"
         "  --headless            run without a window, driven by a script\n";
  for (const Option& o : kOptions) {
    std::string left = std::string(o.flag) + " " + o.arg;
    out << "  " << left << std::string(left.size() < 22 ? 22 - left.size() : 1, ' ') << o.help << "\n";
  }
  out << "  --help                this text\n";
}

}  // namespace app
