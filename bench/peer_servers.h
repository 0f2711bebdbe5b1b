#pragma once
// The peers the fetch is measured against: static web servers started on a free loopback port
// for the length of a bench, and child processes timed from their start to their exit.
// Debian's nginx, python3 and curl, installed by `scripts/setup.sh --with-bench-peers`.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace bench {

inline double secondsNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// Starts a program with its output thrown away; the child's id, or -1.
inline pid_t spawnQuiet(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&files);
  return pid;
}

/// Wall-clock seconds from the start of the command to its exit; nothing when it could not be
/// started or did not exit with status 0.
inline std::optional<double> timeCommand(const std::vector<std::string>& args) {
  const double start = secondsNow();
  pid_t pid = spawnQuiet(args);
  if (pid < 0) return std::nullopt;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return std::nullopt;
  const double took = secondsNow() - start;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return took;
}

/// A loopback port nobody listens on just now.
inline int freePort() {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  int port = -1;
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    port = ntohs(a.sin_port);
  close(s);
  return port;
}

inline bool accepts(int port) {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool ok = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  close(s);
  return ok;
}

/// A static web server over `folder`, stopped with the object.
class PeerServer {
 public:
  enum class Kind {
    Nginx,   // kept-alive connections, sendfile
    Python,  // python's http.server: HTTP/1.0, one connection per request
  };

  PeerServer(Kind kind, const std::filesystem::path& folder, const std::filesystem::path& scratch) : kind_(kind) {
    port_ = freePort();
    if (port_ < 0) return;
    if (kind == Kind::Nginx) {
      const std::filesystem::path conf = scratch / "nginx.conf";
      std::ofstream(conf) << "daemon off;\nmaster_process off;\nworker_processes 1;\n"
                          << "pid " << (scratch / "nginx.pid").string() << ";\n"
                          << "error_log " << (scratch / "nginx-error.log").string() << ";\n"
                          << "events { worker_connections 256; }\n"
                          << "http {\n  access_log off;\n  sendfile on;\n  tcp_nopush on;\n"
                          << "  keepalive_requests 100000;\n"
                          << "  client_body_temp_path " << (scratch / "body").string() << ";\n"
                          << "  proxy_temp_path " << (scratch / "proxy").string() << ";\n"
                          << "  fastcgi_temp_path " << (scratch / "fastcgi").string() << ";\n"
                          << "  uwsgi_temp_path " << (scratch / "uwsgi").string() << ";\n"
                          << "  scgi_temp_path " << (scratch / "scgi").string() << ";\n"
                          << "  server {\n    listen 127.0.0.1:" << port_ << ";\n"
                          << "    root " << folder.string() << ";\n  }\n}\n";
      pid_ = spawnQuiet({program(), "-e", (scratch / "nginx-error.log").string(), "-c", conf.string()});
    } else {
      pid_ = spawnQuiet({program(), "-m", "http.server", std::to_string(port_), "--bind", "127.0.0.1",
                         "--directory", folder.string()});
    }
    for (int i = 0; pid_ > 0 && i < 500 && !accepts(port_); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (pid_ > 0 && !accepts(port_)) stop();
  }
  ~PeerServer() { stop(); }
  PeerServer(const PeerServer&) = delete;
  PeerServer& operator=(const PeerServer&) = delete;

  bool running() const { return pid_ > 0; }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  const char* name() const { return kind_ == Kind::Nginx ? "nginx" : "python http.server"; }
  /// The program it runs, where Debian's package puts it.
  std::string program() const { return kind_ == Kind::Nginx ? "/usr/sbin/nginx" : "/usr/bin/python3"; }

 private:
  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

  Kind kind_;
  int port_ = -1;
  pid_t pid_ = -1;
};

}  // namespace bench
