// The headless driver's script commands and its exit statuses.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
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
      {"where nowhere\n", 0, ""},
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

TEST(ScriptRunner, WhereGivesThePlaceAndSizeOfTheTopmostShownInstanceInNumbersPressTakes) {
  HeadlessGame g;
  std::string err;
  EXPECT_EQ(g.run("where\n", &err), 2);
  EXPECT_NE(err.find("where needs an instance name"), std::string::npos) << err;
  ASSERT_EQ(g.run("where boutonA\ntick 846\nwhere boutonA\n"), 0);
  auto at = g.trace.matching(" at boutonA");
  ASSERT_EQ(at.size(), 2u);
  EXPECT_EQ(at[0], "T0 at boutonA none");
  std::istringstream words(at[1]);
  std::string tick, kind, name;
  long x, y, w, h;
  ASSERT_TRUE(words >> tick >> kind >> name >> x >> y >> w >> h) << at[1];
  EXPECT_EQ(tick, "T846");
  const rt::Clip* button = g.stage->findShown("boutonA");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(x, std::lround(button->stageOrigin().x));
  EXPECT_EQ(y, std::lround(button->stageOrigin().y));
  EXPECT_EQ(w, std::lround(button->width()));
  EXPECT_EQ(h, std::lround(button->height()));
  // Pressed and released just inside that box, it is tapped: new game.
  std::string inside = std::to_string(x + 1) + " " + std::to_string(y + 1);
  ASSERT_EQ(g.run("press " + inside + "\nrelease " + inside + "\n"), 0);
  EXPECT_EQ(g.root().scene(), "hunter");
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
