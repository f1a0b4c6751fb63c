/*
 * Supplies FileSystem's default writer, lock, view and whole-file read, built on the abstract
 * primitives, and picks the file system the process uses. MemoryFileWriter keeps every byte in
 * memory and hands them to WriteFile in one call at Finish. ScopedFileSystem installs a file
 * system in a plain global and puts the previous one back when it is destroyed, so nested scopes
 * must end in reverse order.
 */
#include "common/file_system.h"

#include "common/error_number.h"

namespace kobuto {
namespace {

FileSystem* g_current = nullptr;

class MemoryFileWriter : public FileWriter {
 public:
  MemoryFileWriter(FileSystem& fs, std::string path) : fs_(fs), path_(std::move(path)) {}
  int32_t Append(std::string_view bytes) override {
    bytes_.append(bytes);
    return 0;
  }
  int32_t WriteAt(uint64_t offset, std::string_view bytes) override {
    // Only bytes already appended can be overwritten. With 15 bytes held, offset 10 accepts at
    // most 5 bytes. Subtracting rather than adding keeps a huge offset from wrapping around.
    if (offset > bytes_.size() || bytes.size() > bytes_.size() - offset) return err::kInvalidCall;
    bytes_.replace(static_cast<size_t>(offset), bytes.size(), bytes);
    return 0;
  }
  int32_t Finish(bool sync) override {
    std::string_view whole = bytes_;
    // A writer finished without any Append still writes an empty file.
    return fs_.WriteFile(path_, {&whole, 1}, sync);
  }

 private:
  FileSystem& fs_;
  std::string path_;
  std::string bytes_;
};

}  // namespace

int32_t FileSystem::OpenWriter(const std::string& path, std::unique_ptr<FileWriter>* writer) {
  *writer = std::make_unique<MemoryFileWriter>(*this, path);
  return 0;
}

int32_t FileSystem::TryLockFile(const std::string&, bool, std::unique_ptr<FileLock>* lock) {
  *lock = std::make_unique<FileLock>();
  return 0;
}

int32_t FileSystem::ViewFile(const std::string& path, std::shared_ptr<const FileView>* view) {
  std::string bytes;
  if (int32_t rc = ReadFile(path, &bytes)) return rc;
  *view = std::make_shared<MemoryFileView>(std::move(bytes));
  return 0;
}

int32_t FileSystem::ReadFile(const std::string& path, std::string* contents) {
  uint64_t size = 0;
  // The size is read first and exactly that many bytes are then requested, so a file that shrinks
  // in between fails in ReadAt.
  if (int32_t rc = FileSize(path, &size)) return rc;
  contents->assign(size, '\0');
  return ReadAt(path, 0, contents->data(), size);
}

FileSystem& CurrentFileSystem() {
  // Built on first use and used whenever no test has installed another file system.
  static SystemFileSystem system;
  return g_current ? *g_current : system;
}

ScopedFileSystem::ScopedFileSystem(FileSystem* fs) : previous_(g_current) { g_current = fs; }
ScopedFileSystem::~ScopedFileSystem() { g_current = previous_; }

}  // namespace kobuto
