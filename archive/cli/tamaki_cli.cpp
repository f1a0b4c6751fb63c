// tamaki-cli: packs, unpacks and lists Tamaki archives from a shell, through
// the library's C API only. The exit status is the library's result code
// (as the shell sees it: modulo 256); the full code is printed on failure.
#include <sys/stat.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

#include "archive/tamaki.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: tamaki-cli pack ARCHIVE SOURCE [--sub]\n"
               "       tamaki-cli unpack ARCHIVE DESTDIR\n"
               "       tamaki-cli list ARCHIVE\n"
               "SOURCE is a file, a folder path ending in a wildcard pattern (quote it),\n"
               "or a folder, which packs everything in it (\"FOLDER/*\").\n");
  return 2;
}

int Report(const char* what, int32_t result, int32_t error) {
  if (result != TAMAKI_OK)
    std::fprintf(stderr, "tamaki-cli: %s failed: result %" PRId32 ", system error %" PRId32 "\n",
                 what, result, error);
  return static_cast<int>(result);
}

int Pack(const std::string& archive, std::string source, bool sub) {
  struct stat st;
  if (::stat(source.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    if (source.back() != '/') source += '/';
    source += '*';
  }
  int32_t error = 0;
  const int32_t result = sub ? FileListToCompressSub(source.c_str(), archive.c_str(), &error)
                             : FileListToCompress(source.c_str(), archive.c_str(), &error);
  return Report("pack", result, error);
}

int Unpack(const std::string& archive, const std::string& dest) {
  int32_t error = 0;
  const int32_t result = CompressToFileList(archive.c_str(), dest.c_str(), &error);
  return Report("unpack", result, error);
}

int32_t PrintEntry(const tamaki_entry* e, void*) {
  std::printf("%s\t%" PRIu32 "\t%" PRIu32 "\t%s\t%04X\n", e->relative_name, e->size, e->stored_size,
              e->method == 0 ? "compressed" : e->method == 1 ? "stored" : "unknown",
              static_cast<unsigned>(e->check_value));
  return 0;
}

int List(const std::string& archive) {
  int32_t error = 0;
  std::printf("name\tsize\tstored\tmethod\tcrc16\n");
  const int32_t result = tamaki_list(archive.c_str(), PrintEntry, nullptr, &error);
  return Report("list", result, error);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string command = argv[1];
  if (command == "pack" && (argc == 4 || (argc == 5 && std::strcmp(argv[4], "--sub") == 0)))
    return Pack(argv[2], argv[3], argc == 5);
  if (command == "unpack" && argc == 4) return Unpack(argv[2], argv[3]);
  if (command == "list" && argc == 3) return List(argv[2]);
  return Usage();
}
