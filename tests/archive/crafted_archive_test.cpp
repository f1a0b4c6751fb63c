// Archives crafted to ask for more memory or disk than they hold, through
// the C API as callers use it. Each call runs in a child process, which
// reports its result and its peak resident memory (getrusage).
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "archive/tamaki.h"
#include "archive_builder.h"
#include "test_files.h"

#if defined(__SANITIZE_ADDRESS__)
#define TAMAKI_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAMAKI_TEST_ASAN 1
#endif
#endif

namespace {

using tamaki::testing::BuildArchive;
using tamaki::testing::BuiltEntry;
using tamaki::testing::TempFolder;
using tamaki::testing::WriteBytes;

// Generous: the calls need a few megabytes; trusting the sizes took 1 GB
// and more.
constexpr long kPeakBoundKb = 200 * 1024;

struct ChildRun {
  int32_t result = -1000;
  long peak_kb = -1;
};

// Runs call in a child process. The child's address space is capped, so
// that a call which does trust a size fails there instead of taking the
// machine's memory (not under AddressSanitizer, which reserves far more).
ChildRun InChild(const std::function<int32_t()>& call) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
#ifndef TAMAKI_TEST_ASAN
    const rlimit cap{rlim_t(1) << 30, rlim_t(1) << 30};
    ::setrlimit(RLIMIT_AS, &cap);
#endif
    ChildRun run;
    run.result = call();
    rusage usage;
    ::getrusage(RUSAGE_SELF, &usage);
    run.peak_kb = usage.ru_maxrss;
    ssize_t ignored = ::write(fds[1], &run, sizeof run);
    (void)ignored;
    ::_exit(0);
  }
  ::close(fds[1]);
  ChildRun run;
  if (pid > 0) {
    if (::read(fds[0], &run, sizeof run) != ssize_t(sizeof run)) run = ChildRun{};
    int status = 0;
    ::waitpid(pid, &status, 0);
  }
  ::close(fds[0]);
  return run;
}

std::string OneEntryDeclaring(uint32_t declared) {
  // No contents: the stored bytes are the one-byte stream of an empty block.
  BuiltEntry e{"big.bin", ""};
  e.declared_size = declared;
  return BuildArchive({e});
}

// An archive whose header claims `count` entries while its directory holds
// one. With `room`, the file is stretched (sparsely) so that its data area
// could hold that many entries of one byte.
void WriteClaimingEntries(const std::string& path, uint32_t count, bool room) {
  std::string bytes = BuildArchive({{"one.txt", "one"}});
  std::memcpy(bytes.data() + 4, &count, 4);  // little-endian entry count
  WriteBytes(path, bytes);
  if (room) {
    ASSERT_EQ(::truncate(path.c_str(), off_t(bytes.size()) + count), 0);
  }
}

int32_t Unpack(const std::string& archive, const std::string& dest, const tamaki_limits* limits) {
  int32_t error = 0;
  return tamaki_unpack_ex(archive.c_str(), dest.c_str(), limits, &error);
}

int32_t List(const std::string& archive, const tamaki_limits* limits) {
  int32_t error = 0;
  auto count = [](const tamaki_entry*, void*) -> int32_t { return 0; };
  return tamaki_list_ex(archive.c_str(), count, nullptr, limits, &error);
}

// One crafted archive, the limits it is unpacked or listed with (NULL: the
// defaults) and the result expected.
struct CraftedCase {
  const char* name;
  const char* archive;
  const tamaki_limits* limits;
  int32_t result;
};

TEST(CraftedArchive, DeclaredSizesNeitherTakeMemoryNorWriteFiles) {
  TempFolder dir;
  WriteBytes(dir / "2p30.dat", OneEntryDeclaring(1u << 30));
  WriteBytes(dir / "ffffffff.dat", OneEntryDeclaring(0xFFFFFFFFu));
  tamaki_limits lifted{UINT64_MAX, UINT64_MAX, UINT32_MAX};
  const CraftedCase cases[] = {
      // At the default entry limit: decoded, and the stream runs dry.
      {"2^30 with one stored byte", "2p30.dat", nullptr, TAMAKI_ENTRY_DAMAGED},
      {"0xFFFFFFFF with one stored byte", "ffffffff.dat", nullptr, TAMAKI_LIMIT_EXCEEDED},
      {"0xFFFFFFFF without limits", "ffffffff.dat", &lifted, TAMAKI_ENTRY_DAMAGED},
  };
  for (const CraftedCase& c : cases) {
    const std::string out = dir / (std::string("out-") + c.archive);
    const ChildRun run = InChild([&] { return Unpack(dir / c.archive, out, c.limits); });
    EXPECT_EQ(run.result, c.result) << c.name;
    EXPECT_GT(run.peak_kb, 0) << c.name;
    EXPECT_LT(run.peak_kb, kPeakBoundKb) << c.name;
    EXPECT_FALSE(tamaki::testing::FileExists(out + "/big.bin")) << c.name;
    if (tamaki::testing::FileExists(out)) {
      EXPECT_TRUE(tamaki::testing::FilesBelow(out).empty()) << c.name;
    }
  }
}

