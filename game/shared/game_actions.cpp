/*
 * Holds the page addresses and the actions that leave the current scene: back to the intro, out of
 * the application, or out to the browser. Quitting and opening go through the stage's system
 * service; without one, only the trace line is left.
 */
#include "game/shared/game_actions.h"

#include <cctype>

#include "game/shared/sound_cue.h"
#include "runtime/stage.h"

namespace game {

namespace {
WebPages& pages() {
  static WebPages p;
  return p;
}

// Only `s` is lowered, so `prefix` must be given in lower case.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}
}  // namespace

void setWebPages(WebPages p) { pages() = std::move(p); }
const WebPages& webPages() { return pages(); }

void GoHome(rt::Clip& anyClip, const std::function<void()>& between) {
  rt::Clip& timeline = anyClip.root();
  // Comes before `between`, so that a click started there is not silenced by this call.
  StopAllSounds(anyClip);
  if (between) between();
  timeline.gotoAndStop(1, "intro");
}

void QuitGame(rt::Clip& anyClip) {
  rt::Stage& stage = anyClip.stage();
  stage.trace("quit");
  if (rt::SystemService* system = stage.services().system) system->quit();
}

bool isOpenableUrl(std::string_view url) {
  std::size_t rest;
  if (startsWithNoCase(url, "https://")) rest = 8;
  else if (startsWithNoCase(url, "http://")) rest = 7;
  else return false;
  if (url.size() > 2048) return false;
  // Read as unsigned, bytes beyond ASCII compare above 0x7f and are refused too.
  for (unsigned char c : url)
    if (c <= 0x20 || c >= 0x7f) return false;
  // A host comes first.
  std::string_view authority = url.substr(rest, url.find_first_of("/?#", rest) - rest);
  return !authority.empty() && authority[0] != ':';
}

void OpenWebPage(rt::Clip& anyClip, std::string_view url) {
  if (!isOpenableUrl(url)) return;
  rt::Stage& stage = anyClip.stage();
  stage.trace("open " + std::string(url));
  if (rt::SystemService* system = stage.services().system) system->openUrl(std::string(url));
}

}  // namespace game
