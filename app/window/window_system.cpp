/*
 * Passes an address to SDL only after checking its text; refusals and failures go to stderr, not
 * to the caller.
 */
#include "app/window/window_system.h"

#include <SDL.h>

#include <iostream>

namespace app::window {

bool isWebAddress(std::string_view url) {
  std::string lower;
  for (char c : url.substr(0, 8)) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  std::size_t rest;
  if (lower.rfind("https://", 0) == 0) rest = 8;
  else if (lower.rfind("http://", 0) == 0) rest = 7;
  else return false;
  if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
  for (char c : url) {
    // Where char is signed, bytes from 0x80 up would be negative and refused as below 0x20.
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  return true;
}

void WindowSystem::openUrl(const std::string& url) {
  if (!isWebAddress(url)) {
    std::cerr << "not opening \"" << url << "\": only http and https addresses are opened\n";
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0) std::cerr << "cannot open " << url << ": " << SDL_GetError() << "\n";
}

}  // namespace app::window
