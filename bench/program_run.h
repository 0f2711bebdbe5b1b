#pragma once
// The headless program on the placeholder assets, with its saved record and any sound file in
// a temporary folder of its own and its trace thrown away: what the benchmarks and the
// allocation tests drive.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/headless_program.h"
#include "tests/temp_dir.h"

namespace bench {

// The title, once every fetch has come and a few ticks have settled what entering left to do.
inline constexpr const char* kToTheTitle = "tick 846\nwait-fetches 5000\ntick 48\n";
// The bridge of the crime scene with four river loops stacked: each of 23 to 26 starts one,
// and 24 to 26 stop only their lead-in.
inline constexpr const char* kToStackedRivers =
    "tick 846\ngoto crime 23\ntick 12\ngoto crime 24\ntick 12\ngoto crime 25\ntick 12\n"
    "goto crime 26\nwait-fetches 5000\ntick 48\n";

// The crime scene's house, whose birds are a new sound object on each entry, once everything
// has come; and a walk from there to the gate and back: a tap, the few ticks a player takes to
// look, and back, with the fetches let finish as they would in real time.
inline constexpr const char* kToTheHouse = "tick 846\ngoto crime 1\nwait-fetches 5000\ntick 24\n";
inline constexpr const char* kWalkToTheGateAndBack =
    "tap versportailo\ntick 6\ntap versmaison8o\ntick 6\nwait-fetches 5000\n";

// The crime scene's examination, on the view where the pointer follower moves its magnifiers on
// every tick beside the leaves and a timer, the crime music playing: the walkthrough stepped
// through to the examination menu, then its fifth item, with the pointer on the stage.
inline constexpr const char* kToTheFollower =
    "tick 846\ngoto crime 19\ntap btversCorps1\n"
    "tap btSCnext1\ntap btSCnext1\ntap btSCnext1\ntap btSCnext1\ntap btSCnext1\ntap btSCnext1playx2b\n"
    "await btSCnext1bs 1000\ntap btSCnext1bs\nawait btSCnext1bs1\ntap btSCnext1bs1\n"
    "await btSCnext1bs2\ntap btSCnext1bs2\nawait btSCnext1bs3\ntap btSCnext1bs3\n"
    "await btSCnext1bs4\ntap btSCnext1bs4\nawait btSCnext1bs5\ntap btSCnext1bs5\n"
    "await btSCnext1bs6\ntap btSCnext1bs6\nawait btSCnext1bs7\ntap btSCnext1bs7\n"
    "await btSCnext1bs8\ntap btSCnext1bs8\nawait btSCnext1bs9\ntap btSCnext1bs9\n"
    "await btSCnext1bs10\ntap btSCnext1bs10\nawait btSCnext1bs11\n"
    "tap btSCnext1\ntap btSCnext1\ntap btSCnext1\ntap btSCnext2\nawait ch2CSbtmenu1\n"
    "wait-fetches 5000\ntap ch2CSbtmenu5cv\nmove 300 200\ntick 2\n";
// The view's timer ends it after 110 ticks: the bench shows it again.
inline constexpr const char* kTheFollowerAgain = "tap ch2CSbtmenu5cv\ntick 2\n";

/// What --audio-out is given: nothing, a file in the temporary folder, or /dev/null (all of
/// the program's own work and none of the file system's).
enum class Heard { No, IntoAFile, IntoNothing };

class ProgramRun {
 public:
  explicit ProgramRun(Heard heard = Heard::No) : dir_("run") {
    settings_.headless = true;
    settings_.saveDir = (dir_ / "save").string();
    if (heard == Heard::IntoAFile) settings_.audioOut = (dir_ / "heard.wav").string();
    if (heard == Heard::IntoNothing) settings_.audioOut = "/dev/null";
    if (auto startup = app::prepare(settings_, errors_))
      program_ = std::make_unique<app::HeadlessProgram>(settings_, *startup, trace_, errors_);
  }
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  /// Runs script lines; false, with the message in `errors()`, when one failed or the program
  /// could not start.
  bool run(const std::string& lines) {
    if (!program_) return false;
    std::istringstream in(lines);
    return program_->runner().run(in) == 0;
  }
  app::HeadlessProgram& program() { return *program_; }
  rt::Stage& stage() { return program_->stage(); }
  std::string errors() const { return errors_.str(); }

 private:
  testing_support::TempDir dir_;
  std::ofstream trace_{"/dev/null"};
  std::ostringstream errors_;
  app::Settings settings_;
  std::unique_ptr<app::HeadlessProgram> program_;
};

}  // namespace bench
