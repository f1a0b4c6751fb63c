/*
 * Round-trip tests of Pack and Unpack through the default file env. ParseArchive turns the written
 * bytes back into a header, directory records and stored blobs, so the layout can be checked field
 * by field. Encoded and CrcOf recompute what the writer should have stored. Cases cover mixed
 * methods, trees with non-ASCII names, repeatability for a fixed stamp, overwriting, and the
 * result and system-error codes on failure.
 */
#include <gtest/gtest.h>

#include <string>

#include "archive/archive_reader.h"
#include "archive/archive_writer.h"
#include "archive/codec.h"
#include "archive/crc16.h"
#include "archive/entry_name.h"
#include "archive_builder.h"
#include "test_files.h"

namespace tamaki {
namespace {

using testing::BuildArchive;
using testing::FilesBelow;
using testing::ParseArchive;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// A fixed stamp rather than the clock, since tests compare whole archives byte for byte and the
// stamp is written into them.
constexpr char kTime[] = "20240615123456";

// The time defaults to kTime, so two calls over the same files produce identical archives.
Status PackAt(const std::string& source, const std::string& archive, bool sub,
              const std::string& time = kTime) {
  PackRequest r;
  r.source = source;
  r.archive_path = archive;
  r.subfolders = sub;
  r.time_stamp = time;
  return Pack(FileEnv::Default(), r);
}

Status UnpackTo(const std::string& archive, const std::string& dest) {
  return Unpack(FileEnv::Default(), archive, dest);
}

std::string Encoded(const std::string& s) {
  // Runs the codec's block encoder on the raw bytes, giving what the archive should hold for a
  // compressed entry.
  const std::vector<uint8_t> v = EncodeBlock({reinterpret_cast<const uint8_t*>(s.data()), s.size()});
  return std::string(v.begin(), v.end());
}

uint16_t CrcOf(const std::string& s) {
  // Records hold the CRC-16 of the stored bytes, so callers pass the encoded blob, not the
  // original contents.
  return Crc16({reinterpret_cast<const uint8_t*>(s.data()), s.size()});
}

TEST(PackUnpack, SingleFileArchiveHasTheFormatLayout) {
  TempFolder dir;
  const std::string log = testing::TextLike(50000, 9);
  WriteBytes(dir / "mjscore.txt", log);
  ASSERT_EQ(PackAt(dir / "mjscore.txt", dir / "mjscore.txt.dat", false).result, 0);

  const auto a = ParseArchive(ReadBytes(dir / "mjscore.txt.dat"));
  EXPECT_EQ(a.magic, std::string("Qx4\0", 4));
  ASSERT_EQ(a.header.entry_count, 1u);
  const DirectoryRecord& r = a.records[0];
  EXPECT_EQ(r.index, 0);
  // The source path is kept in archive form with backslashes, while relative_name holds only the
  // part below the listed folder.
  EXPECT_EQ(r.source_path, ToArchivePath(dir / "mjscore.txt"));
  EXPECT_EQ(r.relative_name, "mjscore.txt");
  EXPECT_EQ(r.time_stamp, kTime);
  EXPECT_EQ(r.size, log.size());
  EXPECT_EQ(r.read_error, 0u);
  EXPECT_EQ(r.method, kMethodCompressed);
  EXPECT_EQ(a.stored[0], Encoded(log));
  EXPECT_EQ(r.stored_size, a.stored[0].size());
  EXPECT_EQ(r.check_value, CrcOf(a.stored[0]));
  // The header repeats the stored size of the last entry; with one entry that is this entry's own.
  EXPECT_EQ(a.header.last_stored_size, r.stored_size);
}

TEST(PackUnpack, EntriesKeepTheirMethodSizeAndIndex) {
  TempFolder dir;
  struct Case {
    const char* name;
    std::string contents;
    uint16_t method;
  } cases[] = {
      {"a_empty.txt", "", kMethodCompressed},            // one stored byte, 0x80
      {"b_two.txt", "Qx", kMethodCompressed},            // too short to be an archive
      {"c_inner.dat", std::string("Qx4\0rest", 8), kMethodStored},
      {"d_log.txt", testing::TextLike(3000, 4), kMethodCompressed},
  };
  // The a_ to d_ prefixes make name order match case order. c_inner.dat begins with the four-byte
  // magic and is kept as stored, while "Qx" is too short to carry the magic and is compressed.
  for (const Case& c : cases) WriteBytes(dir / "src/" + c.name, c.contents);
  WriteBytes(dir / "src/e_folder/x", "x");  // a folder: listed, unreadable, left out
  ASSERT_EQ(PackAt(dir / "src/*", dir / "out.dat", false).result, 0);
  const auto a = ParseArchive(ReadBytes(dir / "out.dat"));
  ASSERT_EQ(a.records.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const DirectoryRecord& r = a.records[i];
    EXPECT_EQ(r.relative_name, c.name);
    // "." and ".." come first in the listing and are left out: the index
    // keeps the gap.
    EXPECT_EQ(r.index, static_cast<int32_t>(i + 2)) << c.name;
    EXPECT_EQ(r.method, c.method) << c.name;
    EXPECT_EQ(r.size, c.contents.size()) << c.name;
    EXPECT_EQ(a.stored[i], c.method == kMethodStored ? c.contents : Encoded(c.contents)) << c.name;
  }
  EXPECT_EQ(a.stored[0], "\x80");
  EXPECT_EQ(a.header.last_stored_size, a.records.back().stored_size);

  TempFolder out;
  // Every entry must come back byte for byte under its relative name, the empty file included.
  ASSERT_EQ(UnpackTo(dir / "out.dat", out.path()).result, 0);
  for (const Case& c : cases) EXPECT_EQ(ReadBytes(out / c.name), c.contents) << c.name;
}

TEST(PackUnpack, TreeUnpacksByteForByteInAnotherFolder) {
  TempFolder src, out1, out2;
  const std::vector<std::pair<std::string, std::string>> files = {
      {"mjscore.txt", testing::TextLike(120000, 1)},
      {"random.bin", testing::RandomBytes(70000, 2)},
      {"runs.bin", testing::Repetitive(90000, 3)},
      {"one.txt", "x"},
      {"empty", ""},
      {"sub/deep/東風.txt", testing::TextLike(5000, 4)},  // stored as cp932
      {"sub/with space.txt", "spaced"},
      {"sub/inner.dat", std::string("Qx4\0inner", 9)},
  };
  for (const auto& [name, contents] : files) WriteBytes(src / ("tree/" + name), contents);
  ASSERT_EQ(PackAt(src / "tree/*", src / "tree.dat", true).result, 0);

  const auto a = ParseArchive(ReadBytes(src / "tree.dat"));
  std::vector<std::string> names;
  for (const auto& r : a.records) names.push_back(r.relative_name);
  // The name is looked for in its cp932 bytes, with backslashes between the parts.
  EXPECT_NE(std::find(names.begin(), names.end(), "sub\\deep\\\x93\x8C\x95\x97.txt"), names.end());

  // With and without a trailing separator the output paths are the same.
  ASSERT_EQ(UnpackTo(src / "tree.dat", out1.path()).result, 0);
  // TempFolder paths end in "/", so dropping the last character names the same folder without the
  // separator.
  const std::string no_slash = out2.path().substr(0, out2.path().size() - 1);
  ASSERT_EQ(UnpackTo(src / "tree.dat", no_slash).result, 0);
  for (const TempFolder* out : {&out1, &out2}) {
    EXPECT_EQ(FilesBelow(out->path()), FilesBelow(src / "tree/"));
    for (const auto& [name, contents] : files) EXPECT_TRUE(ReadBytes(*out / name) == contents) << name;
  }
}

TEST(PackUnpack, SameFilesAndTimeGiveTheSameBytes) {
  TempFolder dir;
  WriteBytes(dir / "src/a.txt", testing::TextLike(40000, 11));
  WriteBytes(dir / "src/b/c.bin", testing::Repetitive(40000, 12));
  ASSERT_EQ(PackAt(dir / "src/*", dir / "one.dat", true).result, 0);
  ASSERT_EQ(PackAt(dir / "src/*", dir / "two.dat", true).result, 0);
  EXPECT_EQ(ReadBytes(dir / "one.dat"), ReadBytes(dir / "two.dat"));
  // Only the stamp differs, one second later, and the bytes differ.
  ASSERT_EQ(PackAt(dir / "src/*", dir / "three.dat", true, "20240615123457").result, 0);
  EXPECT_NE(ReadBytes(dir / "one.dat"), ReadBytes(dir / "three.dat"));
  // Packing over an existing archive replaces it.
  ASSERT_EQ(PackAt(dir / "src/*", dir / "three.dat", true).result, 0);
  EXPECT_EQ(ReadBytes(dir / "one.dat"), ReadBytes(dir / "three.dat"));
}

TEST(PackUnpack, OverwritesExistingFilesAndMakesMissingFolders) {
  TempFolder dir;
  const std::string archive = dir / "a.dat";
  testing::WriteBytes(archive, BuildArchive({{"x\\y\\z.txt", "new contents"}, {"top.txt", "top"}}));
  WriteBytes(dir / "out/top.txt", "an older and longer file that is replaced");
  // The missing folders out/more/levels are made, and x/y below them from the entry name.
  ASSERT_EQ(UnpackTo(archive, dir / "out/more/levels").result, 0);
  EXPECT_EQ(ReadBytes(dir / "out/more/levels/x/y/z.txt"), "new contents");
  // The second unpack truncates the longer existing top.txt, leaving exactly "top".
  ASSERT_EQ(UnpackTo(archive, dir / "out").result, 0);
  EXPECT_EQ(ReadBytes(dir / "out/top.txt"), "top");
}

TEST(PackUnpack, AFolderThatCannotBeMadeFailsOnlyItsEntry) {
  // The first failure is the result; the entries after it are still written.
  TempFolder dir;
  WriteBytes(dir / "out/blocker", "a file where a folder should be");
  WriteBytes(dir / "a.dat", BuildArchive({{"first.txt", "1"}, {"blocker\\inside.txt", "2"},
                                          {"blocker\\deeper\\x.txt", "3"}, {"last.txt", "4"}}));
  const Status s = UnpackTo(dir / "a.dat", dir / "out");
  EXPECT_EQ(s.result, 183);  // already exists
  EXPECT_EQ(s.error, 183);
  // blocker stays the file it was, and both entries under it are missing.
  EXPECT_EQ(FilesBelow(dir / "out"), (std::vector<std::string>{"blocker", "first.txt", "last.txt"}));
}

TEST(PackUnpack, EmptyDirectoryUnpacksToNothing) {
  TempFolder dir;
  testing::WriteBytes(dir / "none.dat", BuildArchive({}));
  ASSERT_EQ(UnpackTo(dir / "none.dat", dir / "out").result, 0);
  // With no entries, not even the destination folder is made.
  EXPECT_FALSE(testing::FileExists(dir / "out"));
}

TEST(PackUnpack, PackingFailuresReportTheirCode) {
  TempFolder dir;
  WriteBytes(dir / "src/only/file.txt", "x");
  struct Case {
    const char* name;
    std::string source;
    bool sub;
    std::string time;
    int32_t result, error;
  } cases[] = {
      {"missing file", dir / "src/missing.txt", false, kTime, TAMAKI_LIST_FAILED, 2},
      {"no match", dir / "src/*.none", false, kTime, TAMAKI_LIST_FAILED, 2},
      {"empty source", "", false, kTime, TAMAKI_EMPTY_LIST, 0},
      {"folder with one file", dir / "src/only/*", true, kTime, 0, 0},
      {"bad time stamp", dir / "src/only/file.txt", false, "2024", 87, 87},
  };
  for (const Case& c : cases) {
    const std::string archive = dir / (std::string(c.name) + ".dat");
    const Status s = PackAt(c.source, archive, c.sub, c.time);
    EXPECT_EQ(s.result, c.result) << c.name;
    EXPECT_EQ(s.error, c.error) << c.name;
    // An archive exists afterwards exactly when packing succeeded.
    EXPECT_EQ(testing::FileExists(archive), c.result == 0) << c.name;
  }
}

TEST(PackUnpack, MissingArchiveIsCode20) {
  TempFolder dir;
  const Status s = UnpackTo(dir / "missing.dat", dir / "out");
  EXPECT_EQ(s.result, TAMAKI_ARCHIVE_MISSING);
  EXPECT_EQ(s.error, 2);
}

}  // namespace
}  // namespace tamaki
