// The placeholder sound files, one per file the game requests.
#include <fstream>
#include <stdexcept>
#include <string>

#include "game/shared/sound_files.h"
#include "tools/assets.h"
#include "tools/placeholder_sounds.h"

namespace {

void writeSounds(const std::filesystem::path& root) {
  // Each path must start with a slash, which is cut off below: joining an absolute path would
  // replace root instead of extending it.
  for (std::string_view path : game::soundFiles()) {
    // "/tarnelle/audio/x.mp3" lands at ROOT/tarnelle/audio/x.mp3.
    std::filesystem::path file = root / std::string(path.substr(1));
    std::filesystem::create_directories(file.parent_path());
    auto bytes = tools::placeholderMp3(path);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // One test covers both a failed open and a failed write; the throw ends the run at the first
    // bad file.
    if (!out) throw std::runtime_error("cannot write " + file.string());
  }
}

const tools::RegisterGenerator kSounds("sounds", writeSounds);

}  // namespace
