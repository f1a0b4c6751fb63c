// libFuzzer target: the FTP listing reader, MLSD and LIST styles, and the
// conversion of what it finds into file information records.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sharing/ftp_listing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (bool mlsd : {true, false}) {
    for (const kobuto::FtpListEntry& e : kobuto::ParseFtpListing(bytes, mlsd, 2026, 12)) {
      kobuto::ToFileInfo(e);
      kobuto::FtpPatternMatches("*.log.dat", e.name);
    }
  }
  if (size > 0) kobuto::FtpPatternMatches(bytes.substr(0, size / 2), bytes.substr(size / 2));
  return 0;
}
