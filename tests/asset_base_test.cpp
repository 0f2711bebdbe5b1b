// Which asset base addresses the program takes, and what an empty one means.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/settings.h"

namespace {

// Checks the asset base setting at two levels: a table of addresses goes straight to the settings
// function, then the built program is run and judged by its exit code. A refused base must give no
// URL and an error naming the option, and make the program exit with 2.
TEST(AssetBase, OnlyHttpHttpsAndFileAddressesAreTaken) {
  const std::string placeholder = "file:///build/assets";
  const std::pair<const char*, const char*> cases[] = {
      // given, taken ("" when refused)
      {"", "file:///build/assets"},
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
      {"https://assets.example.org/prefix", "https://assets.example.org/prefix"},
      {"HTTP://example.org", "HTTP://example.org"},
      {"file:///srv/assets", "file:///srv/assets"},
      // A file address is handed on as its folder, decoded.
      {"file://localhost/srv/assets", "file:///srv/assets"},
      {"file:///srv/my%20assets", "file:///srv/my assets"},
      {"file:///srv/a%00b", ""},
      {"ftp://example.org", ""},
      {"http://", ""},
      {"http:///path", ""},
      {"file://relative", ""},
      {"/srv/assets", ""},
      {"example.org", ""},
      {"javascript:alert(1)", ""},
  };
  for (const auto& [given, taken] : cases) {
    app::Settings s;
    s.assetBase = given;
    std::string error;
    auto url = app::assetBaseUrl(s, placeholder, error);
    // An empty second column marks a refusal. The empty base in the first row is not one: it
    // yields the placeholder.
    if (*taken) {
      ASSERT_TRUE(url) << given;
      EXPECT_EQ(*url, taken);
    } else {
      EXPECT_FALSE(url) << given;
      EXPECT_NE(error.find("--asset-base"), std::string::npos) << given;
    }
  }
}

int runProgram(const std::string& args) {
  int status = std::system((std::string(TARNELLE_BINARY) + " " + args + " >/dev/null 2>&1").c_str());
  // A run ended by a signal gives -1, so a crash matches neither expected code.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(AssetBase, ProgramRefusesABadBaseAndWaitsForFetchesWithAGoodOne) {
  auto script = std::filesystem::temp_directory_path() / ("asset_base_" + std::to_string(::getpid()) + ".txt");
  // The unnamed stream closes at the end of this statement, so the script is complete on disk
  // before the program reads it.
  std::ofstream(script) << "tick 2\nwait-fetches 2000\ntick 1\n";
  EXPECT_EQ(runProgram("--headless --script " + script.string() + " --asset-base ftp://example.org"), 2);
  EXPECT_EQ(runProgram("--headless --script " + script.string()), 0);
  EXPECT_EQ(runProgram("--headless --script " + script.string() + " --asset-base http://127.0.0.1:1"), 0);
  std::filesystem::remove(script);
}

}  // namespace
