// The log is read in pieces: lines must come out as from the whole file at
// once, wherever the pieces end, and a file that changes meanwhile must end
// the reading cleanly.
#include "analysis/score_log_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/error_number.h"
#include "common/file_system.h"
#include "tests/analysis/changing_file_system.h"
#include "tests/analysis/score_log_fixture.h"
#include "tests/support/temp_folder.h"

namespace kobuto {
namespace {

using testing::ChangingFileSystem;
using testing::ScoreLogFixture;
using testing::TempFolder;
using testing::WriteBytes;

struct Lines {
  std::vector<std::pair<int64_t, std::string>> lines;  // number, text as UTF-8
  bool utf8 = false;
  bool sawText = false;
};

Lines ReadAll(ScoreLogReader& reader) {
  Lines out;
  std::string_view raw;
  while (reader.NextLine(raw)) out.lines.emplace_back(reader.lineNumber(), reader.Decode(raw));
  out.utf8 = reader.isUtf8();
  out.sawText = reader.sawText();
  return out;
}

TEST(ScoreLogReader, PiecesGiveTheLinesOfTheWholeFile) {
  const std::string cases[] = {
      "",
      "one line without an end",
      "a\r\nb\rc\nd\r\n\r\ne",
      "ends with CR LF\r\n",
      "ends with CR\r",
      "\r\r\n\n\r",
      "\xEF\xBB\xBF" "BOM and UTF-8 東風\r\n",
      "UTF-8 東風 without BOM\nsecond\n",
      "cp932 \x93\x8C\x95\x97\r\n\x82",  // a cut character at the very end
      std::string("a NUL\0inside\r\n", 15),
      ScoreLogFixture("one_four_player_game.txt") + ScoreLogFixture("three_player_game.txt"),
  };
  TempFolder dir;
  int n = 0;
  for (const std::string& bytes : cases) {
    ScoreLogReader whole;
    whole.OpenBytes(bytes);
    Lines expected = ReadAll(whole);
    std::string path = dir.File("log" + std::to_string(++n) + ".txt");
    WriteBytes(path, bytes);
    for (size_t chunk : {size_t{1}, size_t{2}, size_t{3}, size_t{5}, size_t{64},
                         ScoreLogReader::kChunkBytes}) {
      SCOPED_TRACE("case " + std::to_string(n) + ", pieces of " + std::to_string(chunk));
      ScoreLogReader reader(chunk);
      ASSERT_EQ(reader.Open(path), 0);
      EXPECT_EQ(reader.size(), bytes.size());
      Lines got = ReadAll(reader);
      EXPECT_EQ(got.lines, expected.lines);
      EXPECT_EQ(got.utf8, expected.utf8);
      EXPECT_EQ(got.sawText, expected.sawText);
      EXPECT_EQ(reader.position(), bytes.size());
      EXPECT_EQ(reader.readError(), 0);
      EXPECT_FALSE(reader.ShrankSinceOpen());
    }
  }
}

TEST(ScoreLogReader, KnowsTextFromBlanks) {
  struct Case {
    std::string bytes;
    bool text;
  } cases[] = {{"", false}, {" \t\r\n\r\n  ", false}, {"\xEF\xBB\xBF\r\n", false},
               {"\r\n x", true}, {"\x93\x8C", true}};
  for (const Case& c : cases) {
    ScoreLogReader reader;
    reader.OpenBytes(c.bytes);
    EXPECT_EQ(ReadAll(reader).sawText, c.text) << c.bytes;
  }
}

// A file without line ends cannot take memory without bound: a line is cut
// at the limit (8 bytes here) and the rest of it skipped, from memory as from
// the file in pieces of any size.
TEST(ScoreLogReader, OverlongLineIsCutAndItsRestSkipped) {
  using Numbered = std::vector<std::pair<int64_t, std::string>>;
  struct Case {
    std::string bytes;
    Numbered lines;
  } cases[] = {
      {"short\r\n" + std::string(40, 'x') + "\r\nnext\r" + std::string(9, 'y'),
       {{1, "short"}, {2, std::string(8, 'x')}, {3, "next"}, {4, std::string(8, 'y')}}},
      // One byte short of the limit, then CR LF: the CR is no part of the line.
      {"abcdefg\r\nnext\r\n", {{1, "abcdefg"}, {2, "next"}}},
      {"abcdefgh\r\r\n", {{1, "abcdefgh"}, {2, ""}}},
      {"abcdefghi\rnext", {{1, "abcdefgh"}, {2, "next"}}},
  };
  TempFolder dir;
  int n = 0;
  for (const Case& c : cases) {
    std::string path = dir.File("log" + std::to_string(++n) + ".txt");
    WriteBytes(path, c.bytes);
    for (size_t chunk : {size_t{1}, size_t{2}, size_t{3}, size_t{8}, size_t{9}, size_t{100}}) {
      SCOPED_TRACE("case " + std::to_string(n) + ", pieces of " + std::to_string(chunk));
      ScoreLogReader fromFile(chunk, 8);
      ASSERT_EQ(fromFile.Open(path), 0);
      EXPECT_EQ(ReadAll(fromFile).lines, c.lines);
    }
    ScoreLogReader fromMemory(ScoreLogReader::kChunkBytes, 8);
    fromMemory.OpenBytes(c.bytes);
    EXPECT_EQ(ReadAll(fromMemory).lines, c.lines) << "case " << n;
  }
}

// The client rewrites its log: cut short or grown between two reads of the
// reader, the file ends the reading without a crash. A shorter file is told;
// a longer one is read as it was when reading began.
TEST(ScoreLogReader, FileChangedBetweenReads) {
  const std::string log = ScoreLogFixture("one_four_player_game.txt");
  const std::string more = ScoreLogFixture("three_player_game.txt");
  struct Case {
    const char* what;
    int readNumber;  // the change comes before this read of the file
    std::function<void(const std::string&)> change;
    int32_t error;
    bool shrank;
  } cases[] = {
      {"truncated", 5, [&](const std::string& p) { std::filesystem::resize_file(p, 100); },
       err::kInputPastEnd, true},
      {"emptied", 3, [&](const std::string& p) { std::filesystem::resize_file(p, 0); },
       err::kInputPastEnd, true},
      {"grown", 4, [&](const std::string& p) { WriteBytes(p, log + more); }, 0, false},
      {"removed", 4, [&](const std::string& p) { std::filesystem::remove(p); },
       err::kFileNotFound, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    const std::string path = dir.File("mjscore.txt");
    WriteBytes(path, log);
    ChangingFileSystem fs(path, c.readNumber, [&] { c.change(path); });
    ScopedFileSystem use(&fs);
    ScoreLogReader reader(128);
    ASSERT_EQ(reader.Open(path), 0);
    Lines got = ReadAll(reader);
    ASSERT_GE(fs.reads(), c.readNumber);
    EXPECT_EQ(reader.readError(), c.error);
    EXPECT_EQ(reader.ShrankSinceOpen(), c.shrank);
    EXPECT_LE(reader.position(), log.size());
    if (c.error == 0) {
      EXPECT_EQ(reader.position(), log.size());
    }
  }
}

// Truncated after its last piece was read, the file is still found shorter.
TEST(ScoreLogReader, TruncatedAfterTheLastReadIsSeen) {
  TempFolder dir;
  const std::string path = dir.File("mjscore.txt");
  WriteBytes(path, ScoreLogFixture("one_four_player_game.txt"));
  ScoreLogReader reader;
  ASSERT_EQ(reader.Open(path), 0);
  Lines got = ReadAll(reader);
  EXPECT_FALSE(reader.ShrankSinceOpen());
  std::filesystem::resize_file(path, 10);
  EXPECT_EQ(reader.readError(), 0);
  EXPECT_TRUE(reader.ShrankSinceOpen());
}

}  // namespace
}  // namespace kobuto
