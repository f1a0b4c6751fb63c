// How a log ends decides whether a follower analyses it now or waits for the
// rest of a game the client is still writing.
#include "app/log_tail.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_folder.h"

namespace kobuto {
namespace {

constexpr const char* kHeader = "===== 東風戦：一般卓 12卓 開始 2020/03/04 21:05 =====\r\n";
constexpr const char* kPlayers = "  持点25000 [1]Aさん R1600 [2]Bさん R1500\r\n";
constexpr const char* kResult = "  ---- 試合結果 ----\r\n  1位 Aさん         +62\r\n";
constexpr const char* kEnd = "----- 12卓 終了 2020/03/04 21:30 -----\r\n";

std::string Game() { return std::string(kHeader) + kPlayers + kResult + kEnd; }

TEST(ClassifyLogTail, WholeGamesAndGamesBeingWritten) {
  struct Case {
    const char* what;
    std::string bytes;
    LogTail expected;
  };
  const std::string game = Game();
  const Case cases[] = {
      {"empty file", "", LogTail::NoGame},
      {"blank lines only", "\r\n  \r\n", LogTail::NoGame},
      {"one whole game", game, LogTail::WholeGame},
      {"two whole games", game + game, LogTail::WholeGame},
      {"blank lines after the end line", game + "\r\n\r\n", LogTail::WholeGame},
      {"end line with LF only", game.substr(0, game.size() - 2) + "\n", LogTail::WholeGame},
      {"end line without its line end", game.substr(0, game.size() - 2), LogTail::GameInProgress},
      {"end line cut in the middle", game.substr(0, game.size() - 10), LogTail::GameInProgress},
      {"end line cut after a blank", game.substr(0, game.size() - 7), LogTail::GameInProgress},
      {"blanks after the last line end", game + "  ", LogTail::WholeGame},
      {"cut after the result heading", std::string(kHeader) + kPlayers + kResult,
       LogTail::GameInProgress},
      {"cut after the header", game + kHeader, LogTail::GameInProgress},
      {"header being written", game + "===== 東風", LogTail::GameInProgress},
      {"the result heading is not an end line", std::string(kHeader) + "  ---- 試合結果 ----\r\n",
       LogTail::GameInProgress},
      {"text outside a game after the last one", game + "memo\r\n", LogTail::WholeGame},
      {"byte-order mark before the first header", "\xEF\xBB\xBF" + std::string(kHeader),
       LogTail::GameInProgress},
      {"text without any game", "hello\r\nworld\r\n", LogTail::NoGame},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool decided = false;
    EXPECT_EQ(ClassifyLogTail(c.bytes, /*atFileStart=*/true, &decided), c.expected);
    EXPECT_TRUE(decided);
  }
}

// A piece from the middle of the log: its first line may be cut (here the
// tail of an end line), so it decides nothing; without any game line in the
// piece the caller must look further back.
TEST(ClassifyLogTail, APieceFromTheMiddleDoesNotTrustItsFirstLine) {
  struct Case {
    const char* what;
    std::string bytes;
    bool decided;
    LogTail expected;
  };
  const Case cases[] = {
      {"cut end line, then tile lines", "-- 12卓 終了 -----\r\n    * 1G1m 1d南\r\n", false, LogTail::NoGame},
      {"cut line, then an end line", "xx\r\n" + std::string(kEnd), true, LogTail::WholeGame},
      {"cut line, then a header", "xx\r\n" + std::string(kHeader) + kPlayers, true,
       LogTail::GameInProgress},
      {"one line without a break", "----- 12卓 終了 -----", true, LogTail::GameInProgress},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool decided = !c.decided;
    LogTail tail = ClassifyLogTail(c.bytes, /*atFileStart=*/false, &decided);
    EXPECT_EQ(decided, c.decided);
    if (c.decided) {
      EXPECT_EQ(tail, c.expected);
    }
  }
}

// A game's tile lines can be longer than the first look at the file's end.
TEST(ReadLogTail, LooksFurtherBackUntilAGameLine) {
  testing::TempFolder folder;
  const std::string path = folder.File("mjscore.txt");
  std::string tiles;
  while (tiles.size() < 300 * 1024) tiles += "    * 1G1m 1d南 2G2p 2d北 3G9s 3d中 4G1p 4d發 1A\r\n";
  struct Case {
    const char* what;
    std::string bytes;
    LogTail expected;
  };
  const Case cases[] = {
      {"long game being written", Game() + kHeader + kPlayers + tiles, LogTail::GameInProgress},
      {"long game whole", Game() + kHeader + kPlayers + tiles + kResult + kEnd, LogTail::WholeGame},
      {"missing file", "", LogTail::NoGame},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.bytes.empty()) {
      std::filesystem::remove(testing::U8Path(path));
    } else {
      testing::WriteBytes(path, c.bytes);
    }
    EXPECT_EQ(ReadLogTail(path), c.expected);
  }
}

}  // namespace
}  // namespace kobuto
