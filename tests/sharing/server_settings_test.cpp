/*
 * Tests how log-server settings are read from an ordered list of ini files, which files make up
 * that list, how the TLS word is parsed, and how the settings fill an FTP connection record and
 * its failure text. Loading starts from the defaults. Each file then overrides only the keys it
 * sets in its LogServer section, and section and key names match regardless of case. A value out
 * of range falls back to the default rather than keeping an earlier file's value.
 */
#include "common/paths.h"
#include "sharing/server_settings.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace kobuto {
namespace {

using testing::TempFolder;
using testing::WriteBytes;

TEST(ServerSettings, DefaultsWithoutFiles) {
  LogServerSettings s;
  // Host is set before loading and Configured() is false afterwards, so loading resets the struct
  // rather than merging into what it held.
  s.Host = "stale";
  // A missing file and an empty path are both skipped without error, so the call still returns 0.
  ASSERT_EQ(LoadLogServerSettings({"/nonexistent/Kobuto.ini", ""}, s), 0);
  EXPECT_FALSE(s.Configured());
  EXPECT_EQ(s.Port, 21);
  EXPECT_EQ(s.Password, "momomomo");
  EXPECT_EQ(s.Tls, FtpTls::Auto);
  EXPECT_EQ(s.TimeoutSeconds, 30);
}

TEST(ServerSettings, LaterFilesOverrideKeyByKey) {
  TempFolder dir;
  // The Host under [Other] must not leak in, because only the LogServer section is read.
  WriteBytes(dir.File("program.ini"),
             "[LogServer]\r\nHost=ftp.example.org\r\nPort=2121\r\nUser=share@example.org\r\nTLS=off\r\n"
             "[Other]\r\nHost=ignored\r\n");
  // The lower-case section and key still override User from program.ini, while Host stays because
  // this file does not set it.
  WriteBytes(dir.File("user.ini"), "[logserver]\r\nuser=me\r\nTimeoutSeconds=5\r\n");
  // program.ini set Port to 2121, but the out-of-range 99999 here resets it to 21 instead of
  // leaving 2121.
  WriteBytes(dir.File("extra.ini"), "[LogServer]\r\nTLS=Require\r\nPort=99999\r\nCAFile=/x/cert.pem\r\n");
  LogServerSettings s;
  ASSERT_EQ(LoadLogServerSettings({dir.File("program.ini"), dir.File("user.ini"), dir.File("extra.ini")}, s), 0);
  EXPECT_EQ(s.Host, "ftp.example.org");
  EXPECT_EQ(s.User, "me");
  // No file sets a password, so the default stays.
  EXPECT_EQ(s.Password, "momomomo");
  EXPECT_EQ(s.TimeoutSeconds, 5);
  EXPECT_EQ(s.Tls, FtpTls::Require);
  EXPECT_EQ(s.Port, 21);  // out of range: the default
  EXPECT_EQ(s.CaFile, "/x/cert.pem");
}

TEST(ServerSettings, TlsModes) {
  // Matching ignores case, and an unknown word gives Auto.
  EXPECT_EQ(ParseTlsMode("auto"), FtpTls::Auto);
  EXPECT_EQ(ParseTlsMode("REQUIRE"), FtpTls::Require);
  EXPECT_EQ(ParseTlsMode("off"), FtpTls::Off);
  EXPECT_EQ(ParseTlsMode("maybe"), FtpTls::Auto);
}

TEST(ServerSettings, ConfigFilesInOrder) {
  // Paths are joined with the system's separator.
  auto in = [](std::string folder, const char* name) { return AddPathSep(folder) + name; };
  // With an absolute XDG folder, the home folder is not used, and the explicit file comes last.
  EXPECT_EQ(LogServerConfigFiles("/prog", "/xdg", "/home/u", "/my.ini"),
            (std::vector<std::string>{in("/prog", "Kobuto.ini"), in(in("/xdg", "kobuto"), "Kobuto.ini"),
                                      "/my.ini"}));
  // A null XDG folder falls back to home/.config/kobuto, and an empty explicit path adds nothing.
  EXPECT_EQ(LogServerConfigFiles("/prog", nullptr, "/home/u", ""),
            (std::vector<std::string>{in("/prog", "Kobuto.ini"),
                                      in(in(in("/home/u", ".config"), "kobuto"), "Kobuto.ini")}));
  // A relative XDG_CONFIG_HOME is ignored, as the base directory rules say.
  EXPECT_EQ(LogServerConfigFiles("/prog", "rel", nullptr, ""),
            (std::vector<std::string>{in("/prog", "Kobuto.ini")}));
  // The user's folder given as it is (%APPDATA%\Kobuto on Windows).
  EXPECT_EQ(LogServerConfigFiles("/prog", std::string("/appdata/Kobuto"), ""),
            (std::vector<std::string>{in("/prog", "Kobuto.ini"), in("/appdata/Kobuto", "Kobuto.ini")}));
}

TEST(ServerSettings, ConnectionRecordTakesTheSettings) {
  LogServerSettings s;
  s.Host = "h";
  s.Port = 2121;
  s.User = "u";
  s.Password = "p";
  s.Tls = FtpTls::Off;
  FtpConnectionRec c;
  c.ErrorText = "old";
  c.ErrorCode = -2;
  // SetServerInfo copies the connection fields and clears the error text and code left from an
  // earlier attempt.
  SetServerInfo(s, c);
  EXPECT_EQ(c.Host, "h");
  EXPECT_EQ(c.Port, 2121);
  EXPECT_EQ(c.User, "u");
  EXPECT_EQ(c.Password, "p");
  EXPECT_EQ(c.Tls, FtpTls::Off);
  EXPECT_EQ(c.ErrorText, "");
  EXPECT_EQ(c.ErrorCode, 0);
}

TEST(ServerSettings, FailureTextFallsBackToTheCodesMessage) {
  FtpConnectionRec c;
  c.ErrorCode = -2;
  EXPECT_EQ(FtpFailureText(c), "FTP接続時にエラーが発生しました。");
  c.ErrorText = "detail \r\n";
  // Non-empty error text wins over the code's message, with trailing spaces and CR/LF trimmed.
  EXPECT_EQ(FtpFailureText(c), "detail");
  const int32_t codes[] = {-1, -2, -3, -10, -20, -30};
  for (int32_t code : codes) EXPECT_FALSE(GetFtpErrorMessage(code).empty()) << code;
  // A code outside the listed set has no message.
  EXPECT_EQ(GetFtpErrorMessage(-4), "");
}

}  // namespace
}  // namespace kobuto
