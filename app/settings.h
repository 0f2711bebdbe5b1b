#pragma once
// What the program is told on its command line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/audio/decoded_sound.h"

namespace app {

struct Settings {
  bool headless = false;
  std::string script;        ///< headless script, "-" for standard input
  std::string assetBase;     ///< asset server base address; empty: the built placeholder folder
  std::string saveDir;       ///< folder of the saved record; empty: the per-user data folder
  std::string socialPage = "https://example.org/tarnelle/social";  ///< a setting; no real page is known yet
  std::string storePage = "https://example.org/tarnelle/store";
  std::string audioOut;      ///< headless: write what would be heard to this WAV file
  /// The most one sound may decode to, in seconds: a small file can stand for hours of sound.
  int maxSoundSeconds = platform::audio::kDefaultMaxSoundSeconds;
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
/// the build makes) when that is empty. Parsed as a URL by libcurl: an http:// or https://
/// address with a host, or a file:// address of an absolute folder, given back as "file://"
/// and the folder's path, decoded. Nothing and a message for anything else, also for a query
/// or a fragment, which the assets' paths could not follow.
std::optional<std::string> assetBaseUrl(const Settings& settings, const std::string& placeholder,
                                        std::string& error);

/// What is wrong at start-up without stopping the game, one line each for standard error: a
/// file:// --asset-base whose folder is not there (every asset would be missing), a save
/// folder that cannot be used (nothing would be saved). `saveFolder` is the records' folder.
std::vector<std::string> startupWarnings(const Settings& settings, const std::string& baseUrl,
                                         const std::filesystem::path& saveFolder);

}  // namespace app
