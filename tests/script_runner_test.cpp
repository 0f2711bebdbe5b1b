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
  std::string script;
  int status;
  std::string error;  // part of the message on standard error, "" for none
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
      // Numbers: plain decimal integers within their bounds, the whole word; nothing else.
      {"tick 0\nawait boutonA 1000000\npress 0 0\nrelease 550 400\nwait-fetches 600000\n", 0, ""},
      {"tick 99999999999\n", 2, "tick: \"99999999999\" is not a number of ticks (a whole number from 0 to 1000000)"},
      {"tick 1000001\n", 2, "\"1000001\" is not a number of ticks"},
      {"tick 0x10\n", 2, "\"0x10\" is not a number of ticks"},
      {"tick 1.5\n", 2, "\"1.5\" is not a number of ticks"},
      {"tick -1\n", 2, "\"-1\" is not a number of ticks"},
      {"tick +3\n", 2, "\"+3\" is not a number of ticks"},
      {"tick 99999999999999999999999\n", 2, "is not a number of ticks"},
      {"tick 3 4\n", 2, "tick takes a number of ticks, not also \"4\""},
      {"goto crime 1.5\n", 2, "goto: \"1.5\" is not a frame number"},
      {"goto intro 2x\n", 2, "goto: \"2x\" is not a frame number"},
      {"goto intro 2 3\n", 2, "goto takes a scene and a frame, not also \"3\""},
      {"move 1 2 3\n", 2, "move takes stage coordinates X Y, not also \"3\""},
      {"await x 3 junk\n", 2, "await takes an instance name and at most a number of ticks, not also \"junk\""},
      {"await boutonA 1000001\n", 2, "await: \"1000001\" is not a number of ticks"},
      {"press 1e308 1e308\n", 2, "press: \"1e308\" is not a stage X (a whole number from 0 to 550)"},
      {"release 10 401\n", 2, "release: \"401\" is not a stage Y (a whole number from 0 to 400)"},
      {"move 10.5 3\n", 2, "move: \"10.5\" is not a stage X"},
      {"wait-fetches 2147483648\n", 2, "wait-fetches: \"2147483648\" is not a number of milliseconds (a whole number from 0 to 600000)"},
      {"wait-fetches 99999999999\n", 2, "\"99999999999\" is not a number of milliseconds"},
      {"tap boutonA extra\n", 2, "tap takes an instance name, not also \"extra\""},
      {"tick 2\r\ntick 3\r\n", 0, ""},
      // The line a failure is on, and bytes of a binary file escaped in the message.
      {"tick 1\n\n# three\ntick x\n", 2, "script line 4: tick: \"x\""},
      {std::string("\x7f" "ELF\x02\x01\x00\xff\n", 9), 2, "script line 1: unknown command \\x7fELF\\x02\\x01\\x00\\xff ("},
      {"tap \x1b[2J\\\n", 2, "no instance named \\x1b[2J\\\\ is shown"},
      {"jump" + std::string(200, 'z') + "\n", 2, "unknown command jump" + std::string(60, 'z') + "... ("},
  };
  for (const Row& r : rows) {
    HeadlessGame g;
    std::string err;
    EXPECT_EQ(g.run(r.script, &err), r.status) << r.script;
    if (!r.error.empty()) EXPECT_NE(err.find(r.error), std::string::npos) << err;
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
