// The saved record as a real file: round trips, names that must stay in their folder, damaged
// files, and writes that fail half-way.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <string>

#include "platform/record/file_record_store.h"

namespace fs = std::filesystem;
using platform::FileRecordStore;

namespace {

struct TempDir {
  fs::path path;
  TempDir() {
    // mkdtemp writes the chosen name over the six X in place, so it needs a mutable string. The
    // path copies the result before that string goes out of scope.
    std::string t = (fs::temp_directory_path() / "tarnelle-record-XXXXXX").string();
    path = ::mkdtemp(t.data());
  }
  ~TempDir() {
    // With an error_code remove_all reports a failure instead of throwing, which matters in a
    // destructor.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

void writeRaw(const fs::path& p, const std::string& bytes) {
  // The unnamed stream is closed at the end of this statement, so the bytes are in the file when
  // the function returns. Binary mode and a std::string keep zero bytes and newlines as given.
  std::ofstream(p, std::ios::binary) << bytes;
}

// Counts names that begin with a dot too, so a temporary file left by a save would show up. It
// does not go down into subfolders.
std::size_t filesIn(const fs::path& dir) {
  std::size_t n = 0;
  for (auto& e : fs::directory_iterator(dir)) n += e.is_regular_file() ? 1 : 0;
  return n;
}

const rt::Record kSave{{"numImage", "12"}, {"numSeq", "crime"}};

TEST(FileRecordStore, WritesThenReadsBackInAnotherStoreOnTheSameFolder) {
  TempDir d;
  fs::path folder = d.path / "deeper" / "tarnelle";  // made on the first write
  {
    FileRecordStore a(folder);
    EXPECT_FALSE(a.read("saveMonJeu").has_value()) << "nothing before the first save";
    ASSERT_TRUE(a.write("saveMonJeu", kSave));
  }
  // A second store object shows that the record comes from the file and not from something the
  // first one kept in memory.
  FileRecordStore b(folder);
  EXPECT_EQ(b.read("saveMonJeu"), kSave);
  rt::Record next{{"numImage", "4"}, {"numSeq", "hunter"}};
  ASSERT_TRUE(b.write("saveMonJeu", next));
  EXPECT_EQ(FileRecordStore(folder).read("saveMonJeu"), next) << "one slot: a save overwrites";
  EXPECT_EQ(filesIn(folder), 1u) << "no temporary file is left behind";
  // Masks the mode down to the bits for other users: none of read, write or execute may be set.
  EXPECT_EQ(fs::status(folder / "saveMonJeu.rec").permissions() & fs::perms::others_all, fs::perms::none);
}

TEST(FileRecordStore, KeepsAnyTextItIsGiven) {
  TempDir d;
  FileRecordStore s(d.path);
  // Characters the format itself uses: "=" in a field name, line breaks, and a "%41" that must
  // come back as three characters and not decoded to "A". The control byte and the byte 0xff show
  // that the text need not be valid UTF-8.
  rt::Record odd{{"a=b", "line one\nline two\t%41 = \x01\xff"}, {"é", ""}};
  ASSERT_TRUE(s.write("odd", odd));
  EXPECT_EQ(s.read("odd"), odd);
}

struct NameCase {
  std::string name;
  bool valid;
};
// The name with a zero byte is given its length of 5, since a plain literal would end at "nul" and
// be a valid name.
const NameCase kNames[] = {
    {"saveMonJeu", true}, {"save-2_b", true}, {"", false}, {"..", false}, {".", false},
    {"../escape", false}, {"a/b", false},     {"/etc/passwd", false},     {".hidden", false},
    {"sp ace", false},    {std::string("nul\0x", 5), false},  {"\xc3\xa9", false},
    {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
};

TEST(FileRecordStore, ANameNeverReachesOutsideItsFolder) {
  TempDir d;
  fs::path folder = d.path / "store";
  FileRecordStore s(folder);
  for (const NameCase& c : kNames) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FileRecordStore::validName(c.name), c.valid);
    EXPECT_EQ(s.write(c.name, kSave), c.valid);
    // The valid names can be read because the line above has just written them; a refused name
    // must fail both ways.
    EXPECT_EQ(s.read(c.name).has_value(), c.valid);
  }
  // Only the valid names made files, and only inside the folder.
  std::size_t outside = 0;
  // Walks from the parent of the store's folder, so a "../escape" that got through would land
  // beside the folder and be counted.
  for (auto& e : fs::recursive_directory_iterator(d.path))
    if (e.is_regular_file() && e.path().parent_path() != folder) ++outside;
  EXPECT_EQ(outside, 0u);
  EXPECT_EQ(filesIn(folder), 2u);
}

struct DamageCase {
  const char* what;
  std::string bytes;
};

TEST(FileRecordStore, ADamagedFileReadsAsNothing) {
  const std::string good = FileRecordStore::encode(kSave);
  // The cuts are made from a correctly encoded record, so each differs from a good file in one
  // respect. "wrong field count" holds two fields but ends with "end 3"; "another header" changes
  // just the number after the name.
  const DamageCase cases[] = {
      {"empty", ""},
      {"cut before its end line", good.substr(0, good.find("end"))},
      {"cut in the middle of a line", good.substr(0, good.size() / 2)},
      {"cut before the last newline", good.substr(0, good.size() - 1)},
      {"binary garbage", std::string("\x00\xff\x13\x37garbage\x00\n\n", 14)},
      {"another header", "tarnelle-record 2\nnumImage=1\nend 1\n"},
      {"wrong field count", "tarnelle-record 1\nnumImage=1\nnumSeq=crime\nend 3\n"},
      {"a line without =", "tarnelle-record 1\nnumImage\nend 1\n"},
      {"a field twice", "tarnelle-record 1\nnumImage=1\nnumImage=2\nend 2\n"},
      {"a bad escape", "tarnelle-record 1\nnumImage=%4\nend 1\n"},
      {"something after the end", good + "numImage=3\n"},
      {"far too long", "tarnelle-record 1\nnumSeq=" + std::string(70000, 'x') + "\nend 1\n"},
  };
  TempDir d;
  FileRecordStore s(d.path);
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.what);
    writeRaw(s.pathOf("saveMonJeu"), c.bytes);
    EXPECT_FALSE(s.read("saveMonJeu").has_value());
  }
  // The counter-check: the same path with the undamaged bytes must read, or the cases above could
  // fail because of a wrong file name.
  writeRaw(s.pathOf("saveMonJeu"), good);
  EXPECT_EQ(s.read("saveMonJeu"), kSave) << "the damage cases did not fail for a reason of their own";
}

