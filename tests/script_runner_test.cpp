// The headless driver's script commands and its exit statuses.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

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
  std::string script;
  int status;
  std::string error;  // part of the message on standard error, "" for none
};

// The bounds are inclusive, and rows lie both on them and just outside: 1000000 ticks are accepted
// and 1000001 refused, a stage X of -550 is accepted and -551 refused. A change to a bound in the
// runner must be made in these rows as well, and in the messages that quote it.
TEST(ScriptRunner, CommandsAndFailures) {
  // Frame 4294967298 is 2 to the power of 32 plus 2. Cut to 32 bits it would become 2, a frame
  // that exists in intro, so the row proves that the number is not narrowed. The row of binary
  // bytes passes its length, 9, because the zero byte would otherwise end the string, and it
  // splits the literal so that the E is not read as part of the hex escape. The long command is
  // cut after 64 characters: "jump" and 60 of the 200 letters.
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
      {"press 1e308 1e308\n", 2, "press: \"1e308\" is not a stage X (a whole number from -550 to 1100)"},
      {"release 10 801\n", 2, "release: \"801\" is not a stage Y (a whole number from -400 to 800)"},
      {"move -551 0\n", 2, "move: \"-551\" is not a stage X"},
      {"move 10 --3\n", 2, "move: \"--3\" is not a stage Y"},
      {"tick -0\n", 2, "\"-0\" is not a number of ticks"},
      {"press -550 -400\nmove 1100 800\nrelease 1100 800\n", 0, ""},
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
      {"where nowhere\n", 0, ""},
  };
  for (const Row& r : rows) {
    // Each row gets a game of its own, so a position or a pressed pointer left by one row cannot
    // affect the next.
    HeadlessGame g;
    std::string err;
    EXPECT_EQ(g.run(r.script, &err), r.status) << r.script;
    // An expected message may be any part of the error text, but a row without one demands that
    // nothing at all is written.
    if (!r.error.empty()) EXPECT_NE(err.find(r.error), std::string::npos) << err;
    else EXPECT_EQ(err, "") << r.script;
  }
}

TEST(ScriptRunner, AwaitReturnsOnTheTickTheInstanceIsShown) {
  HeadlessGame g;
  ASSERT_EQ(g.run("await boutonA\n"), 0);
  // The game starts at tick 0, so this is also the number of ticks that await has run. It stops on
  // the very tick on which the instance appears and does not run on to its limit.
  EXPECT_EQ(g.stage->ticks(), 846u);
}

TEST(ScriptRunner, GotoStopsTheTimelineThereAsALoadDoes) {
  HeadlessGame g;
  ASSERT_EQ(g.run("goto boulangerie 30\n"), 0);
  EXPECT_EQ(g.root().scene(), "boulangerie");
  EXPECT_EQ(g.root().frame(), 30);
  EXPECT_FALSE(g.root().playing());
}

// The instances a tap or a press would reach, topmost first: on a frame with none, on the title,
// and on a conversation's stop, under the options panel.
TEST(ScriptRunner, ControlsListsTheShownInstancesThatTakeATapTopmostFirst) {
  HeadlessGame g;
  ASSERT_EQ(g.run("controls\n"), 0);
  // The first frame has nothing to tap, so the line consists of the bare command. `full` holds the
  // lines with their tick and `lines` without it.
  EXPECT_EQ(g.trace.full.back(), "T0 controls");
  ASSERT_EQ(g.run("await boutonA\ncontrols\n"), 0);
  EXPECT_EQ(g.trace.full.back(), "T846 controls leBouton_facebook2 QUITTERintro save1 charge1 boutonA");
  ASSERT_EQ(g.run("goto hunter 92\nawait btJackie1\ncontrols\n"), 0);
  // Compared without the tick, because how long the await takes on this frame is not what is
  // tested here.
  EXPECT_EQ(g.trace.lines.back(), "controls accueilaccueil charge1 save1 playplay btJackie1");
  // A hidden control is not listed.
  g.stage->findShown("btJackie1")->setVisible(false);
  ASSERT_EQ(g.run("controls\n"), 0);
  EXPECT_EQ(g.trace.lines.back(), "controls accueilaccueil charge1 save1 playplay");
}

TEST(ScriptRunner, WhereGivesThePlaceAndSizeOfTheTopmostShownInstanceInNumbersPressTakes) {
  HeadlessGame g;
  std::string err;
  // A missing name is an error in the script and gives status 2. A name that is not shown is a
  // valid question, answered with "none", and the script goes on.
  EXPECT_EQ(g.run("where\n", &err), 2);
  EXPECT_NE(err.find("where needs an instance name"), std::string::npos) << err;
  ASSERT_EQ(g.run("where boutonA\ntick 846\nwhere boutonA\n"), 0);
  auto at = g.trace.matching(" at boutonA");
  ASSERT_EQ(at.size(), 2u);
  EXPECT_EQ(at[0], "T0 at boutonA none");
  std::istringstream words(at[1]);
  std::string tick, kind, name;
  // The numbers are whole because press refuses fractions, so what where prints can be passed
  // straight back to it.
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
  // One unit in from the corner leaves room for the rounding: x may be up to 0.5 below the real
  // edge, and x + 1 is still at least 0.5 inside. The release lies on the same point, and the tap
  // takes effect without a tick.
  ASSERT_EQ(g.run("press " + inside + "\nrelease " + inside + "\n"), 0);
  EXPECT_EQ(g.root().scene(), "hunter");
}

