// The FTP layer against a real server: transfers both ways, listings with
// and without MLSD, plain and TLS, and every way a session fails.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "sharing/ftp_client.h"
#include "tests/sharing/log_server_process.h"
#include "tests/support/temp_folder.h"

namespace kobuto {
namespace {

using testing::EveryFtpServer;
using testing::FtpServerKind;
using testing::FtpServerName;
using testing::LogServerOptions;
using testing::LogServerProcess;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;
namespace fs = std::filesystem;

// Each call gives a fresh record from the server's settings, so a test that changes its Password,
// Port or Tls leaves the other connections as they were.
FtpConnectionRec Connection(const LogServerProcess& server) {
  FtpConnectionRec c;
  SetServerInfo(server.Settings(), c);
  return c;
}

// The fixed seed gives the same bytes on every run. Each byte is the low 8 bits of a 32-bit draw,
// so every byte value shows up, CR and LF included, and any rewriting of the content during a
// transfer would show in the comparison.
std::string RandomBytes(size_t n) {
  std::mt19937 gen(7);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(gen());
  return s;
}

// Looks at every depth for a file whose last extension is .part.
bool HasPartFiles(const std::string& folder) {
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    if (e.path().extension() == ".part") return true;
  }
  return false;
}

// Cancels at the first report.
struct CancelAtOnce : FtpProgress {
  // Returning false from the first progress report asks the client to stop, which the tests expect
  // as kFtpCancelled.
  bool OnProgress(size_t, int64_t, int64_t) override { return false; }
};

// Kills the server as soon as the first bytes arrive.
struct KillAtFirstBytes : FtpProgress {
  LogServerProcess* server = nullptr;
  bool killed = false;
  // Kills the server only once, at the first report with bytes done. It returns true, so the
  // failure comes from the cut connection and not from a cancel.
  bool OnProgress(size_t, int64_t done, int64_t) override {
    if (done > 0 && !killed) {
      server->Kill();
      killed = true;
    }
    return true;
  }
};

// Parameters are the server kind and whether TLS is required.
class FtpClientTest : public ::testing::TestWithParam<std::tuple<FtpServerKind, bool>> {};

TEST_P(FtpClientTest, UploadsListsAndDownloadsUnderCp932Names) {
  LogServerOptions options;
  options.kind = std::get<0>(GetParam());
  options.tls = std::get<1>(GetParam());
  LogServerProcess server(options);
  ASSERT_TRUE(server.Start()) << server.why();
  // ソラ is 83 5C 83 89 in cp932; a server that refuses the byte 0x5C gets
  // a name without it (that refusal has its own test in the share flow).
  const std::string name = server.traits().backslashes ? "ソラ" : "ハナ";
  TempFolder local;
  WriteBytes(local.File("a.dat"), "first file");
  WriteBytes(local.File("b.dat"), RandomBytes(300000));
  FtpConnectionRec c = Connection(server);
  FtpTransferRec up[2];
  up[0].LocalPath = local.File("a.dat");
  up[0].RemotePath = "/log/" + name + ".log.dat";
  up[1].LocalPath = local.File("b.dat");
  up[1].RemotePath = "/upd/b.upd.dat";
  // The overall result and each transfer's FileResult are both checked, because a batch can
  // succeed while one of its files fails.
  ASSERT_EQ(PutFtpFile(c, up), 0) << c.ErrorText;
  EXPECT_EQ(up[0].FileResult, 0);
  EXPECT_EQ(up[1].FileResult, 0);
  // pyftpdlib decodes cp932 and stores the name as its file system writes
  // it; the packaged servers keep the bytes.
  EXPECT_EQ(ReadBytes(server.DiskPath("log/" + name + ".log.dat")), "first file");
  // Compared inside EXPECT_TRUE so that a mismatch does not print two 300000-byte strings.
  EXPECT_TRUE(ReadBytes(server.folder() + "/upd/b.upd.dat") == ReadBytes(local.File("b.dat")));
  EXPECT_FALSE(HasPartFiles(server.folder()));

  // A known modification time on the server, to see it come back.
  struct tm t {};
  // tm_mon counts from 0, so 2 is March, and timegm reads the fields as UTC. The date lies more
  // than half a year back, which is why "ls -l" servers show it without a time of day.
  t.tm_year = 2025 - 1900, t.tm_mon = 2, t.tm_mday = 4, t.tm_hour = 5, t.tm_min = 6, t.tm_sec = 7;
  time_t when = timegm(&t);
  struct timespec times[2] = {{when, 0}, {when, 0}};
  utimensat(AT_FDCWD, server.DiskPath("log/" + name + ".log.dat").c_str(), times, 0);
  // other.txt fails the "*.log.dat" pattern, and sub.log.dat matches it but is a folder, so the
  // count stays 1.
  WriteBytes(server.folder() + "/log/other.txt", "x");
  fs::create_directory(server.folder() + "/log/sub.log.dat");

  int32_t count = -1;
  ASSERT_EQ(GetFtpFileCount(c, "log", "*.log.dat", count), 0) << c.ErrorText;
  EXPECT_EQ(count, 1);  // the folder does not count
  std::vector<FtpFileInfoRec> list;
  // With "*" the listing holds the uploaded file and other.txt but not the folder, so it counts 2.
  // The order is not fixed, hence the pick by name below.
  ASSERT_EQ(GetFtpFileList(c, "log", "*", 10, list, count), 0);
  ASSERT_EQ(count, 2);
  const FtpFileInfoRec& f = list[0].Name == name + ".log.dat" ? list[0] : list[1];
  EXPECT_EQ(f.Name, name + ".log.dat");
  EXPECT_EQ(f.Size, 10);
  struct tm local_t {};
  // The expected fields are in local time, so the client reports server times converted to the
  // local zone.
  localtime_r(&when, &local_t);
  EXPECT_EQ(f.Year, local_t.tm_year + 1900);
  EXPECT_EQ(f.Month, local_t.tm_mon + 1);
  EXPECT_EQ(f.Day, local_t.tm_mday);
  // An "ls -l" line shows a file older than half a year with its date only.
  if (server.traits().mlsd) {
    EXPECT_EQ(f.Hour, local_t.tm_hour);
    EXPECT_EQ(f.Minute, local_t.tm_min);
    EXPECT_EQ(f.Second, local_t.tm_sec);
  }
  // The maximum of 1 caps both the list and the count.
  ASSERT_EQ(GetFtpFileList(c, "log", "*", 1, list, count), 0);
  EXPECT_EQ(count, 1);

  FtpTransferRec down[3];
  down[0].RemotePath = "log/" + name + ".log.dat";
  down[0].LocalPath = local.File("a.back");
  down[1].RemotePath = "log/missing.log.dat";
  down[1].LocalPath = local.File("missing.back");
  down[2].RemotePath = "upd/b.upd.dat";
  down[2].LocalPath = local.File("b.back");
  // The batch still returns 0 with one missing remote file. Only that transfer's FileResult is
  // nonzero, and no local file is created for it.
  ASSERT_EQ(GetFtpFile(c, down), 0) << c.ErrorText;
  EXPECT_EQ(down[0].FileResult, 0);
  EXPECT_NE(down[1].FileResult, 0);  // only this transfer fails
  EXPECT_EQ(down[2].FileResult, 0);
  EXPECT_EQ(ReadBytes(local.File("a.back")), "first file");
  EXPECT_TRUE(ReadBytes(local.File("b.back")) == ReadBytes(local.File("b.dat")));
  EXPECT_FALSE(fs::exists(local.File("missing.back")));
  EXPECT_FALSE(HasPartFiles(local.path()));
}

// Runs every server both plain and with TLS, named like "PyftpdlibTls".
INSTANTIATE_TEST_SUITE_P(Servers, FtpClientTest,
                         ::testing::Combine(::testing::ValuesIn(EveryFtpServer()), ::testing::Bool()),
                         FtpServerName());

class FtpClient : public ::testing::TestWithParam<FtpServerKind> {
 protected:
  // Default options with this test's server kind: plain, no write limit.
  LogServerOptions Options() const {
    LogServerOptions options;
    options.kind = GetParam();
    return options;
  }
};

// pyftpdlib without MLSD, and vsftpd, which never has it (Pure-FTPd always
// offers it: the times then come from MLSD).
TEST_P(FtpClient, ReadsListTimesWhenTheServerHasNoMlsd) {
  LogServerOptions options = Options();
  options.noMlsd = true;
  LogServerProcess server(options);
  ASSERT_TRUE(server.Start()) << server.why();
  WriteBytes(server.folder() + "/log/a.log.dat", "12345");
  // A recent file: "ls -l" style shows its time of day (older ones only the year).
  time_t when = (time(nullptr) - 86400) / 60 * 60;
  struct timespec times[2] = {{when, 0}, {when, 0}};
  utimensat(AT_FDCWD, (server.folder() + "/log/a.log.dat").c_str(), times, 0);
  FtpConnectionRec c = Connection(server);
  std::vector<FtpFileInfoRec> list;
  int32_t count = 0;
  ASSERT_EQ(GetFtpFileList(c, "log", "*.log.dat", 10, list, count), 0) << c.ErrorText;
  ASSERT_EQ(count, 1);
  struct tm local_t {};
  localtime_r(&when, &local_t);
  EXPECT_EQ(list[0].Name, "a.log.dat");
  EXPECT_EQ(list[0].Size, 5);
  EXPECT_EQ(list[0].Year, local_t.tm_year + 1900);
  EXPECT_EQ(list[0].Month, local_t.tm_mon + 1);
  EXPECT_EQ(list[0].Day, local_t.tm_mday);
  EXPECT_EQ(list[0].Hour, local_t.tm_hour);
  EXPECT_EQ(list[0].Minute, local_t.tm_min);
}

TEST_P(FtpClient, FailuresCarryTheirCodeLibcurlsTextAndTheServersReply) {
  LogServerProcess server(Options());
  ASSERT_TRUE(server.Start()) << server.why();
  int32_t count = 0;

  FtpConnectionRec wrong = Connection(server);
  // A wrong password gives kFtpConnectError, and the text carries both the fixed message and the
  // server's 530 reply.
  wrong.Password = "wrong";
  EXPECT_EQ(GetFtpFileCount(wrong, "log", "*", count), kFtpConnectError);
  EXPECT_EQ(wrong.ErrorCode, kFtpConnectError);
  EXPECT_NE(wrong.ErrorText.find("FTP接続時にエラーが発生しました。"), std::string::npos);
  EXPECT_NE(wrong.ErrorText.find("530"), std::string::npos) << wrong.ErrorText;

  FtpConnectionRec tls = Connection(server);
  // Requiring TLS from a server started without it fails at connect time as well.
  tls.Tls = FtpTls::Require;
  EXPECT_EQ(GetFtpFileCount(tls, "log", "*", count), kFtpConnectError) << tls.ErrorText;

  FtpConnectionRec down = Connection(server);
  // Nothing listens on this port, so the failure is an internet error, and its text includes
  // libcurl's message.
  down.Port = testing::UnusedPort();
  EXPECT_EQ(GetFtpFileCount(down, "log", "*", count), kFtpInternetError);
  EXPECT_NE(down.ErrorText.find("インターネット接続時にエラーが発生しました。"), std::string::npos);
  EXPECT_NE(down.ErrorText.find("libcurl 7"), std::string::npos) << down.ErrorText;

  // Uploading into a folder the server does not have.
  TempFolder local;
  WriteBytes(local.File("a"), "a");
  FtpConnectionRec c = Connection(server);
  FtpTransferRec t;
  t.LocalPath = local.File("a");
  t.RemotePath = "/nofolder/a";
  // The folder is missing, so the server refuses the upload. The text quotes its reply, which
  // starts with 5.
  EXPECT_EQ(PutFtpFile(c, std::span(&t, 1)), kFtpUploadError);
  EXPECT_NE(t.FileResult, 0);
  EXPECT_NE(c.ErrorText.find("サーバの応答: 5"), std::string::npos) << c.ErrorText;
  // A local file that is not there.
  t.LocalPath = local.File("missing");
  t.RemotePath = "/log/a";
  EXPECT_EQ(PutFtpFile(c, std::span(&t, 1)), kFtpUploadError);
}

TEST_P(FtpClient, RefusesDownloadsOverTheLimitAndKeepsTheLocalFile) {
  LogServerProcess server(Options());
  ASSERT_TRUE(server.Start()) << server.why();
  WriteBytes(server.folder() + "/log/big.log.dat", std::string(100, 'x'));
  TempFolder local;
  WriteBytes(local.File("keep"), "previous");
  FtpConnectionRec c = Connection(server);
  // The file is 100 bytes. A limit of 99 refuses it and leaves the local file as it was, and a
  // limit of 100 lets it through, so the limit includes its own value.
  c.MaxDownloadBytes = 99;
  FtpTransferRec t;
  t.RemotePath = "log/big.log.dat";
  t.LocalPath = local.File("keep");
  EXPECT_EQ(GetFtpFile(c, std::span(&t, 1)), kFtpDownloadError);
  EXPECT_NE(c.ErrorText.find("上限"), std::string::npos) << c.ErrorText;
  EXPECT_EQ(ReadBytes(local.File("keep")), "previous");
  EXPECT_FALSE(HasPartFiles(local.path()));
  c.MaxDownloadBytes = 100;
  EXPECT_EQ(GetFtpFile(c, std::span(&t, 1)), 0) << c.ErrorText;
  EXPECT_EQ(ReadBytes(local.File("keep")), std::string(100, 'x'));
}

TEST_P(FtpClient, CancelledTransfersLeaveNoPartialFileEitherSide) {
  LogServerProcess server(Options());
  ASSERT_TRUE(server.Start()) << server.why();
  TempFolder local;
  WriteBytes(local.File("up"), RandomBytes(200000));
  WriteBytes(server.folder() + "/log/old.log.dat", "old");
  FtpConnectionRec c = Connection(server);
  CancelAtOnce cancel;
  FtpTransferRec up;
  up.LocalPath = local.File("up");
  up.RemotePath = "/log/old.log.dat";
  // The upload is cancelled at once: the server keeps its old content and holds no partial file.
  EXPECT_EQ(PutFtpFile(c, std::span(&up, 1), &cancel), kFtpCancelled);
  EXPECT_EQ(ReadBytes(server.folder() + "/log/old.log.dat"), "old");
  EXPECT_FALSE(HasPartFiles(server.folder()));

  WriteBytes(local.File("down"), "mine");
  FtpTransferRec down;
  down.RemotePath = "log/old.log.dat";
  down.LocalPath = local.File("down");
  EXPECT_EQ(GetFtpFile(c, std::span(&down, 1), &cancel), kFtpCancelled);
  EXPECT_NE(down.FileResult, 0);
  EXPECT_EQ(ReadBytes(local.File("down")), "mine");
  EXPECT_FALSE(HasPartFiles(local.path()));
}

TEST_P(FtpClient, ATransferCutByTheServerFailsAndKeepsTheLocalFile) {
  LogServerOptions options = Options();
  // At 64 KiB per second the 2 MiB file (2 << 20 bytes) needs about 32 seconds, so the transfer is
  // still running when the kill comes.
  options.writeLimit = 64 * 1024;
  LogServerProcess server(options);
  ASSERT_TRUE(server.Start()) << server.why();
  WriteBytes(server.folder() + "/log/slow.log.dat", RandomBytes(2 << 20));
  TempFolder local;
  WriteBytes(local.File("log"), "previous");
  FtpConnectionRec c = Connection(server);
  KillAtFirstBytes cut;
  cut.server = &server;
  FtpTransferRec t;
  t.RemotePath = "log/slow.log.dat";
  t.LocalPath = local.File("log");
  // The progress callback never cancels, so the cut shows as a download error, with libcurl's text
  // in the message.
  EXPECT_EQ(GetFtpFile(c, std::span(&t, 1), &cut), kFtpDownloadError) << c.ErrorText;
  EXPECT_TRUE(cut.killed);
  EXPECT_NE(c.ErrorText.find("ダウンロード時にエラーが発生しました。"), std::string::npos);
  EXPECT_NE(c.ErrorText.find("libcurl"), std::string::npos) << c.ErrorText;
  EXPECT_EQ(ReadBytes(local.File("log")), "previous");
  EXPECT_FALSE(HasPartFiles(local.path()));
}

// Every server kind, plain only.
INSTANTIATE_TEST_SUITE_P(Servers, FtpClient, ::testing::ValuesIn(EveryFtpServer()), FtpServerName());

}  // namespace
}  // namespace kobuto
