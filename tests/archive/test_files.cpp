/*
 * Helpers shared by the archive tests: a self-removing temporary folder, whole-file byte reads and
 * writes, and a sorted list of the regular files below a folder. They also include a shell runner
 * that returns the exit status, and seeded generators for random, text-like and repetitive
 * contents. Paths travel as UTF-8 strings and pass through U8 and Utf8 to reach std::filesystem.
 * Each generator seeds an mt19937, so a given size and seed always give the same bytes.
 */
#include "test_files.h"

#include <stdlib.h>
#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace tamaki::testing {

namespace fs = std::filesystem;

namespace {

// Paths are UTF-8, as Tamaki's calls take them.
fs::path U8(const std::string& path) { return fs::path(std::u8string(path.begin(), path.end())); }

// generic_u8string gives forward slashes, so paths read back compare equal to the tests' own
// strings.
std::string Utf8(const fs::path& path) {
  const std::u8string u8 = path.generic_u8string();
  return std::string(u8.begin(), u8.end());
}

}  // namespace

TempFolder::TempFolder() {
  // A new folder of a random name (mkdtemp is not on every system).
  std::random_device random;
  // create_directory returns false when the name is taken, so a clash tries another number; after
  // 101 attempts it throws.
  for (int attempt = 0;; ++attempt) {
    const fs::path candidate = fs::temp_directory_path() / ("tamaki-test-" + std::to_string(random()));
    if (fs::create_directory(candidate)) {
      // The trailing "/" lets callers build paths by plain string concatenation.
      path_ = Utf8(candidate) + "/";
      return;
    }
    if (attempt == 100) throw std::runtime_error("cannot make a temporary folder");
  }
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing inside a destructor.
  fs::remove_all(U8(path_), ec);
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  fs::create_directories(U8(path).parent_path());
  std::ofstream out(U8(path), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(U8(path), std::ios::binary);
  // A missing file reads as a marker string instead of throwing, so the failing expectation prints
  // it.
  if (!in) return "<missing>";
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool FileExists(const std::string& path) { return fs::exists(fs::symlink_status(U8(path))); }

std::vector<std::string> FilesBelow(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(U8(folder))) {
    if (e.is_regular_file()) names.push_back(Utf8(fs::relative(e.path(), U8(folder))));
  }
  std::sort(names.begin(), names.end());
  return names;
}

int ExitStatus(const std::string& command) {
#ifdef _WIN32
  return std::system((command + " >NUL 2>&1").c_str());
#else
  const int status = std::system((command + " >/dev/null 2>&1").c_str());
  // A command ended by a signal gives -1, which matches no expected exit code.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

std::string RandomBytes(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng());
  return s;
}

std::string TextLike(size_t n, uint32_t seed) {
  static const char* kWords[] = {"east",  "south", "west", "north", "riichi", "tsumo", "ron",
                                 "dora",  "han",   "fu",   "table", "player", "rate",  "game",
                                 "\x93\x8C", "\x93\xEC", "\x90\xBC", "\x96\x6B", "1000", "-2600"};
  std::mt19937 rng(seed);
  std::string s;
  while (s.size() < n) {
    const uint32_t r = rng();
    // About one draw in eleven adds CR LF; of the rest, those divisible by seven add a number, and
    // the others add a word.
    if (r % 11 == 0) {
      s += "\r\n";
    } else if (r % 7 == 0) {
      s += std::to_string(rng() % 100000);
      s += ' ';
    } else {
      s += kWords[rng() % std::size(kWords)];
      s += ' ';
    }
  }
  // The last piece is cut so the length is exactly n.
  s.resize(n);
  return s;
}

std::string Repetitive(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::string s;
  while (s.size() < n) {
    switch (rng() % 4) {
      case 0: s.append(1 + rng() % 300, static_cast<char>(rng())); break;
      case 1: s += "abcabcabcabd"; break;
      case 2:
        // Copying from earlier output makes long-range repeats; it waits until there are more than
        // ten bytes to copy from.
        if (s.size() > 10) {
          const size_t from = rng() % s.size();
          s += s.substr(from, 1 + rng() % 2000);
        }
        break;
      default: s += static_cast<char>(rng()); break;
    }
  }
  s.resize(n);
  return s;
}

}  // namespace tamaki::testing
