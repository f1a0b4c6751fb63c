// Sharing as the dialogs and kobuto-cli drive it (ProcUpload, the download
// grid, ProcDownload), against a real server: the first upload under a new
// name, passwords, the list's marks and counts, protected downloads, names
// with a cp932 trail byte 0x5C, failures of the server, and the refusals.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <tamaki.h>

#include <filesystem>
#include <random>

#include "app/download_logic.h"
#include "app/upload_logic.h"
#include "common/cp932.h"
#include "common/date_value.h"
#include "sharing/archive_files.h"
#include "sharing/log_service.h"
#include "sharing/share_checks.h"
#include "tests/sharing/log_server_process.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_folder.h"

namespace kobuto {
namespace {

using testing::EveryFtpServer;
using testing::FtpServerKind;
using testing::FtpServerName;
using testing::LogServerOptions;
using testing::LogServerProcess;
using testing::ReadBytes;
using testing::ScriptedUi;
using testing::TempFolder;
using testing::WriteBytes;
namespace fs = std::filesystem;

// The reference log: uploads send it, and downloads must bring back exactly its bytes.
const std::string kLog = std::string(KOBUTO_TEST_DATA_DIR) + "/score_logs/one_four_player_game.txt";

// The files below folder, relative, in name order.
std::vector<std::string> FilesBelow(const std::string& folder) {
  std::vector<std::string> out;
  // Collects relative paths and sorts them, so comparisons do not depend on the directory's order.
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    if (e.is_regular_file()) out.push_back(fs::relative(e.path(), folder).string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Unpacks a server archive with tamaki-cli into a fresh folder.
std::vector<std::string> UnpackWithTamakiCli(const std::string& archive, const TempFolder& into) {
  // The paths are single-quoted for the shell; only the exit status is checked, since the output
  // is discarded.
  std::string cmd = std::string(TAMAKI_CLI) + " unpack '" + archive + "' '" + into.path() + "' >/dev/null";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  return FilesBelow(into.path());
}

std::vector<std::string> EntryNames(const std::string& archive) {
  std::vector<std::string> names;
  int32_t error = 0;
  // The callback gets &names as its user pointer and appends each entry's relative name.
  tamaki_list(
      archive.c_str(),
      [](const tamaki_entry* e, void* user) -> int32_t {
        static_cast<std::vector<std::string>*>(user)->push_back(e->relative_name);
        return 0;
      },
      &names, &error);
  return names;
}

std::string RandomBytes(size_t n) {
  // A fixed seed gives the same bytes on every run; random bytes pack badly, so the archive stays
  // large.
  std::mt19937 gen(11);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(gen());
  return s;
}

void SetServerTime(const std::string& path, time_t when) {
  // Sets both the access and the modification time to when, making the upload look older to the
  // listing.
  struct timespec times[2] = {{when, 0}, {when, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// Finds a row by the name column, or gives -1 when the name is absent.
int RowOf(const DownloadGrid& grid, const std::string& name) {
  for (size_t r = 0; r < grid.rows.size(); ++r) {
    if (grid.rows[r].cells[2] == name) return static_cast<int>(r);
  }
  return -1;
}

// Each test runs against every server of the table.
class ShareFlowBase : public ::testing::Test {
 protected:
  explicit ShareFlowBase(FtpServerKind kind) : kind_(kind) {}
  void StartServer(LogServerOptions options = {}) {
    options.kind = kind_;
    server_ = std::make_unique<LogServerProcess>(options);
    ASSERT_TRUE(server_->Start()) << server_->why();
    // The settings are copied out of the server, so tests can alter copies, such as the password
    // or port, without touching it.
    settings_ = server_->Settings();
  }
  // Wraps ProcUpload with uploader_ as the local folder and message_ for its text; in these tests
  // flag 1 goes with a download password.
  int32_t Upload(const std::string& name, const std::string& login, const std::string& newPassword,
                 const std::string& downloadPassword = "", int16_t flag = 0,
                 const std::string& log = kLog) {
    return ProcUpload(settings_, log, uploader_.path(), name, login, newPassword, downloadPassword, flag,
                      message_);
  }
  std::string ServerFile(const std::string& relative) const { return server_->DiskPath(relative); }

  FtpServerKind kind_;
  ScriptedUi ui_;
  // Declared after ui_, so the UI exists when it is routed; members are built in declaration
  // order.
  ScopedUi scoped_{&ui_};
  std::unique_ptr<LogServerProcess> server_;
  LogServerSettings settings_;
  TempFolder uploader_;
  TempFolder downloader_;
  std::string message_;
};

class ShareFlow : public ShareFlowBase, public ::testing::WithParamInterface<FtpServerKind> {
 protected:
  ShareFlow() : ShareFlowBase(GetParam()) {}
};

class ShareFlowTls : public ShareFlowBase,
                     public ::testing::WithParamInterface<std::tuple<FtpServerKind, bool>> {
 protected:
  ShareFlowTls() : ShareFlowBase(std::get<0>(GetParam())) {}
};

TEST_P(ShareFlowTls, FirstUploadRegistersTheNameAndItsPassword) {
  LogServerOptions options;
  options.tls = std::get<1>(GetParam());
  StartServer(options);
  // On a first upload, the login password and the new password are the same.
  ASSERT_EQ(Upload("taro", "pw1", "pw1"), 0) << message_;
  EXPECT_EQ(message_, kUploadDone);
  // Each archive unpacks into exactly its one entry.
  TempFolder log, upd;
  EXPECT_EQ(UnpackWithTamakiCli(ServerFile("log/taro.log.dat"), log), std::vector<std::string>{"mjscore.txt"});
  EXPECT_TRUE(ReadBytes(log.File("mjscore.txt")) == ReadBytes(kLog));
  EXPECT_EQ(UnpackWithTamakiCli(ServerFile("upd/taro.upd.dat"), upd), std::vector<std::string>{"taro.upd"});
  // The update file holds the date, upload password, download password and flag, comma-separated
  // and ended by CR/LF.
  EXPECT_EQ(ReadBytes(upd.File("taro.upd")), FormatDate(NowDate(), "YYYY/MM/DD") + ",pw1,,0\r\n");
  // Nothing stays behind in the user's folder.
  EXPECT_EQ(FilesBelow(uploader_.path()), std::vector<std::string>{});

  // Once the name exists, a wrong login password is refused with -1 and a message.
  EXPECT_EQ(Upload("taro", "wrong", "wrong"), -1);
  EXPECT_EQ(message_, kWrongPassword);
  EXPECT_EQ(Upload("taro", "pw1", "pw1"), 0) << message_;

  // A password change through the dialog: the old password, then the new one.
  UploadForm form;
  // The trailing spaces are trimmed from the dialog name, since the later uploads as "taro" with
  // pw2 succeed.
  form.userName = "taro  ";
  form.password[0] = "pw1";
  form.newPwd = true;
  form.password[1] = "pw2";
  form.usePwd = true;
  form.password[2] = "dl";
  // The Yes answers the confirmation question that CheckUpload asks before sending.
  ui_.Answer(MsgAnswer::Yes);
  EXPECT_EQ(CheckUpload(settings_, kLog, uploader_.path(), form), 0);
  EXPECT_EQ(ui_.texts().back(), kUploadDone);
  UserFtpInfo ftp;
  ApplyUploadForm(form, ftp);
  EXPECT_EQ(ftp.UploadPassword, "pw2");
  EXPECT_EQ(ftp.UsePassword, 1);
  EXPECT_EQ(Upload("taro", "pw1", "pw1"), -1);
  // This upload also sets the download password "dl" and turns protection on.
  EXPECT_EQ(Upload("taro", "pw2", "pw2", "dl", 1), 0) << message_;

  UpdInfo info;
  ASSERT_EQ(GetUpdFile(settings_, downloader_.path(), "taro", info, message_), 0) << message_;
  EXPECT_EQ(info.Found, kTrue);
  EXPECT_EQ(info.UploadPassword, "pw2");
  EXPECT_EQ(info.DownloadPassword, "dl");
  EXPECT_EQ(info.UsePassword, 1);
  // An unknown name is not an error: the call returns 0 with Found cleared.
  ASSERT_EQ(GetUpdFile(settings_, downloader_.path(), "nobody", info, message_), 0) << message_;
  EXPECT_EQ(info.Found, 0);
}

INSTANTIATE_TEST_SUITE_P(Servers, ShareFlowTls,
                         ::testing::Combine(::testing::ValuesIn(EveryFtpServer()), ::testing::Bool()),
                         FtpServerName());

TEST_P(ShareFlow, TheListMarksNewLogsAndCountsDownloads) {
  StartServer();
  ASSERT_EQ(Upload("taro", "pw", "pw"), 0) << message_;
  // Uploaded a while ago (a time in the future would show as a date only in
  // an "ls -l" listing, as ls shows it).
  SetServerTime(ServerFile("log/taro.log.dat"), time(nullptr) - 600);
  DownloadGrid grid;
  InitDownloadGrid(grid);
  ASSERT_EQ(ShowDownloadGrid(settings_, downloader_.path(), grid), 0);
  // With a single user, the grid is still padded to 16 rows.
  ASSERT_EQ(grid.rows.size(), 16u);
  int row = RowOf(grid, "taro");
  ASSERT_EQ(row, 0);
  EXPECT_EQ(grid.rows[row].cells[0], "");  // never downloaded: no mark, no count
  EXPECT_EQ(grid.rows[row].cells[3], "");
  EXPECT_TRUE(grid.rows[1].empty());

  std::string logPath;
  // The Yes answers the question ProcDownload asks before downloading.
  ui_.Answer(MsgAnswer::Yes);
  ASSERT_EQ(ProcDownload(settings_, downloader_.path(), grid, row, nullptr, logPath), 0);
  EXPECT_EQ(logPath, downloader_.File("mjscore.txt"));
  EXPECT_TRUE(ReadBytes(logPath) == ReadBytes(kLog));
  std::vector<DownloadLogRec> records;
  GetDownloadLog(downloader_.path(), records);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].Name, "taro");
  EXPECT_EQ(records[0].Result, 0);
  // The record of the download just made holds the unpacked log's size.
  EXPECT_EQ(records[0].LogSize, static_cast<int32_t>(fs::file_size(kLog)));

  ShowDownloadGrid(settings_, downloader_.path(), grid);
  row = RowOf(grid, "taro");
  EXPECT_EQ(grid.rows[row].cells[0], "");
  // After a successful download, the mark is gone and the count is 1.
  EXPECT_EQ(grid.rows[row].cells[3], "1");

  // taro uploads again, now.
  ASSERT_EQ(Upload("taro", "pw", "pw"), 0) << message_;
  ShowDownloadGrid(settings_, downloader_.path(), grid);
  row = RowOf(grid, "taro");
  // The new upload is newer than the last download, so the mark returns while the count stays 1.
  EXPECT_EQ(grid.rows[row].cells[0], "*");
  EXPECT_EQ(grid.rows[row].cells[3], "1");
  ui_.Answer(MsgAnswer::Yes);
  ASSERT_EQ(ProcDownload(settings_, downloader_.path(), grid, row, nullptr, logPath), 0);
  ShowDownloadGrid(settings_, downloader_.path(), grid);
  row = RowOf(grid, "taro");
  EXPECT_EQ(grid.rows[row].cells[0], "");
  // A second download clears the mark and raises the count to 2.
  EXPECT_EQ(grid.rows[row].cells[3], "2");
}

TEST_P(ShareFlow, AProtectedLogNeedsItsDownloadPassword) {
  StartServer();
  ASSERT_EQ(Upload("hanako", "up", "up", "secret", 1), 0) << message_;
  DownloadGrid grid;
  InitDownloadGrid(grid);
  ShowDownloadGrid(settings_, downloader_.path(), grid);
  const int row = RowOf(grid, "hanako");
  ASSERT_GE(row, 0);
  std::string logPath;
  // Builds a password prompt that fills in text and returns ok; false acts as a cancel.
  auto answer = [](bool ok, std::string text) {
    return [ok, text](std::string& password) {
      password = text;
      return ok;
    };
  };
  // Cancelled: nothing downloaded, nothing recorded.
  ui_.Answer(MsgAnswer::Yes);
  EXPECT_EQ(ProcDownload(settings_, downloader_.path(), grid, row, answer(false, ""), logPath), -1);
  EXPECT_FALSE(fs::exists(downloader_.File("Download.log")));
  ui_.Answer(MsgAnswer::Yes);
  // The comparison is case-sensitive: "Secret" does not open "secret", and nothing is written.
  EXPECT_EQ(ProcDownload(settings_, downloader_.path(), grid, row, answer(true, "Secret"), logPath), -1);
  EXPECT_EQ(ui_.texts().back(), kWrongPassword);
  EXPECT_FALSE(fs::exists(downloader_.File("Download.log")));
  EXPECT_FALSE(fs::exists(downloader_.File("mjscore.txt")));
  ui_.Answer(MsgAnswer::Yes);
  EXPECT_EQ(ProcDownload(settings_, downloader_.path(), grid, row, answer(true, "secret"), logPath), 0);
  std::vector<DownloadLogRec> records;
  GetDownloadLog(downloader_.path(), records);
  ASSERT_EQ(records.size(), 2u);
  // The record notes that the log was protected.
  EXPECT_EQ(records[0].UsePassword, 1);
  // Answering No to the question does nothing either.
  ui_.Answer(MsgAnswer::No);
  EXPECT_EQ(ProcDownload(settings_, downloader_.path(), grid, row, answer(true, "secret"), logPath), -1);
  GetDownloadLog(downloader_.path(), records);
  // The record count is unchanged after the No.
  EXPECT_EQ(records.size(), 2u);
}

TEST_P(ShareFlow, ANameWithATrailByte5CGoesBothWays) {
  StartServer();
  const std::string name = "ソラ";  // 83 5C 83 89 in cp932
  ASSERT_EQ(toAnsi(name), "\x83\x5C\x83\x89");
  // traits().backslashes tells whether this server accepts a name containing the 0x5C byte.
  if (!server_->traits().backslashes) {
    // The server refuses the name: the upload fails with its reply, and
    // nothing of it is left on either side.
    EXPECT_NE(Upload(name, "pw", "pw", "", 0), 0);
    // The server's 553 reply code reaches the message.
    EXPECT_NE(message_.find("553"), std::string::npos) << message_;
    EXPECT_EQ(FilesBelow(server_->folder()), std::vector<std::string>{});
    EXPECT_EQ(FilesBelow(uploader_.path()), std::vector<std::string>{});
    return;
  }
  ASSERT_EQ(Upload(name, "pw", "pw", "", 0), 0) << message_;
  EXPECT_EQ(EntryNames(ServerFile("upd/ソラ.upd.dat")), std::vector<std::string>{"ソラ.upd"});
  EXPECT_EQ(EntryNames(ServerFile("log/ソラ.log.dat")), std::vector<std::string>{"mjscore.txt"});
  EXPECT_EQ(Upload(name, "bad", "bad"), -1);  // its update file was read back
  EXPECT_EQ(message_, kWrongPassword);
  DownloadGrid grid;
  InitDownloadGrid(grid);
  ShowDownloadGrid(settings_, downloader_.path(), grid);
  const int row = RowOf(grid, name);
  ASSERT_GE(row, 0);
  std::string logPath;
  ui_.Answer(MsgAnswer::Yes);
  ASSERT_EQ(ProcDownload(settings_, downloader_.path(), grid, row, nullptr, logPath), 0);
  EXPECT_TRUE(ReadBytes(logPath) == ReadBytes(kLog));
  std::vector<DownloadLogRec> records;
  GetDownloadLog(downloader_.path(), records);
  EXPECT_EQ(records[0].Name, name);
  // Only the log and the download record are left locally; no archive remains.
  EXPECT_EQ(FilesBelow(downloader_.path()), (std::vector<std::string>{"Download.log", "mjscore.txt"}));
}

TEST_P(ShareFlow, ServerFailuresAreToldWithTheirCode) {
  StartServer();
  LogServerSettings wrongAccount = settings_;
  wrongAccount.Password = "not the account's";
  // A wrong account password fails at login with the connect error; rfind(..., 0) == 0 checks that
  // the message starts with the given text.
  EXPECT_EQ(ProcUpload(wrongAccount, kLog, uploader_.path(), "taro", "p", "p", "", 0, message_), kFtpConnectError);
  EXPECT_EQ(message_.rfind("ユーザ情報の取得に失敗しました。(-2)\r\n\r\nFTP接続時にエラーが発生しました。", 0), 0u)
      << message_;
  LogServerSettings down = settings_;
  down.Port = testing::UnusedPort();
  // A port with nothing listening fails earlier, with the internet error (-1).
  EXPECT_EQ(ProcUpload(down, kLog, uploader_.path(), "taro", "p", "p", "", 0, message_), kFtpInternetError);
  EXPECT_EQ(message_.rfind("ユーザ情報の取得に失敗しました。(-1)\r\n\r\nインターネット接続時にエラーが発生しました。", 0), 0u)
      << message_;
  DownloadGrid grid;
  InitDownloadGrid(grid);
  EXPECT_EQ(ShowDownloadGrid(down, downloader_.path(), grid), kFtpInternetError);
  EXPECT_EQ(ui_.texts().back().rfind("ユーザの一覧の取得に失敗しました。(-1)\r\n\r\n", 0), 0u);
  // A failed listing leaves the grid empty.
  EXPECT_TRUE(grid.rows[0].empty());
  EXPECT_EQ(FilesBelow(uploader_.path()), std::vector<std::string>{});
}

// Kills the server as soon as the first bytes arrive.
struct KillAtFirstBytes : FtpProgress {
  LogServerProcess* server = nullptr;
  bool OnProgress(size_t, int64_t done, int64_t) override {
    // Keeps returning true, so the failure comes from the killed server, not from a cancel.
    if (done > 0) server->Kill();
    return true;
  }
};

// Stops the upload when its second file starts.
struct StopAtSecondFile : FtpProgress {
  // Returning false when the second file (index 1) starts cancels the upload, giving
  // kFtpCancelled.
  bool OnProgress(size_t index, int64_t, int64_t) override { return index == 0; }
};

TEST_P(ShareFlow, AnUploadThatFailsAfterTheLogKeepsTheOldPassword) {
  StartServer();
  ASSERT_EQ(Upload("taro", "pw1", "pw1"), 0) << message_;
  const std::string otherLog = std::string(KOBUTO_TEST_DATA_DIR) + "/score_logs/three_player_game.txt";
  StopAtSecondFile stop;
  // The new password pw2 would only arrive with the update file, which is sent second and never
  // gets there.
  EXPECT_EQ(ProcUpload(settings_, otherLog, uploader_.path(), "taro", "pw1", "pw2", "", 0, message_, &stop),
            kFtpCancelled);
  // The log went first and arrived; the update file, last, did not.
  TempFolder log;
  UnpackWithTamakiCli(ServerFile("log/taro.log.dat"), log);
  EXPECT_TRUE(ReadBytes(log.File("mjscore.txt")) == ReadBytes(otherLog));
  UpdInfo info;
  ASSERT_EQ(GetUpdFile(settings_, downloader_.path(), "taro", info, message_), 0) << message_;
  EXPECT_EQ(info.UploadPassword, "pw1");
  // The unchanged update file means the old password still works.
  EXPECT_EQ(Upload("taro", "pw1", "pw1"), 0) << message_;
}

TEST_P(ShareFlow, ADownloadCutMidwayKeepsThePreviousLogAndIsRecordedAsFailed) {
  LogServerOptions options;
  // Slows the server's writing, so the kill lands mid-transfer.
  options.writeLimit = 64 * 1024;
  StartServer(options);
  // A big log that packs badly, so that the transfer takes long.
  TempFolder staging;
  // 2 << 20 bytes is 2 MiB of random data.
  WriteBytes(staging.File("mjscore.txt"), RandomBytes(2 << 20));
  // Packed straight into the server folder, so "big" has a log but no update file.
  ASSERT_EQ(PackSingleFile(staging.File("mjscore.txt"), ServerFile("log/big.log.dat")), 0);
  // This earlier log must survive the failed download untouched.
  WriteBytes(downloader_.File("mjscore.txt"), "the previous log");
  DownloadGrid grid;
  InitDownloadGrid(grid);
  ShowDownloadGrid(settings_, downloader_.path(), grid);
  const int row = RowOf(grid, "big");
  ASSERT_GE(row, 0);
  KillAtFirstBytes cut;
  cut.server = server_.get();
  std::string logPath;
  ui_.Answer(MsgAnswer::Yes);
  EXPECT_EQ(ProcDownload(settings_, downloader_.path(), grid, row, nullptr, logPath, &cut), kFtpDownloadError);
  EXPECT_EQ(ui_.texts().back().rfind("サーバからダウンロードに失敗しました。(-20)\r\n\r\n", 0), 0u) << ui_.texts().back();
  EXPECT_EQ(ReadBytes(downloader_.File("mjscore.txt")), "the previous log");
  std::vector<DownloadLogRec> records;
  GetDownloadLog(downloader_.path(), records);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].Name, "big");
  EXPECT_EQ(records[0].Result, kFtpDownloadError);
  // A failed download is still recorded, with its error code and a size of 0.
  EXPECT_EQ(records[0].LogSize, 0);
  // No partial file is left behind.
  EXPECT_EQ(FilesBelow(downloader_.path()), (std::vector<std::string>{"Download.log", "mjscore.txt"}));
}

TEST_P(ShareFlow, NamesAndPasswordsThatCannotWorkAreRefusedBeforeAnythingIsSent) {
  StartServer();
  for (const char* name : {"../x", "a/b", "a\\b", " lead", "a,b", "123456789012345678901"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Upload(name, "p", "p"), -1);
    // Each refused name gets the same message the check gives, and -1 comes back before anything
    // is sent.
    EXPECT_EQ(message_, CheckServerUserName(name));
  }
  EXPECT_EQ(Upload("taro", "p", "p,q"), -1);
  EXPECT_EQ(message_, kCommaPasswordMessage);
  // A comma in the download password is refused too, and the server folder stays empty.
  EXPECT_EQ(Upload("taro", "p", "p", "d,l", 1), -1);
  EXPECT_EQ(FilesBelow(server_->folder()), std::vector<std::string>{});

  // The dialog refuses them before its question.
  UploadForm form;
  form.userName = "taro";
  form.password[0] = "a,b";
  EXPECT_EQ(CheckUpload(settings_, kLog, uploader_.path(), form), -1);
  EXPECT_EQ(ui_.texts().back(), kCommaPasswordMessage);
  form.password[0] = "";
  EXPECT_EQ(CheckUpload(settings_, kLog, uploader_.path(), form), -1);
  EXPECT_EQ(ui_.texts().back(), "ログイン用のパスワードが未入力です。");
  // The password is still empty here, yet the name message wins, so the blank name is checked
  // first.
  form.userName = "   ";
  EXPECT_EQ(CheckUpload(settings_, kLog, uploader_.path(), form), -1);
  EXPECT_EQ(ui_.texts().back(), "ユーザ名が未入力です。");

  // A name on the server that cannot be a local file name is not downloaded.
  WriteBytes(ServerFile("log/a,b.log.dat"), "x");
  DownloadGrid grid;
  InitDownloadGrid(grid);
  ShowDownloadGrid(settings_, downloader_.path(), grid);
  std::string logPath;
  ui_.Answer(MsgAnswer::Yes);
  EXPECT_EQ(ProcDownload(settings_, downloader_.path(), grid, RowOf(grid, "a,b"), nullptr, logPath), -1);
  EXPECT_EQ(ui_.texts().back(), kBadUserNameMessage);
  EXPECT_EQ(FilesBelow(downloader_.path()), std::vector<std::string>{});

  // Without a server nothing happens but the message.
  LogServerSettings none;
  // Empty settings fail with -1 and the no-server message.
  EXPECT_EQ(ProcUpload(none, kLog, uploader_.path(), "taro", "p", "p", "", 0, message_), -1);
  EXPECT_EQ(message_, kNoLogServerMessage);
}

TEST_P(ShareFlow, ArchivesHoldingAnythingButTheExpectedEntryAreRefused) {
  StartServer();
  TempFolder staging;
  WriteBytes(staging.File("mjscore.txt"), "log");
  WriteBytes(staging.File("evil.txt"), "evil");
  ASSERT_EQ(PackSingleFile(staging.File("*.txt"), ServerFile("log/extra.log.dat")), 0);
  // other.log.dat holds only evil.txt, not the expected mjscore.txt.
  ASSERT_EQ(PackSingleFile(staging.File("evil.txt"), ServerFile("log/other.log.dat")), 0);
  WriteBytes(downloader_.File("mjscore.txt"), "previous");
  for (const char* name : {"extra", "other"}) {
    SCOPED_TRACE(name);
    std::string logPath;
    // DownloadLogFile downloads by name without the grid or its question. A refused archive leaves
    // the previous log and no extra files.
    EXPECT_EQ(DownloadLogFile(settings_, downloader_.path(), name, logPath, message_), kArchiveRefused);
    EXPECT_NE(message_.find("想定外"), std::string::npos) << message_;
    EXPECT_EQ(ReadBytes(downloader_.File("mjscore.txt")), "previous");
    EXPECT_EQ(FilesBelow(downloader_.path()), std::vector<std::string>{"mjscore.txt"});
  }
  // A download over 1 GiB is refused before it fills the disk.
  {
    std::FILE* f = std::fopen(ServerFile("log/huge.log.dat").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // The size is 2^30 + 1 bytes, one byte over 1 GiB; the file is all zeros.
    ASSERT_EQ(ftruncate(fileno(f), (int64_t{1} << 30) + 1), 0);
    std::fclose(f);
  }
  std::string logPath;
  EXPECT_EQ(DownloadLogFile(settings_, downloader_.path(), "huge", logPath, message_), kFtpDownloadError);
  EXPECT_NE(message_.find("上限"), std::string::npos) << message_;
  // The refusal writes nothing locally; only the earlier log remains.
  EXPECT_EQ(FilesBelow(downloader_.path()), std::vector<std::string>{"mjscore.txt"});
}

// Runs each of these tests once per server kind.
INSTANTIATE_TEST_SUITE_P(Servers, ShareFlow, ::testing::ValuesIn(EveryFtpServer()), FtpServerName());

}  // namespace
}  // namespace kobuto
