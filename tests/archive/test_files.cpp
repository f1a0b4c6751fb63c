#include "test_files.h"

#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tamaki::testing {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "tamaki-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern + "/";
}

TempFolder::~TempFolder() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool FileExists(const std::string& path) { return fs::exists(fs::symlink_status(path)); }

std::vector<std::string> FilesBelow(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    if (e.is_regular_file()) names.push_back(fs::relative(e.path(), folder).string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

int ExitStatus(const std::string& command) {
  const int status = std::system((command + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