TEST(CraftedArchive, AHeaderClaimingMillionsOfEntriesTakesNoMemoryForThem) {
  TempFolder dir;
  WriteClaimingEntries(dir / "small.dat", 4000000, false);
  WriteClaimingEntries(dir / "roomy.dat", 4000000, true);
  tamaki_limits many;
  tamaki_default_limits(&many);
  many.max_entries = 4000000;
  const CraftedCase cases[] = {
      // More entries than the file has bytes for: damaged.
      {"small file", "small.dat", nullptr, TAMAKI_READ_FAILED},
      {"room for them, default limit", "roomy.dat", nullptr, TAMAKI_LIMIT_EXCEEDED},
      // Allowed: the directory block holds one record and then runs dry.
      {"room for them, allowed", "roomy.dat", &many, TAMAKI_DIRECTORY_DECODE_FAILED},
  };
  for (const CraftedCase& c : cases) {
    const ChildRun list = InChild([&] { return List(dir / c.archive, c.limits); });
    EXPECT_EQ(list.result, c.result) << "list, " << c.name;
    EXPECT_LT(list.peak_kb, kPeakBoundKb) << "list, " << c.name;
    const ChildRun unpack = InChild([&] { return Unpack(dir / c.archive, dir / "out", c.limits); });
    EXPECT_EQ(unpack.result, c.result) << "unpack, " << c.name;
    EXPECT_LT(unpack.peak_kb, kPeakBoundKb) << "unpack, " << c.name;
    EXPECT_FALSE(tamaki::testing::FileExists(dir / "out")) << c.name;
  }
}

TEST(CraftedArchive, AnEntryThatTrulyExpandsIsWrittenInPieces) {
  // 64 MiB of one byte compress to a few bytes: a real bomb, within the
  // limits. It is written whole while memory stays far below its size.
  constexpr size_t kSize = size_t(64) << 20;
  TempFolder dir;
  WriteBytes(dir / "bomb.dat", BuildArchive({{"zeros.bin", std::string(kSize, 'z')}}));
  const ChildRun run = InChild([&] { return Unpack(dir / "bomb.dat", dir / "out", nullptr); });
  EXPECT_EQ(run.result, TAMAKI_OK);
  EXPECT_LT(run.peak_kb, 48 * 1024);
  std::ifstream in(dir / "out/zeros.bin", std::ios::binary);
  std::string piece(1 << 20, '\0');
  size_t size = 0;
  bool all_z = true;
  while (in.read(piece.data(), std::streamsize(piece.size())) || in.gcount() > 0) {
    const size_t n = static_cast<size_t>(in.gcount());
    all_z = all_z && piece.find_first_not_of('z') >= n;
    size += n;
  }
  EXPECT_EQ(size, kSize);
  EXPECT_TRUE(all_z);
}

TEST(CraftedArchive, LimitsSetThroughTheApiHoldAtTheBoundary) {
  // The log service's kind of limits: one small entry. 300 and 200 bytes.
  TempFolder dir;
  WriteBytes(dir / "two.dat", BuildArchive({{"a.upd", std::string(300, 'a')}, {"b.upd", std::string(200, 'b')}}));
  struct Case {
    tamaki_limits limits;
    int32_t unpack, list;
  } cases[] = {
      {{300, 500, 2}, TAMAKI_OK, TAMAKI_OK},
      {{299, 500, 2}, TAMAKI_LIMIT_EXCEEDED, TAMAKI_OK},
      {{300, 499, 2}, TAMAKI_LIMIT_EXCEEDED, TAMAKI_OK},
      {{300, 500, 1}, TAMAKI_LIMIT_EXCEEDED, TAMAKI_LIMIT_EXCEEDED},
      {{UINT64_MAX, UINT64_MAX, UINT32_MAX}, TAMAKI_OK, TAMAKI_OK},
  };
  for (const Case& c : cases) {
    const std::string tag = std::to_string(c.limits.max_entry_size) + "/" +
                            std::to_string(c.limits.max_total_size) + "/" + std::to_string(c.limits.max_entries);
    TempFolder out;
    int32_t error = -1;
    EXPECT_EQ(tamaki_unpack_ex((dir / "two.dat").c_str(), out.path().c_str(), &c.limits, &error), c.unpack)
        << tag;
    EXPECT_EQ(error, 0) << tag;
    EXPECT_EQ(tamaki::testing::FilesBelow(out.path()).size(), c.unpack == TAMAKI_OK ? 2u : 0u) << tag;
    EXPECT_EQ(List(dir / "two.dat", &c.limits), c.list) << tag;
  }
  // NULL limits and the filled-in defaults are the same thing.
  tamaki_limits defaults{};
  tamaki_default_limits(&defaults);
  EXPECT_EQ(defaults.max_entry_size, uint64_t(1) << 30);
  EXPECT_EQ(defaults.max_total_size, uint64_t(1) << 31);
  EXPECT_EQ(defaults.max_entries, 10000u);
}

}  // namespace
