// The headless driver's script commands and its exit statuses.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/harness.h"
#include "tests/temp_dir.h"

namespace {

using HeadlessGame = harness::StartedGame;

struct Row {
  const char* script;
  int status;
  const char* error;  // part of the message on standard error, "" for none
};

TEST(ScriptRunner, CommandsAndFailures) {
  const Row rows[] = {
      {"# a comment\n\ntick 3\n", 0, ""},
      {"tap nowhere\n", 2, "no instance named nowhere is shown (game timeline at ouverture 1)"},
      {"tick 846\ntap boutonA\n", 0, ""},
      {"await boutonA\n", 0, ""},
      {"await boutonA 100\n", 2, "no instance named boutonA shown after 100 ticks"},
      {"goto crime 66\n", 2, "no frame 66 in scene crime"},
      {"goto nowhere 1\n", 2, "no frame 1 in scene nowhere"},
      {"goto intro 4294967298\n", 2, "no frame 4294967298 in scene intro"},
      {"goto chercherTom 40\n", 0, ""},
      {"tick\n", 2, "tick needs a number"},
      {"jump 3\n", 2, "unknown command jump"},
      {"press 10 10\nmove 20 20\nrelease 20 20\n", 0, ""},
  };
  for (const Row& r : rows) {
    HeadlessGame g;
    std::string err;
    EXPECT_EQ(g.run(r.script, &err), r.status) << r.script;
    if (*r.error) EXPECT_NE(err.find(r.error), std::string::npos) << err;
    else EXPECT_EQ(err, "") << r.script;
  }
}

TEST(ScriptRunner, AwaitReturnsOnTheTickTheInstanceIsShown) {
  HeadlessGame g;
  ASSERT_EQ(g.run("await boutonA\n"), 0);
  EXPECT_EQ(g.stage->ticks(), 846u);
}

TEST(ScriptRunner, GotoStopsTheTimelineThereAsALoadDoes) {
  HeadlessGame g;
  ASSERT_EQ(g.run("goto boulangerie 30\n"), 0);
  EXPECT_EQ(g.root().scene(), "boulangerie");
  EXPECT_EQ(g.root().frame(), 30);
  EXPECT_FALSE(g.root().playing());
}

// The program itself, as outside tools run it.
std::string runProgram(const std::string& script, int& status) {
  testing_support::TempDir dir("script");
  std::string path = (dir / "script.txt").string();
  std::ofstream(path) << script;
  std::string cmd = std::string(TARNELLE_BINARY) + " --headless --script " + path + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  std::array<char, 4096> buf;
  while (std::size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
  int rc = pclose(p);
  status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return out;
}

TEST(Program, PrintsTheTraceAndExitsWithTheScriptsStatus) {
  int status = -1;
  std::string out = runProgram("tick 846\n", status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out.rfind("T0 frame ouverture 1\n", 0), 0u);
  EXPECT_NE(out.find("\nT846 frame intro 2\n"), std::string::npos);

  out = runProgram("tap boutonA\n", status);
  EXPECT_EQ(status, 2);
  EXPECT_NE(out.find("boutonA"), std::string::npos);
}

}  // namespace
