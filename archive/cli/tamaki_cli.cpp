// tamaki-cli: packs, unpacks and lists Tamaki archives from a shell, through
// the library's C API only. The exit status is the library's result code
// (as the shell sees it: modulo 256); the full code is printed on failure.
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/tamaki.h"
#include "arguments.h"

namespace {

// Prints the usage to stderr and returns 2, the exit status main gives for any command line it
// does not accept.
int Usage() {
  std::fprintf(stderr,
               "usage: tamaki-cli pack ARCHIVE SOURCE [--sub]\n"
               "       tamaki-cli unpack ARCHIVE DESTDIR [LIMITS]\n"
               "       tamaki-cli list ARCHIVE [LIMITS]\n"
               "SOURCE is a file, a folder path ending in a wildcard pattern (quote it),\n"
               "or a folder, which packs everything in it (\"FOLDER/*\").\n"
               "LIMITS refuse an archive that asks for more (result 25); N takes a\n"
               "K, M or G suffix (powers of 1024):\n"
               "  --max-entry-size N   bytes of one entry (default 1G)\n"
               "  --max-total-size N   bytes of all entries together (default 2G)\n"
               "  --max-entries N      entries in the archive (default 10000)\n");
  return 2;
}

// Prints both codes only when the call did not succeed; the result itself becomes the exit status
// either way.
int Report(const char* what, int32_t result, int32_t error) {
  if (result != TAMAKI_OK)
    std::fprintf(stderr, "tamaki-cli: %s failed: result %" PRId32 ", system error %" PRId32 "\n",
                 what, result, error);
  return static_cast<int>(result);
}

int Pack(const std::string& archive, std::string source, bool sub) {
  std::error_code ec;
  // The UTF-8 bytes go in through a u8string so they are not read in the system's code page; an
  // error from the check counts as not a folder, and the source is passed on unchanged.
  if (std::filesystem::is_directory(std::filesystem::path(std::u8string(source.begin(), source.end())),
                                    ec)) {
    if (source.back() != '/' && source.back() != '\\') source += '/';
    source += '*';
  }
  int32_t error = 0;
  // The UTF-8 call: the plain exports take the system's code page on Windows.
  const int32_t result = tamaki_pack_at(source.c_str(), archive.c_str(), sub ? 1 : 0, nullptr, &error);
  return Report("pack", result, error);
}

int Unpack(const std::string& archive, const std::string& dest, const tamaki_limits& limits) {
  int32_t error = 0;
  const int32_t result = tamaki_unpack_ex(archive.c_str(), dest.c_str(), &limits, &error);
  return Report("unpack", result, error);
}

// One tab-separated line per entry, under the header List prints. Method 0 shows as compressed and
// 1 as stored, and the check value is shown as four hex digits. Always returns 0.
int32_t PrintEntry(const tamaki_entry* e, void*) {
  std::printf("%s\t%" PRIu32 "\t%" PRIu32 "\t%s\t%04X\n", e->relative_name, e->size, e->stored_size,
              e->method == 0 ? "compressed" : e->method == 1 ? "stored" : "unknown",
              static_cast<unsigned>(e->check_value));
  return 0;
}

int List(const std::string& archive, const tamaki_limits& limits) {
  int32_t error = 0;
  // The header is printed before the call, so it appears even when listing fails.
  std::printf("name\tsize\tstored\tmethod\tcrc16\n");
  const int32_t result = tamaki_list_ex(archive.c_str(), PrintEntry, nullptr, &limits, &error);
  return Report("list", result, error);
}

// A count with an optional K, M or G suffix (powers of 1024); false when
// the text is not one or it exceeds max.
bool ParseAmount(const char* text, uint64_t max, uint64_t* value) {
  uint64_t v = 0;
  const char* p = text;
  // Empty text, or text starting with a sign or a space, is refused: the number must start with a
  // digit.
  if (*p < '0' || *p > '9') return false;
  for (; *p >= '0' && *p <= '9'; ++p) {
    const uint64_t digit = static_cast<uint64_t>(*p - '0');
    // Same test as v * 10 + digit > max, without overflowing: with max 4294967295, v 429496729
    // takes digit 5 but not 6.
    if (v > (max - digit) / 10) return false;
    v = v * 10 + digit;
  }
  int shift = 0;
  switch (*p) {
    case '\0': break;
    case 'K': case 'k': shift = 10; ++p; break;
    case 'M': case 'm': shift = 20; ++p; break;
    case 'G': case 'g': shift = 30; ++p; break;
    default: return false;
  }
  // Nothing may follow the suffix, and the shifted value must still fit: with max 4294967295, max
  // >> 30 is 3, so "4G" is refused.
  if (*p != '\0' || v > (max >> shift)) return false;
  *value = v << shift;
  return true;
}

// Takes the limit options out of args; false on a bad or unknown option.
bool TakeLimits(std::vector<std::string>* args, tamaki_limits* limits) {
  tamaki_default_limits(limits);
  std::vector<std::string> rest;
  for (size_t i = 0; i < args->size(); ++i) {
    std::string name = (*args)[i];
    if (name.rfind("--", 0) != 0) {
      rest.push_back(name);
      continue;
    }
    std::string value;
    if (const size_t eq = name.find('='); eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
    } else if (i + 1 < args->size()) {
      value = (*args)[++i];
    } else {
      return false;
    }
    uint64_t v = 0;
    if (name == "--max-entry-size" && ParseAmount(value.c_str(), UINT64_MAX, &v)) {
      limits->max_entry_size = v;
    } else if (name == "--max-total-size" && ParseAmount(value.c_str(), UINT64_MAX, &v)) {
      limits->max_total_size = v;
    } else if (name == "--max-entries" && ParseAmount(value.c_str(), UINT32_MAX, &v)) {
      // The cast cannot truncate, since ParseAmount was capped at UINT32_MAX.
      limits->max_entries = static_cast<uint32_t>(v);
    } else {
      std::fprintf(stderr, "tamaki-cli: bad option %s %s\n", name.c_str(), value.c_str());
      return false;
    }
  }
  *args = rest;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> all = Utf8Arguments(argc, argv);
  const size_t count = all.size();
  if (count < 3) return Usage();
  const std::string command = all[1];
  // Pack is matched before any limit parsing: it takes no limit options, and it takes "--sub" only
  // as the last argument.
  if (command == "pack" && (count == 4 || (count == 5 && all[4] == "--sub")))
    return Pack(all[2], all[3], count == 5);
  std::vector<std::string> args(all.begin() + 2, all.end());
  tamaki_limits limits;
  // Any other command, known or not, has its options checked first, so a bad option shows the
  // usage even for an unknown command.
  if (!TakeLimits(&args, &limits)) return Usage();
  if (command == "unpack" && args.size() == 2) return Unpack(args[0], args[1], limits);
  if (command == "list" && args.size() == 1) return List(args[0], limits);
  return Usage();
}
