// The program's command line: what it refuses at start-up, what it only says, and its status.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Wraps an argument in single quotes for the shell, so that spaces, brackets and question marks
// arrive unchanged. A single quote inside closes the string, adds an escaped quote and opens it
// again: it's becomes 'it'\''s'.
std::string quoted(const std::string& arg) {
  std::string out = "'";
  for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The status stays -1 when the program could not be started or did not exit by itself, which no
// row expects.
struct ProgramRun {
  int status = -1;
  std::string err;
};

ProgramRun runProgram(const std::vector<std::string>& args) {
  std::string cmd = quoted(TARNELLE_BINARY) + " --headless";
  for (const std::string& a : args) cmd += " " + quoted(a);
  // The order of the two redirections matters: standard error is first pointed at the pipe, then
  // standard output is thrown away. The other way round both would be lost.
  cmd += " 2>&1 >/dev/null";
  ProgramRun r;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) r.err.append(buf.data(), n);
  int st = ::pclose(p);
  // pclose returns a wait status rather than the exit code. A run ended by a signal has no exit
  // code and counts as -1.
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

// The search goes on after the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty, as an empty one is found at every position.
std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
  for (std::size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size()) s.replace(at, from.size(), to);
  return s;
}

TEST(CommandLine, MalformedSettingsAreRefusedAndUnusableOnesSaid) {
  testing_support::TempDir temp("cli");
  const fs::path& dir = temp.path();
  std::ofstream(dir / "script") << "tick 2\n";
  std::ofstream(dir / "long") << "tick 99999999999\n";
  // The length is given because the text holds zero bytes, at which a plain literal would end. The
  // literal is split after \x7f because E is a hexadecimal digit and would be read as part of the
  // escape.
  std::ofstream(dir / "binary", std::ios::binary) << std::string("\x7f" "ELF\x02\x01\x01\x00\x00\x1b[2J\n", 14);
  // An ordinary file, so that a save folder beneath it cannot be made.
  std::ofstream(dir / "a-file") << "x";
  fs::create_directories(dir / "assets");

  struct Row {
    std::vector<std::string> args;  // {dir} stands for the test's folder
    int status;
    std::string err;  // part of standard error; "" for nothing at all
  };
  // Status 2 goes with settings that are refused before the game runs, status 0 with those it
  // plays on with, whether or not it has something to say about them.
  const Row rows[] = {
      // The asset base: parsed as a URL, a malformed one refused.
      {{"--asset-base", "http://[::1"}, 2, "--asset-base \"http://[::1\": Bad IPv6 address"},
      {{"--asset-base", "http://a b"}, 2, "--asset-base \"http://a b\": Bad hostname"},
      {{"--asset-base", "http://:80"}, 2, "--asset-base \"http://:80\": No host part"},
      {{"--asset-base", "http:///nosuch"}, 2, "\"http:///nosuch\": no host"},
      {{"--asset-base", "http:/example.org"}, 2, "does not start with http://"},
      {{"--asset-base", "https://example.org/tarnelle?v=2"}, 2, "no query or fragment"},
      {{"--asset-base", "http://example.org:99999"}, 2, "Port number"},
      {{"--asset-base", "http://exa\x01mple.org"}, 2, "--asset-base \"http://exa\\x01mple.org\""},
      {{"--asset-base", "gopher://example.org"}, 2, "--asset-base"},
      {{"--asset-base", "http://127.0.0.1:1/assets"}, 0, ""},
      // A file base whose folder is not there, and a save folder that cannot be made: said, and played on.
      {{"--asset-base", "file:///nosuch/assets"}, 0,
       "--asset-base: the folder \"/nosuch/assets\" does not exist: every sound and picture will be missing"},
      {{"--asset-base", "file://{dir}/assets"}, 0, ""},
      {{"--asset-base", "file://{dir}/with%20space"}, 0, "the folder \"{dir}/with space\" does not exist"},
      {{"--save-dir", "{dir}/a-file/saves"}, 0,
       "--save-dir: the position cannot be saved in \"{dir}/a-file/saves\": {dir}/a-file is not a folder"},
      {{"--save-dir", "{dir}/not/yet/made"}, 0, ""},
      // The script.
      {{"--script", "{dir}"}, 2, "cannot read script {dir}: it is a folder"},
      {{"--script", "{dir}/missing"}, 2, "cannot read script {dir}/missing"},
      {{"--script", "{dir}/binary"}, 2, "script line 1: unknown command \\x7fELF\\x02\\x01\\x01\\x00\\x00\\x1b[2J ("},
      {{"--script", "{dir}/long"}, 2, "script line 1: tick: \"99999999999\" is not a number of ticks"},
      // The bound on one sound.
      {{"--max-sound-seconds", "0"}, 2, "--max-sound-seconds: \"0\" is not a whole number of seconds from 1 to 3600"},
      {{"--max-sound-seconds", "1.5"}, 2, "--max-sound-seconds: \"1.5\""},
      {{"--max-sound-seconds", "3601"}, 2, "--max-sound-seconds: \"3601\""},
      {{"--max-sound-seconds", "60"}, 0, ""},
  };
  for (const Row& row : rows) {
    std::vector<std::string> args;
    // Looked up in the row's own arguments, so that a row testing one of these options is not
    // given it a second time.
    bool script = false, saves = false;
    for (const std::string& a : row.args) {
      args.push_back(replaceAll(a, "{dir}", dir.string()));
      script = script || a == "--script";
      saves = saves || a == "--save-dir";
    }
    // Every run has a script and a save folder of the test's own.
    if (!script) args.insert(args.end(), {"--script", (dir / "script").string()});
    if (!saves) args.insert(args.end(), {"--save-dir", (dir / "saves").string()});
    // The defaults were added at the end, so the first two arguments are still the row's own
    // option and value.
    SCOPED_TRACE(args[0] + " " + args[1]);
    ProgramRun r = runProgram(args);
    EXPECT_EQ(r.status, row.status) << r.err;
    // An empty string is found in any text, so a row that expects silence needs an exact
    // comparison. The other rows look for a part only, after {dir} is filled in as it was for the
    // arguments.
    if (row.err.empty())
      EXPECT_EQ(r.err, "");
    else
      EXPECT_NE(r.err.find(replaceAll(row.err, "{dir}", dir.string())), std::string::npos) << r.err;
  }
}

}  // namespace
