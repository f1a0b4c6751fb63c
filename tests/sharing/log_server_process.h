// A real FTP server for one test on 127.0.0.1 with a port of its own
// choosing, serving a temporary folder: scripts/log-server (pyftpdlib), or a
// packaged server (vsftpd, Pure-FTPd) through scripts/packaged-ftp-server.
// Start() waits until the server says it listens; the destructor stops it.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <netinet/in.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "common/cp932.h"
#include "sharing/server_settings.h"
#include "tests/support/temp_folder.h"

namespace kobuto::testing {

enum class FtpServerKind { Pyftpdlib, Vsftpd, PureFtpd };

// Where the servers differ as a client sees them.
struct FtpServerTraits {
  FtpServerKind kind;
  const char* name;
  bool mlsd;         // lists with MLSD (exact times) rather than "ls -l" lines
  bool rawNames;     // keeps the cp932 bytes of a name on disk as they came
  bool backslashes;  // takes a name with a byte 0x5C (a cp932 trail byte)
};

inline constexpr FtpServerTraits kFtpServers[] = {
    {FtpServerKind::Pyftpdlib, "Pyftpdlib", true, false, true},
    {FtpServerKind::Vsftpd, "Vsftpd", false, true, true},
    // Pure-FTPd refuses every name with a backslash byte ("553 Prohibited
    // file name"), which cuts off names like ソラ (83 5C 83 89).
    {FtpServerKind::PureFtpd, "PureFtpd", true, true, false},
};

inline const FtpServerTraits& TraitsOf(FtpServerKind kind) {
  for (const FtpServerTraits& t : kFtpServers) {
    if (t.kind == kind) return t;
  }
  return kFtpServers[0];
}

inline void PrintTo(FtpServerKind kind, std::ostream* os) { *os << TraitsOf(kind).name; }

// Test parameters: every server, or every server plain and with TLS.
inline std::vector<FtpServerKind> EveryFtpServer() {
  std::vector<FtpServerKind> kinds;
  for (const FtpServerTraits& t : kFtpServers) kinds.push_back(t.kind);
  return kinds;
}
struct FtpServerName {
  std::string operator()(const ::testing::TestParamInfo<FtpServerKind>& info) const {
    return TraitsOf(info.param).name;
  }
  std::string operator()(const ::testing::TestParamInfo<std::tuple<FtpServerKind, bool>>& info) const {
    return std::string(TraitsOf(std::get<0>(info.param)).name) + (std::get<1>(info.param) ? "Tls" : "Plain");
  }
};

struct LogServerOptions {
  FtpServerKind kind = FtpServerKind::Pyftpdlib;
  bool tls = false;
  bool noMlsd = false;  // pyftpdlib only
  int64_t writeLimit = 0;  // bytes per second to clients; 0 = no limit
  std::string user = "kobuto";
  std::string password = "momomomo";
};

class LogServerProcess {
 public:
  explicit LogServerProcess(LogServerOptions options = {}) : options_(std::move(options)) {}
  ~LogServerProcess() { Stop(); }
  LogServerProcess(const LogServerProcess&) = delete;
  LogServerProcess& operator=(const LogServerProcess&) = delete;

