/*
 * Turns the command line into Settings and checks the addresses and folders they lead to.
 * parseSettings() looks arguments up in kOptions, which printUsage() lists as well, so a new row
 * there is both parsed and documented. assetBaseUrl() and startupWarnings() work on the finished
 * Settings: the first can refuse the asset base, the second only collects messages. A refused
 * value comes back as false or an empty optional, with the reason in `error`.
 */
#include "app/settings.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>

#include "app/printable.h"
#include "platform/net/curl_library.h"

namespace app {

namespace {
using Taker = bool (*)(Settings&, const std::vector<std::string>& args, std::string& error);

// Each row needs either field or take: parseSettings() calls take without a null test when field
// is null. A row with field must name exactly one argument, because only the word after the flag
// is stored.
struct Option {
  const char* flag;
  const char* arg;   ///< its arguments' names, one word each
  const char* help;
  std::string Settings::*field = nullptr;  ///< takes its one argument as it stands...
  Taker take = nullptr;                    ///< ...or this checks and takes its arguments
};

template <class T>
bool number(const std::string& text, T& out) {
  // The whole text must be used up: "12x" stops at the x and fails, as does an empty text. By then
  // `out` may already hold 12, so it counts only when the result is true.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

bool takeTick(const std::string& flag, const std::string& text, std::optional<std::uint64_t>& out,
              std::string& error) {
  // Read into a local, so `out` stays unset on a bad text. The type is unsigned, so "-1" is
  // refused.
  std::uint64_t t;
  if (!number(text, t)) {
    error = flag + ": \"" + text + "\" is not a tick number";
    return false;
  }
  out = t;
  return true;
}

// The words arrive in the order kOptions names them, TICK then FILE, and parseSettings() has made
// sure that both are there.
bool takeScreenshot(Settings& s, const std::vector<std::string>& a, std::string& error) {
  s.screenshotFile = a[1];
  return takeTick("--screenshot-at", a[0], s.screenshotTick, error);
}

bool takeQuitAt(Settings& s, const std::vector<std::string>& a, std::string& error) {
  return takeTick("--quit-at", a[0], s.quitAt, error);
}

bool takeStartAt(Settings& s, const std::vector<std::string>& a, std::string& error) {
  // Only the lower bound can be tested here: there is no stage yet to tell which scenes and frames
  // exist.
  if (!number(a[1], s.startFrame) || s.startFrame < 1) {
    error = "--start-at: \"" + a[1] + "\" is not a frame number";
    return false;
  }
  s.startScene = a[0];
  return true;
}

bool takeMaxSoundSeconds(Settings& s, const std::vector<std::string>& a, std::string& error) {
  constexpr int kMost = 3600;  // an hour is some 1.2 GB decoded
  // The number goes straight into s; a refused one is dropped with the whole Settings when
  // parseSettings() returns nothing.
  if (!number(a[0], s.maxSoundSeconds) || s.maxSoundSeconds < 1 || s.maxSoundSeconds > kMost) {
    error = "--max-sound-seconds: \"" + printable(a[0]) + "\" is not a whole number of seconds from 1 to " +
            std::to_string(kMost);
    return false;
  }
  return true;
}

bool takeWindowSize(Settings& s, const std::vector<std::string>& a, std::string& error) {
  auto x = a[0].find('x');
  int w = 0, h = 0;
  // Split at the first x: "1100x800x2" leaves "800x2", which number() refuses. The npos test
  // matters: without it "500" would pass as 500 by 500, since npos + 1 wraps to 0.
  if (x == std::string::npos || !number(a[0].substr(0, x), w) || !number(a[0].substr(x + 1), h) || w < 1 ||
      h < 1 || w > 16384 || h > 16384) {
    error = "--window-size needs WIDTHxHEIGHT in pixels, as 1100x800";
    return false;
  }
  s.windowWidth = w;
  s.windowHeight = h;
  return true;
}

// kOptions keeps only a pointer into this string, so it must live as long as the table and be
// defined above it, to be built first.
const std::string kMaxSoundHelp = "the most one sound may decode to; the rest of its file is not heard (" +
                                  std::to_string(platform::audio::kDefaultMaxSoundSeconds) + ")";

const Option kOptions[] = {
    {"--script", "FILE", "the script to run headless (- for standard input)", &Settings::script},
    {"--asset-base", "URL", "the asset server's base address (http://, https:// or file://)",
     &Settings::assetBase},
    {"--save-dir", "DIR", "the folder of the saved position", &Settings::saveDir},
    {"--social-page", "URL", "the game's page on a social network", &Settings::socialPage},
    {"--store-page", "URL", "the game's store page", &Settings::storePage},
    {"--audio-out", "FILE", "headless: write what would be heard to a WAV file", &Settings::audioOut},
    {"--max-sound-seconds", "SECONDS", kMaxSoundHelp.c_str(), nullptr, takeMaxSoundSeconds},
    {"--window-size", "WxH", "window: its first size in pixels (825x600)", nullptr, takeWindowSize},
    {"--start-at", "SCENE FRAME", "window: send the game timeline there after start-up, as goto does",
     nullptr, takeStartAt},
    {"--screenshot-at", "TICK FILE", "window: save the frame drawn at that tick as a PNG file", nullptr,
     takeScreenshot},
    {"--quit-at", "TICK", "window: end the program after that tick", nullptr, takeQuitAt},
};

std::size_t argCount(const Option& o) {
  std::string_view names(o.arg);
  // One more than the blanks between the names: "TICK FILE" has one blank and gives 2. A row
  // therefore takes at least one argument, and flags without any are handled in parseSettings()
  // itself.
  return 1 + static_cast<std::size_t>(std::count(names.begin(), names.end(), ' '));
}
}  // namespace

std::optional<Settings> parseSettings(const std::vector<std::string>& args, std::string& error) {
  Settings s;
  // Options may come in any order, and a repeated one overwrites the earlier value. --help does
  // not end the loop, so a bad argument after it is still refused.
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
      // i + n is the index of the option's last argument. With only "--screenshot-at 5", 0 + 2 is
      // not below the size of 2, so the file is missing.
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
      // Stops on the last argument taken; the outer loop's ++i then reaches the next option. `a`
      // still refers to the flag while the inner loop runs on.
      i += n;
      known = true;
    }
    if (!known) {
      error = "unknown option " + a;
      return std::nullopt;
    }
  }
  // Tested after the loop, because --script may follow --headless.
  if (s.headless && s.script.empty() && !s.help) {
    error = "--headless needs --script FILE";
    return std::nullopt;
  }
  return s;
}

