// libFuzzer target: the reader of Download.log and the count of downloads
// the download list makes from it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sharing/download_log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto records = kobuto::ParseDownloadLog(bytes);
  int32_t hits = 0;
  double last = 0;
  for (const kobuto::DownloadLogRec& r : records) {
    kobuto::CountDownloadLog(records, records.size(), r.Name, hits, last);
    kobuto::DownloadLogLine(r);
  }
  return 0;
}
