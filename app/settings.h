#pragma once
// What the program is told on its command line.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace app {

struct Settings {
  bool headless = false;
  std::string script;        ///< headless script, "-" for standard input
  std::string assetBase;     ///< asset server base address; empty: the built placeholder folder
  std::string saveDir;       ///< folder of the saved record; empty: the per-user data folder
  std::string socialPage = "https://example.org/tarnelle/social";  ///< a setting; no real page is known yet
  std::string storePage = "https://example.org/tarnelle/store";
  std::string audioOut;      ///< headless: write what would be heard to this WAV file
  bool help = false;
};

/// Parses the arguments; nothing and a message on a bad one.
std::optional<Settings> parseSettings(const std::vector<std::string>& args, std::string& error);
void printUsage(std::ostream& out);

/// The base address the fetcher is given: `settings.assetBase`, or `placeholder` (the folder
/// the build makes) when that is empty. Only http://, https:// and file:// addresses are taken;
/// nothing and a message for any other.
std::optional<std::string> assetBaseUrl(const Settings& settings, const std::string& placeholder,
                                        std::string& error);

}  // namespace app