void printUsage(std::ostream& out) {
  constexpr std::size_t kColumn = 30;
  auto line = [&](const std::string& left, const char* help) {
    // Pads the left part to 30 characters, so "--script FILE" with its 13 gets 17 blanks; one of
    // 30 or more gets a single blank.
    out << "  " << left << std::string(left.size() < kColumn ? kColumn - left.size() : 1, ' ') << help << "\n";
  };
  out << "usage: tarnelle [options]\n";
  line("--headless", "run without a window, driven by a script");
  for (const Option& o : kOptions) line(std::string(o.flag) + " " + o.arg, o.help);
  line("--report", "window: print each tap made with the pointer, and the game timeline's position after it and at exit");
  line("--help", "this text");
}

namespace {
// The pointer's type picks the overload: a URL handle and a text from libcurl are released by
// different functions. The library table must outlive whatever holds this deleter.
struct UrlDeleter {
  const platform::CurlLibrary* curl;
  void operator()(CURLU* u) const { curl->url_cleanup(u); }
  void operator()(char* text) const { curl->free(text); }
};

// A part of a parsed URL, empty when it has none.
std::string urlPart(const platform::CurlLibrary* curl, CURLU* url, CURLUPart part, unsigned flags = 0) {
  char* text = nullptr;
  if (curl->url_get(url, part, &text, flags) != CURLUE_OK || !text) return {};
  // The text is copied into the returned string before `owned` frees it.
  std::unique_ptr<char, UrlDeleter> owned(text, UrlDeleter{curl});
  return text;
}

bool startsWithNoCase(const std::string& s, const std::string& prefix) {
  return s.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin(), [](char p, char c) {
           return std::tolower(static_cast<unsigned char>(c)) == p;
         });
}
}  // namespace

