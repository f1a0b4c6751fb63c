// Temporary folders and whole-file helpers for the archive tests.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace tamaki::testing {

// A fresh folder under the system's temporary folder, removed with all its
// contents when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Path with a trailing '/'.
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + name; }

 private:
  std::string path_;
};

// Creates missing folders above path.
void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);
bool FileExists(const std::string& path);
// Names of the files below folder, relative to it, '/'-separated, sorted.
std::vector<std::string> FilesBelow(const std::string& folder);

// Runs a shell command with its output discarded; its exit status, or -1
// when it did not exit.
int ExitStatus(const std::string& command);

// Test data of the shapes the codec meets.
std::string RandomBytes(size_t n, uint32_t seed);
std::string TextLike(size_t n, uint32_t seed);      // words, numbers, line ends
std::string Repetitive(size_t n, uint32_t seed);    // runs and repeated phrases

}  // namespace tamaki::testing