TEST(FileRecordStore, AWriteWhereNoFolderCanBeMadeFails) {
  TempDir d;
  writeRaw(d.path / "a-file", "x");
  // The parent is a regular file, so no folder can be made below it.
  FileRecordStore s(d.path / "a-file" / "tarnelle");
  EXPECT_FALSE(s.write("saveMonJeu", kSave));
  // rfind with position 0 tests for a beginning. What follows the prefix is left open.
  EXPECT_EQ(s.lastWriteError().rfind("cannot make the save folder: ", 0), 0u) << s.lastWriteError();
  FileRecordStore nowhere{fs::path()};
  EXPECT_FALSE(nowhere.write("saveMonJeu", kSave));
  EXPECT_EQ(nowhere.lastWriteError().rfind("there is no save folder", 0), 0u) << nowhere.lastWriteError();
}

// A full disk, as a file size limit: the write fails, the former record stays whole and no
// temporary file is left. In a child process, so the limit touches nothing else.
TEST(FileRecordStore, AFullDiskLeavesTheFormerRecordWhole) {
  TempDir d;
  FileRecordStore s(d.path);
  ASSERT_TRUE(s.write("saveMonJeu", kSave));
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Writing past the limit raises SIGXFSZ, which by default kills the process. Ignored, it lets
    // the write call return an error that the store can handle.
    std::signal(SIGXFSZ, SIG_IGN);
    // The 4000 characters of the new record cannot fit in 100 bytes, so the write breaks off part
    // of the way.
    rlimit lim{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &lim);
    FileRecordStore child(d.path);
    bool wrote = child.write("saveMonJeu", {{"numImage", "3"}, {"numSeq", std::string(4000, 'z')}});
    // _Exit runs no destructors. A normal return would let the child's copy of TempDir delete the
    // folder that the parent still has to look at. Status 0 means the write reported its failure.
    std::_Exit(wrote ? 1 : 0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write said it succeeded";
  EXPECT_EQ(s.read("saveMonJeu"), kSave);
  EXPECT_EQ(filesIn(d.path), 1u);
}

// Something else than a file where the record should be: nothing saved, and at once.
TEST(FileRecordStore, WhatIsNotARegularFileReadsAsNothingWithoutWaiting) {
  struct Case {
    const char* what;
    void (*make)(const fs::path& record, const fs::path& dir);
    bool writable;  // a save replaces it
  };
  // A rename puts the new file in place of a FIFO or of the link itself, but cannot put a file
  // over a folder, hence the one false.
  const Case cases[] = {
      {"a FIFO", [](const fs::path& r, const fs::path&) { ::mkfifo(r.c_str(), 0600); }, true},
      {"a link to a FIFO",
       [](const fs::path& r, const fs::path& d) {
         ::mkfifo((d / "fifo").c_str(), 0600);
         fs::create_symlink(d / "fifo", r);
       },
       true},
      {"a folder", [](const fs::path& r, const fs::path&) { fs::create_directory(r); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir d;
    FileRecordStore s(d.path);
    const fs::path record = s.pathOf("saveMonJeu");
    c.make(record, d.path);
    // Opening a FIFO to read normally blocks until a writer comes. On a thread of its own such a
    // read shows as a timeout instead of hanging the whole test.
    auto read = std::async(std::launch::async, [&] { return s.read("saveMonJeu"); });
    if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
      // Opening the other end for a moment frees the blocked reader. Without it get() below would
      // wait forever.
      ADD_FAILURE() << "the read waits for a writer";
      ::close(::open(record.c_str(), O_WRONLY | O_NONBLOCK));  // lets it go
    }
    EXPECT_FALSE(read.get().has_value());
    EXPECT_EQ(s.write("saveMonJeu", kSave), c.writable);
    EXPECT_EQ(s.read("saveMonJeu").has_value(), c.writable);
  }
}

// Saves killed half-way leave temporary files; opening the store removes them, and nothing else.
TEST(FileRecordStore, OpeningRemovesTheTemporaryFilesOfKilledSaves) {
  TempDir d;
  ASSERT_TRUE(FileRecordStore(d.path).write("saveMonJeu", kSave));
  // A dot, a record name, ".rec." and six letters or digits make a leftover; the record name need
  // not be saveMonJeu.
  const char* stale[] = {".saveMonJeu.rec.a1B2c3", ".saveMonJeu.rec.ZZZZZZ", ".other.rec.000000",
                         ".saveMonJeu.Xy12ab"};  // the last as earlier builds named them
  // Near misses that must stay: too few characters at the end, a "!" among them, no leading dot,
  // or more text behind. ".notes.abcdef" has the shape of the older form, so that shape alone is
  // not enough to remove a file.
  const char* others[] = {"saveMonJeu.rec", ".notes.abcdef", ".bash_history.backup", ".saveMonJeu.rec.abc",
                          ".saveMonJeu.rec.abc12!", "saveMonJeu.rec.a1B2c3", ".saveMonJeu.rec.a1B2c3.txt"};
  for (const char* f : stale) writeRaw(d.path / f, "tarnelle-record 1\n");
  for (const char* f : others)
    if (!fs::exists(d.path / f)) writeRaw(d.path / f, "kept");
  // "folder" and "link00" are six characters as well, so these two match by name and are spared
  // for what they are. The link points at a regular file, so a check that followed links would
  // take it for one.
  fs::create_directory(d.path / ".saveMonJeu.rec.folder");
  fs::create_symlink(d.path / "saveMonJeu.rec", d.path / ".saveMonJeu.rec.link00");

  // Constructing the store does the clearing; the folder is listed before anything is read or
  // written.
  FileRecordStore s(d.path);
  std::set<std::string> left;
  for (auto& e : fs::directory_iterator(d.path)) left.insert(e.path().filename().string());
  std::set<std::string> expected(std::begin(others), std::end(others));
  expected.insert({".saveMonJeu.rec.folder", ".saveMonJeu.rec.link00"});
  EXPECT_EQ(left, expected);
  EXPECT_EQ(s.read("saveMonJeu"), kSave);
  // A store on a folder that is not there yet removes nothing and fails nothing.
  FileRecordStore fresh(d.path / "not-yet");
  EXPECT_FALSE(fresh.read("saveMonJeu").has_value());
}

// Once the record is renamed into place it is written, even when syncing its folder fails.
TEST(FileRecordStore, AWriteWhoseFolderSyncFailsIsStillWritten) {
  struct UnsyncableFolder : FileRecordStore {
    using FileRecordStore::FileRecordStore;
    // Overrides the store's virtual sync step, so the failure comes after the rename, when the
    // record is already in place.
    bool syncFolder() const override { return false; }
  };
  TempDir d;
  UnsyncableFolder s(d.path);
  EXPECT_TRUE(s.write("saveMonJeu", kSave));
  EXPECT_EQ(FileRecordStore(d.path).read("saveMonJeu"), kSave);
  EXPECT_EQ(filesIn(d.path), 1u);
}

struct FolderCase {
  const char* xdg;   // null: unset
  const char* home;  // null: unset
  const char* expected;
};

TEST(FileRecordStore, TheDefaultFolderIsThePerUserDataFolder) {
  // An absolute XDG_DATA_HOME wins over HOME; otherwise the folder is built below HOME.
  const FolderCase cases[] = {
      {"/data/x", "/home/u", "/data/x/tarnelle"},
      {nullptr, "/home/u", "/home/u/.local/share/tarnelle"},
      {"relative/x", "/home/u", "/home/u/.local/share/tarnelle"},  // a relative one is ignored
      {"", "/home/u", "/home/u/.local/share/tarnelle"},
      {nullptr, nullptr, ""},
  };
  // The environment belongs to the whole process, so both values are put back at the end. They are
  // copied because setenv may invalidate what getenv returned, and the flags tell an unset
  // variable from an empty one.
  std::string oldXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  bool hadXdg = std::getenv("XDG_DATA_HOME") != nullptr;
  std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  bool hadHome = std::getenv("HOME") != nullptr;
  for (const FolderCase& c : cases) {
    c.xdg ? ::setenv("XDG_DATA_HOME", c.xdg, 1) : ::unsetenv("XDG_DATA_HOME");
    c.home ? ::setenv("HOME", c.home, 1) : ::unsetenv("HOME");
    // A failed EXPECT does not leave the test, so the restoring lines below still run.
    EXPECT_EQ(FileRecordStore::defaultFolder(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
  }
  hadXdg ? ::setenv("XDG_DATA_HOME", oldXdg.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
  hadHome ? ::setenv("HOME", oldHome.c_str(), 1) : ::unsetenv("HOME");
}

}  // namespace