std::optional<std::string> assetBaseUrl(const Settings& settings, const std::string& placeholder,
                                        std::string& error) {
  // The build's own folder, a plain file address: nothing to parse, and no libcurl to load.
  if (settings.assetBase.empty()) return placeholder;
  const std::string& base = settings.assetBase;
  auto refuse = [&](const std::string& why) -> std::optional<std::string> {
    error = "--asset-base \"" + printable(base) + "\": " + why +
            "; an http://HOST, https://HOST or file:///FOLDER address is needed";
    return std::nullopt;
  };
  const platform::CurlLibrary* curl = platform::curlLibrary();
  if (!curl) return refuse("cannot be parsed without libcurl");
  std::unique_ptr<CURLU, UrlDeleter> url(curl->url(), UrlDeleter{curl});
  if (!url) return refuse("cannot be parsed");
  // With no flags, libcurl neither guesses a scheme nor adds a default one, so an address without
  // a scheme fails here.
  if (CURLUcode rc = curl->url_set(url.get(), CURLUPART_URL, base.c_str(), 0); rc != CURLUE_OK)
    return refuse(curl->url_strerror(rc));
  // libcurl takes "http:/host" and "http:///host" as "http://host"; the address as written must
  // say what it means.
  const std::string scheme = urlPart(curl, url.get(), CURLUPART_SCHEME);
  if (!startsWithNoCase(base, scheme + "://")) return refuse("it does not start with " + scheme + "://");
  if (!urlPart(curl, url.get(), CURLUPART_QUERY).empty() || !urlPart(curl, url.get(), CURLUPART_FRAGMENT).empty())
    return refuse("a base address has no query or fragment");
  if (scheme == "http" || scheme == "https") {
    if (base.size() <= scheme.size() + 3 || base[scheme.size() + 3] == '/') return refuse("no host");
    return base;
  }
  if (scheme == "file") {
    std::string folder = urlPart(curl, url.get(), CURLUPART_PATH, CURLU_URLDECODE);
    if (folder.empty()) return refuse("no folder");
    return "file://" + folder;
  }
  return refuse("only http, https and file addresses are taken");
}

namespace {
// Why records cannot be written in `folder`, or nothing. The store makes missing folders, so the
// nearest one that exists decides.
std::optional<std::string> saveFolderProblem(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  if (folder.empty()) return "neither XDG_DATA_HOME nor HOME is set";
  std::error_code ec;
  // Made absolute so that the climb below has parents to go to and ends at the root, which has no
  // relative path.
  fs::path at = fs::absolute(folder, ec);
  if (ec) return ec.message();
  for (;;) {
    fs::file_status st = fs::status(at, ec);
    // With /data present but not /data/a, a folder /data/a/b climbs twice, and /data is what gets
    // tested.
    if (st.type() == fs::file_type::not_found && at.has_relative_path()) {
      at = at.parent_path();
      continue;
    }
    if (st.type() != fs::file_type::directory) return at.string() + " is not a folder";
    // Making an entry in a folder needs the right to search it as well as to write to it.
    if (::access(at.c_str(), W_OK | X_OK) != 0) return at.string() + " cannot be written to";
    return std::nullopt;
  }
}
}  // namespace

std::vector<std::string> startupWarnings(const Settings& settings, const std::string& baseUrl,
                                         const std::filesystem::path& saveFolder) {
  std::vector<std::string> out;
  // The placeholder folder is the build's own business; a folder given by hand is checked.
  if (!settings.assetBase.empty() && startsWithNoCase(baseUrl, "file://")) {
    std::error_code ec;
    std::string folder = baseUrl.substr(7);
    if (!std::filesystem::is_directory(folder, ec))
      out.push_back("--asset-base: the folder \"" + printable(folder) +
                    "\" does not exist: every sound and picture will be missing");
  }
  // The option is named only when it was given; otherwise the folder is the default one.
  if (auto problem = saveFolderProblem(saveFolder))
    out.push_back(std::string(settings.saveDir.empty() ? "" : "--save-dir: ") + "the position cannot be saved in \"" +
                  printable(saveFolder.string()) + "\": " + printable(*problem));
  return out;
}

}  // namespace app
