// A fresh temporary folder for one test, removed with everything in it afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace kobuto::testing {

class TempFolder {
 public:
  TempFolder() {
    // A new folder of a random name (mkdtemp is not on every system).
    std::random_device random;
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (;;) {
      std::filesystem::path candidate = base / ("kobuto-test-" + std::to_string(random()));
      if (std::filesystem::create_directory(candidate)) {
        const std::u8string u8 = candidate.u8string();
        path_.assign(u8.begin(), u8.end());
        break;
      }
    }
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(std::u8string(path_.begin(), path_.end())), ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  // With the system's separator, as the program builds its paths.
  std::string File(const std::string& name) const { return path_ + kSep + name; }

 private:
#ifdef _WIN32
  static constexpr char kSep = '\\';
#else
  static constexpr char kSep = '/';
#endif
  std::string path_;
};

// Paths are UTF-8, as in the program.
inline std::filesystem::path U8Path(const std::string& path) {
  return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(U8Path(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(U8Path(path), std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace kobuto::testing
