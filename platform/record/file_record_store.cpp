#include "platform/record/file_record_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace platform {

namespace {
constexpr const char* kHeader = "tarnelle-record 1";
constexpr std::size_t kMaxFileSize = 64 * 1024;  // a record is a few fields; more is not ours

bool plain(unsigned char c) { return c >= 0x20 && c < 0x7f && c != '%' && c != '='; }

std::string escape(const std::string& s) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if (plain(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> unescape(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == '%') {
      if (i + 2 >= s.size()) return std::nullopt;
      int hi = hexValue(s[i + 1]), lo = hexValue(s[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else if (plain(c)) {
      out += static_cast<char>(c);
    } else {
      return std::nullopt;
    }
  }
  return out;
}

// Writes all of `data` to `fd`, through short writes and interruptions.
bool writeAll(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Reads at most `limit` bytes; nothing on an error.
std::optional<std::string> readUpTo(int fd, std::size_t limit) {
  std::string text(limit, '\0');
  std::size_t got = 0;
  while (got < limit) {
    ssize_t n = ::read(fd, text.data() + got, limit - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  text.resize(got);
  return text;
}

constexpr std::string_view kTemporaryMark = ".rec.";

// A temporary file of a write: "." NAME ".rec." and mkstemp's six letters and digits. Earlier
// builds left out the ".rec"; such a file counts only beside its record, so that nothing of
// anyone else's in a folder given by hand is taken for one.
bool isTemporary(const std::filesystem::path& folder, std::string_view file) {
  constexpr std::size_t kSuffix = 6;
  if (file.size() < 1 + 1 + 1 + kSuffix || file.front() != '.') return false;
  for (char c : file.substr(file.size() - kSuffix))
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  std::string_view stem = file.substr(1, file.size() - kSuffix - 1);  // "NAME.rec." or "NAME."
  if (stem.ends_with(kTemporaryMark))
    return FileRecordStore::validName(std::string(stem.substr(0, stem.size() - kTemporaryMark.size())));
  if (!stem.ends_with('.')) return false;
  std::string name(stem.substr(0, stem.size() - 1));
  std::error_code ec;
  return FileRecordStore::validName(name) && std::filesystem::is_regular_file(folder / (name + ".rec"), ec);
}
}  // namespace

FileRecordStore::FileRecordStore(std::filesystem::path folder) : folder_(std::move(folder)) {
  if (folder_.empty()) return;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    if (it->symlink_status(kind).type() == std::filesystem::file_type::regular &&
        isTemporary(folder_, it->path().filename().string()))
      std::filesystem::remove(it->path(), kind);
  }
}

bool FileRecordStore::syncFolder() const {
  int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  int r = ::fsync(fd);
  // Some file systems cannot sync a folder; the rename itself went through.
  bool ok = r == 0 || errno == EINVAL || errno == ENOTSUP;
  ::close(fd);
  return ok;
}

std::filesystem::path FileRecordStore::defaultFolder() {
  // A relative XDG_DATA_HOME is to be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
    return std::filesystem::path(xdg) / "tarnelle";
  if (const char* home = std::getenv("HOME"); home && home[0] == '/')
    return std::filesystem::path(home) / ".local" / "share" / "tarnelle";
  return {};
}

bool FileRecordStore::validName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (unsigned char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
      return false;
  return true;
}

std::filesystem::path FileRecordStore::pathOf(const std::string& name) const { return folder_ / (name + ".rec"); }

std::string FileRecordStore::encode(const rt::Record& record) {
  std::string out = std::string(kHeader) + "\n";
  for (const auto& [key, value] : record) out += escape(key) + "=" + escape(value) + "\n";
  out += "end " + std::to_string(record.size()) + "\n";
  return out;
}

std::optional<rt::Record> FileRecordStore::decode(const std::string& text) {
  if (text.size() > kMaxFileSize) return std::nullopt;
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t nl = text.find('\n', start);
    if (nl == std::string::npos) return std::nullopt;  // a last line without its end: cut short
    lines.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
  if (lines.size() < 2 || lines.front() != kHeader) return std::nullopt;
  rt::Record record;
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    const std::string& l = lines[i];
    std::size_t eq = l.find('=');
    if (eq == std::string::npos || eq == 0) return std::nullopt;
    auto key = unescape(l.substr(0, eq));
    auto value = unescape(l.substr(eq + 1));
    if (!key || !value || record.count(*key)) return std::nullopt;
    record.emplace(std::move(*key), std::move(*value));
  }
  if (lines.back() != "end " + std::to_string(record.size())) return std::nullopt;
  return record;
}

std::optional<rt::Record> FileRecordStore::read(const std::string& name) {
  if (!validName(name) || folder_.empty()) return std::nullopt;
  // Without blocking: opening a FIFO for reading would otherwise wait for a writer for ever.
  int fd = ::open(pathOf(name).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::optional<std::string> text;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) text = readUpTo(fd, kMaxFileSize + 1);
  ::close(fd);
  if (!text) return std::nullopt;
  return decode(*text);
}

bool FileRecordStore::fail(std::string why) {
  lastError_ = std::move(why);
  return false;
}

bool FileRecordStore::write(const std::string& name, const rt::Record& record) {
  if (!validName(name)) return fail("the record's name is not a plain file name");
  if (folder_.empty()) return fail("there is no save folder (set XDG_DATA_HOME or HOME, or --save-dir)");
  for (const auto& [key, value] : record)
    if (key.empty()) return fail("a field of the record has no name");
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec || !std::filesystem::is_directory(folder_, ec))
    return fail("cannot make the save folder: " + (ec ? ec.message() : std::string("it is not a folder")));

  std::string tmp = (folder_ / ("." + name + std::string(kTemporaryMark) + "XXXXXX")).string();
  int fd = ::mkstemp(tmp.data());
  if (fd < 0) return fail(std::string("cannot make a file in the save folder: ") + std::strerror(errno));
  // mkstemp gives 0600; the record holds nothing secret but is nobody else's either.
  std::string why;
  if (!writeAll(fd, encode(record))) why = std::string("cannot write the record: ") + std::strerror(errno);
  else if (::fsync(fd) != 0) why = std::string("cannot sync the record: ") + std::strerror(errno);
  if (::close(fd) != 0 && why.empty()) why = std::string("cannot close the record: ") + std::strerror(errno);
  if (why.empty() && ::rename(tmp.c_str(), pathOf(name).c_str()) != 0)
    why = std::string("cannot put the record in place: ") + std::strerror(errno);
  if (!why.empty()) {
    ::unlink(tmp.c_str());
    return fail(std::move(why));
  }
  // Renamed: the record is written and will be read back. A failed sync of the folder only
  // means that a power cut might yet undo it, and that is not worth a save reported failed.
  syncFolder();
  lastError_.clear();
  return true;
}

}  // namespace platform
