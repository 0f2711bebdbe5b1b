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
