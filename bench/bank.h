#pragma once
// The sound bank as the benches ask for it: its cues' paths and its files.
#include <set>
#include <string>
#include <vector>

#include "game/flow/sound_bank.h"

namespace bench {

/// The bank's 101 cues, in the order the frame makes them.
inline std::vector<std::string> bankCuePaths() {
  std::vector<std::string> paths;
  for (const auto& row : game::soundBankRows()) paths.emplace_back(row.path);
  return paths;
}

/// Its 24 distinct files, in order of path.
inline std::vector<std::string> bankFilePaths() {
  std::set<std::string> paths;
  for (const auto& row : game::soundBankRows()) paths.emplace(row.path);
  return {paths.begin(), paths.end()};
}

}  // namespace bench
