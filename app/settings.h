#pragma once
// What the program is told on its command line.
#include <cstdint>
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

  // The window, and what tests and tools ask of it.
  int windowWidth = 825;     ///< the window's first size in pixels
  int windowHeight = 600;
  std::string startScene;    ///< after start-up, send the game timeline to this scene...
  int startFrame = 0;        ///< ...and frame, as the headless `goto` does (empty scene: no)
  std::optional<std::uint64_t> screenshotTick;  ///< save the frame drawn at that tick...
  std::string screenshotFile;                   ///< ...as a PNG file
  std::optional<std::uint64_t> quitAt;          ///< end the program after that tick
  bool report = false;       ///< print the pointer's taps, and the game timeline's position after each and at exit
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
