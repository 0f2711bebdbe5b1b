// The program itself, run twice on one save folder: the first run saves in the prologue and
// quits, the second loads that position from the title.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct ProgramRun {
  // Stays -1 when the pipe to the program cannot be opened or the run does not end by a normal
  // exit, so a check against 0 fails in both cases.
  int status = -1;
  std::string out;
};

ProgramRun runGame(const fs::path& script, const fs::path& saveDir) {
  std::string cmd = std::string("'") + TARNELLE_BINARY + "' --headless --script '" + script.string() + "' --save-dir '" +
                    saveDir.string() + "' 2>&1";
  ProgramRun r;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  std::size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  // The output is read to its end first. A program that filled the pipe while this side was
  // already waiting for it to exit would never finish.
  int st = ::pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

// Matches a whole trace line without its tick: the text must follow a space and run to a newline
// or the end. "save hunter 5" is thus not found in "T900 save hunter 50". `line` must not be
// empty, as the search moves on by its length.
bool hasLine(const std::string& out, const std::string& line) {
  std::size_t pos = 0;
  while ((pos = out.find(line, pos)) != std::string::npos) {
    bool startsAfterTick = pos > 0 && out[pos - 1] == ' ';
    bool endsLine = pos + line.size() == out.size() || out[pos + line.size()] == '\n';
    if (startsAfterTick && endsLine) return true;
    pos += line.size();
  }
  return false;
}

TEST(ProgramRuns, APositionSavedBeforeQuittingIsLoadedByTheNextRun) {
  // mkdtemp writes the chosen name over the six X in place, so it needs a modifiable string.
  std::string t = (fs::temp_directory_path() / "tarnelle-runs-XXXXXX").string();
  fs::path dir = ::mkdtemp(t.data());
  fs::path saves = dir / "saves";
  // The temporary stream closes at the end of the statement, so the script is complete on disk
  // before the program opens it.
  std::ofstream(dir / "first") << "await boutonA\ntap boutonA\ntick 5\ntap passervideo\nawait btzzzzzzz\n"
                                  "tap btzzzzzzz\nawait next1\ntap next1\ntap portail1\ntap save1\n"
                                  "tap playplay\ntick 8\ntap QUITTER\ntap playplayplay\n";
  std::ofstream(dir / "second") << "await charge1\ntap charge1\ntick 3\n";

  ProgramRun first = runGame(dir / "first", saves);
  EXPECT_EQ(first.status, 0) << first.out.substr(first.out.size() > 2000 ? first.out.size() - 2000 : 0);
  EXPECT_TRUE(hasLine(first.out, "save hunter 5"));
  EXPECT_TRUE(hasLine(first.out, "quit"));
  EXPECT_FALSE(hasLine(first.out, "enter Symbole108_123 11")) << "the script stopped at the quit";
  EXPECT_TRUE(fs::exists(saves / "saveMonJeu.rec"));

  ProgramRun second = runGame(dir / "second", saves);
  EXPECT_EQ(second.status, 0);
  EXPECT_TRUE(hasLine(second.out, "load hunter 5"));
  EXPECT_TRUE(hasLine(second.out, "frame hunter 5"));
  EXPECT_NE(second.out.find(" sound play GameTimeline portail loops=1 #"), std::string::npos) << "the frame's own sound";

  // An empty save folder: nothing to load.
  ProgramRun fresh = runGame(dir / "second", dir / "empty");
  // Having no save is no failure: the same script still exits with 0, and only the trace tells the
  // difference.
  EXPECT_EQ(fresh.status, 0);
  EXPECT_TRUE(hasLine(fresh.out, "load none"));
  EXPECT_FALSE(hasLine(fresh.out, "frame hunter 5"));
  fs::remove_all(dir);
}

}  // namespace