// The program itself, as outside tools run it.
std::string runProgram(const std::string& script, int& status) {
  // Must outlive the run, since the program reads its script from this folder.
  testing_support::TempDir dir("script");
  std::string path = (dir / "script.txt").string();
  // An unnamed stream, closed at the end of the statement, so the script is written out before the
  // program starts.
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
  // rfind with position 0 looks only at the start of the text, so this means "begins with".
  EXPECT_EQ(out.rfind("T0 frame ouverture 1\n", 0), 0u);
  EXPECT_NE(out.find("\nT846 frame intro 2\n"), std::string::npos);

  out = runProgram("tap boutonA\n", status);
  // The status of the failed script becomes the exit status of the program, and the message
  // reaches `out` because standard error is joined to the output.
  EXPECT_EQ(status, 2);
  EXPECT_NE(out.find("boutonA"), std::string::npos);
}

// Fed through a pipe one line at a time, the program answers each line before the next comes, so
// that a driver can react to what it sees.
class PipedProgram {
 public:
  PipedProgram() {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      // The child reads its commands from the first pipe and writes its trace to the second. After
      // the copies are made, it closes all four original ends; if it kept in[1], its own input
      // would never come to an end.
      dup2(in[0], 0);
      dup2(out[1], 1);
      for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
      execl(TARNELLE_BINARY, TARNELLE_BINARY, "--headless", "--script", "-", static_cast<char*>(nullptr));
      // Reached only if execl fails. _exit ends the child at once, so that the copied test process
      // does not run on or flush its buffers a second time.
      _exit(127);
    }
    // The parent gives up the child's ends. While it held out[1] open, reading would not report
    // the end of the output once the program had exited.
    close(in[0]);
    close(out[1]);
    to_ = in[1];
    from_ = out[0];
  }
  ~PipedProgram() {
    // The input is closed first, so that the program sees the end of its script and can exit;
    // waiting before that could last forever. The wait is skipped when exitStatus() has already
    // collected the child.
    endInput();
    if (from_ >= 0) close(from_);
    if (pid_ > 0 && !waited_) waitpid(pid_, nullptr, 0);
  }
  bool started() const { return pid_ > 0 && to_ >= 0; }
  void send(const std::string& line) { (void)!write(to_, line.data(), line.size()); }
  /// The first line from now on that contains `part`; empty if none comes within 20 seconds.
  std::string lineWith(const std::string& part) {
    // Complete lines already in the buffer are used up first, and those that do not match are
    // thrown away. Calls must therefore ask for lines in the order in which they come. An
    // unfinished line stays in the buffer until the rest of it arrives.
    for (;;) {
      for (std::size_t nl; (nl = buffer_.find('\n')) != std::string::npos;) {
        std::string line = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        if (line.find(part) != std::string::npos) return line;
      }
      pollfd p{from_, POLLIN, 0};
      // A timeout, the end of the output and a read error all give an empty string, so a program
      // that hangs makes the comparison fail instead of blocking the test.
      if (poll(&p, 1, 20000) <= 0) return "";
      char chunk[4096];
      ssize_t n = read(from_, chunk, sizeof chunk);
      if (n <= 0) return "";
      buffer_.append(chunk, static_cast<std::size_t>(n));
    }
  }
  void endInput() {
    // The -1 makes a second call harmless: a test may end the input itself, and the destructor
    // calls this again.
    if (to_ >= 0) close(to_);
    to_ = -1;
  }
  // Blocks until the program ends, so call endInput() first. Call it once only, as the child can
  // be collected a single time.
  int exitStatus() {
    int rc = 0;
    waitpid(pid_, &rc, 0);
    waited_ = true;
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }

 private:
  pid_t pid_ = -1;
  int to_ = -1, from_ = -1;
  bool waited_ = false;
  std::string buffer_;
};

TEST(Program, OnStandardInputItAnswersEachLineBeforeTheNextIsSent) {
  PipedProgram program;
  ASSERT_TRUE(program.started());
  program.send("controls\n");
  EXPECT_EQ(program.lineWith("controls"), "T0 controls");
  program.send("await boutonA\n");
  EXPECT_EQ(program.lineWith("frame intro 2"), "T846 frame intro 2");
  // Two lines in one write. The tap traces lines of its own, which lineWith skips, and no tick
  // passes, so the list of the new frame still carries T846.
  program.send("tap boutonA\ncontrols\n");
  EXPECT_EQ(program.lineWith("controls"), "T846 controls accueilaccueil charge1 save1 playplay");
  program.endInput();
  EXPECT_EQ(program.exitStatus(), 0);
}

}  // namespace
