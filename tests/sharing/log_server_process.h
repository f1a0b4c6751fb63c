// A real FTP server for one test: scripts/log-server (pyftpdlib) on
// 127.0.0.1 with a port of its own choosing, serving a temporary folder.
// Start() waits until the server says it listens; the destructor stops it.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <netinet/in.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "sharing/server_settings.h"
#include "tests/support/temp_folder.h"

namespace kobuto::testing {

struct LogServerOptions {
  bool tls = false;
  bool noMlsd = false;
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
    std::vector<std::string> args = {"/usr/bin/python3", std::string(KOBUTO_SOURCE_DIR) + "/scripts/log-server",
                                     "--host", "127.0.0.1", "--port", "0", "--config", ini};
    if (options_.tls) args.push_back("--tls");
    if (options_.noMlsd) args.push_back("--no-mlsd");
    if (options_.writeLimit > 0) {
      args.push_back("--write-limit");
      args.push_back(std::to_string(options_.writeLimit));
    }
    args.push_back(root_.path());
    pid_ = fork();
    if (pid_ < 0) return Fail("fork");
    if (pid_ == 0) {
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
      kill(pid_, sig);
      int status = 0;
      waitpid(pid_, &status, 0);
      pid_ = -1;
    }
    if (out_ >= 0) {
      close(out_);
      out_ = -1;
    }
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
