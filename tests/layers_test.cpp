// The runtime and the game know nothing of the platform: no SDL, no network, no decoder, and
// nothing of platform/ or app/. They reach the outside only through the runtime's services.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// What an include of the two lower layers may not name, by the start of its path.
const char* const kForbidden[] = {"SDL", "curl/", "mpg123", "png", "turbojpeg", "jpeglib", "lame/", "stb/",
                                  "httplib", "platform/", "app/", "tools/"};

std::vector<std::string> violations(const fs::path& folder) {
  std::vector<std::string> out;
  const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    if (!e.is_regular_file()) continue;
    const std::string ext = e.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    std::ifstream in(e.path());
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      const std::string target = m[1];
      for (const char* bad : kForbidden)
        if (target.rfind(bad, 0) == 0)
          out.push_back(e.path().string() + ":" + std::to_string(n) + " includes " + target);
    }
  }
  return out;
}

TEST(Layers, TheRuntimeAndTheGameIncludeNothingOfThePlatform) {
  for (const char* layer : {"runtime", "game"}) {
    const fs::path folder = fs::path(TARNELLE_SOURCE_DIR) / layer;
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    for (const std::string& v : violations(folder)) ADD_FAILURE() << v;
  }
}

TEST(Layers, TheCheckFindsAForbiddenInclude) {
  testing_support::TempDir dir("layers");
  std::ofstream(dir / "bad.cpp") << "#include \"runtime/clip.h\"\n#include <SDL.h>\n  #  include \"platform/fetch.h\"\n";
  std::ofstream(dir / "good.h") << "#include <string>\n#include \"game/shared/sound_cue.h\"\n";
  EXPECT_EQ(violations(dir.path()).size(), 2u);
}

}  // namespace
