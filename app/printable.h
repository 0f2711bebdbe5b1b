#pragma once
// Outside text (a script's words, a file name, an address) made fit for a message.
#include <string>
#include <string_view>

namespace app {

/// Bytes that are not printable ASCII as \xHH, a backslash doubled, and no more than the first
/// 64 bytes: a binary file given as a script cannot reach the terminal raw.
inline std::string printable(std::string_view text) {
  constexpr std::size_t kMax = 64;
  static const char hex[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < text.size() && i < kMax; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\\')
      out += "\\\\";
    else if (c >= 0x20 && c < 0x7f)
      out += static_cast<char>(c);
    else
      out += {'\\', 'x', hex[c >> 4], hex[c & 15]};
  }
  if (text.size() > kMax) out += "...";
  return out;
}

}  // namespace app