  // Starts the server; false (with why()) when it did not come up in time.
  bool Start() {
    const std::string ini = config_.File("Kobuto.ini");
    WriteBytes(ini, "[LogServer]\r\nUser=" + options_.user + "\r\nPassword=" + options_.password + "\r\n");
    int out[2];
    if (pipe(out) != 0) return Fail("pipe");
    std::vector<std::string> args;
    if (options_.kind == FtpServerKind::Pyftpdlib) {
      args = {"/usr/bin/python3", std::string(KOBUTO_SOURCE_DIR) + "/scripts/log-server",
              "--host", "127.0.0.1", "--port", "0", "--config", ini};
      if (options_.noMlsd) args.push_back("--no-mlsd");
    } else {
      args = {"/bin/bash", std::string(KOBUTO_SOURCE_DIR) + "/scripts/packaged-ftp-server",
              options_.kind == FtpServerKind::Vsftpd ? "vsftpd" : "pure-ftpd",
              "--user", options_.user, "--password", options_.password, "--state", config_.path()};
    }
    if (options_.tls) args.push_back("--tls");
    if (options_.writeLimit > 0) {
      args.push_back("--write-limit");
      args.push_back(std::to_string(options_.writeLimit));
    }
    args.push_back(root_.path());
    pid_ = fork();
    if (pid_ < 0) return Fail("fork");
    if (pid_ == 0) {
      // A group of its own: a packaged server forks a process per session,
      // and stopping the server ends them too.
      setpgid(0, 0);
      dup2(out[1], 1);
      close(out[0]);
      close(out[1]);
      // No settings of the machine's user reach the test's server.
      setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
      setenv("KOBUTO_BUILD_DIR", config_.path().c_str(), 1);
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    setpgid(pid_, pid_);  // also here: a stop may come before the child ran
    close(out[1]);
    out_ = out[0];
    // Generous: a loaded machine may take a while to start Python and make a key.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::string text;
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd p{out_, POLLIN, 0};
      if (poll(&p, 1, 200) > 0) {
        char buf[512];
        ssize_t n = read(out_, buf, sizeof buf);
        if (n <= 0) return Fail("the server ended: " + text);
        text.append(buf, static_cast<size_t>(n));
      }
      size_t at = text.find("listening on 127.0.0.1:");
      size_t eol = at == std::string::npos ? at : text.find('\n', at);
      if (eol != std::string::npos) {
        port_ = std::stoi(text.substr(at + 23, eol - at - 23));
        if (!options_.tls) return true;
        size_t c = text.find("certificate ");
        size_t ceol = c == std::string::npos ? c : text.find('\n', c);
        if (ceol != std::string::npos) {
          cert_ = text.substr(c + 12, ceol - c - 12);
          return true;
        }
      }
    }
    return Fail("no answer in time: " + text);
  }

  // Ends the server at once (SIGKILL), as a crash or a pulled cable would.
  void Kill() { StopWith(SIGKILL); }
  void Stop() { StopWith(SIGTERM); }

  int port() const { return port_; }
  const std::string& folder() const { return root_.path(); }
  const FtpServerTraits& traits() const { return TraitsOf(options_.kind); }
  // The path on the server's disk of a file the client names relative (UTF-8):
  // a server that keeps names as raw bytes holds them in cp932.
  std::string DiskPath(const std::string& relative) const {
    return root_.path() + "/" + (traits().rawNames ? toAnsi(relative) : relative);
  }
  const std::string& certificate() const { return cert_; }
  const std::string& why() const { return why_; }

  // Client settings for this server.
  LogServerSettings Settings() const {
    LogServerSettings s;
    s.Host = "127.0.0.1";
    s.Port = port_;
    s.User = options_.user;
    s.Password = options_.password;
    s.Tls = options_.tls ? FtpTls::Require : FtpTls::Auto;
    s.CaFile = cert_;
    s.TimeoutSeconds = 20;
    return s;
  }

 private:
  bool Fail(const std::string& why) {
    why_ = why;
    return false;
  }
  void StopWith(int sig) {
    if (pid_ > 0) {
      // vsftpd runs each session in a process group of its own: those end
      // by their ids, found before their parent is gone.
      std::vector<pid_t> sessions = Descendants(pid_);
      kill(-pid_, sig);
      for (pid_t p : sessions) kill(p, sig);
      int status = 0;
      waitpid(pid_, &status, 0);
      pid_ = -1;
    }
    if (out_ >= 0) {
      close(out_);
      out_ = -1;
    }
  }

  static std::vector<pid_t> Descendants(pid_t root) {
    std::vector<std::pair<pid_t, pid_t>> parents;  // (pid, parent)
    for (const auto& e : std::filesystem::directory_iterator("/proc")) {
      const std::string name = e.path().filename().string();
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      // "pid (comm) state ppid ...": comm may hold blanks, the last ')' ends it.
      std::string stat = ReadBytes(e.path().string() + "/stat");
      size_t close = stat.rfind(')');
      if (close == std::string::npos) continue;
      int ppid = 0;
      char state = 0;
      if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &ppid) == 2) {
        parents.emplace_back(static_cast<pid_t>(std::stoi(name)), static_cast<pid_t>(ppid));
      }
    }
    std::vector<pid_t> found = {root};
    for (size_t i = 0; i < found.size(); ++i) {
      for (const auto& [pid, parent] : parents) {
        if (parent == found[i]) found.push_back(pid);
      }
    }
    found.erase(found.begin());
    return found;
  }

  LogServerOptions options_;
  TempFolder root_;
  TempFolder config_;
  pid_t pid_ = -1;
  int out_ = -1;
  int port_ = 0;
  std::string cert_;
  std::string why_;
};

// A port on 127.0.0.1 where nothing listens (bound once, then released).
inline int UnusedPort() {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  close(s);
  return ntohs(a.sin_port);
}

}  // namespace kobuto::testing
