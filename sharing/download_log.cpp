/*
 * Keeps Download.log as text converted with toAnsi on writing and fromAnsi on reading.
 * PutDownloadLog appends one formatted record, GetDownloadLog reads the file, and ParseDownloadLog
 * turns its lines back into records. CountDownloadLog then tallies the successful records for a
 * name. Writing and reading run inside Guard, which turns a raised error into the returned number.
 */
#include "sharing/download_log.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include "common/cp932.h"
#include "common/date_value.h"
#include "common/error_number.h"
#include "common/error_report.h"
#include "common/file_system.h"
#include "common/paths.h"
#include "common/safe_parse.h"
#include "common/stdio_file.h"

namespace kobuto {
namespace {

constexpr const char* kDateFormat = "YYYY/MM/DD hh:nn:ss";

std::string LogPath(const std::string& folder) { return AddPathSep(folder) + kDownloadLogFileName; }

}  // namespace

std::string DownloadLogLine(const DownloadLogRec& r) {
  return FormatDate(r.StartTime, kDateFormat) + "," + FormatDate(r.EndTime, kDateFormat) + "," +
         r.Name + "," + std::to_string(r.Result) + "," + FormatDate(r.LogDate, kDateFormat) + "," +
         std::to_string(r.LogSize) + "," + std::to_string(r.UsePassword);
}

int32_t PutDownloadLog(const std::string& folder, const DownloadLogRec& record) {
  return Guard("PutDownloadLog", [&]() -> int32_t {
    const std::string path = LogPath(folder);
    uint64_t size = 0;
    // A file that is missing, empty, or whose size cannot be read is written from scratch with the
    // header.
    bool hasContent = CurrentFileSystem().FileSize(path, &size) == 0 && size > 0;
    std::string bytes;
    if (hasContent) {
      // The line break goes before the record, so an appended file ends without one.
      bytes = "\r\n" + toAnsi(DownloadLogLine(record));
    } else {
      bytes = toAnsi(kDownloadLogHeader) + "\r\n" + toAnsi(DownloadLogLine(record)) + "\r\n";
    }
    // Appending, never rewriting: earlier records stay whatever happens here.
    std::unique_ptr<FILE, int (*)(FILE*)> file(OpenStdioFile(path, hasContent ? "ab" : "wb"),
                                               &std::fclose);
    if (!file) RaiseErrno(errno, path);
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) RaiseErrno(errno, path);
    // release() hands the stream to fclose so its result can be checked, and the deleter does not
    // close it a second time.
    if (std::fclose(file.release()) != 0) RaiseErrno(errno, path);
    return 0;
  });
}

std::vector<DownloadLogRec> ParseDownloadLog(std::string_view bytes) {
  std::vector<DownloadLogRec> records;
  bool first = true;
  while (!bytes.empty()) {
    size_t lf = bytes.find('\n');
    std::string_view line = bytes.substr(0, lf);
    // A last line without an LF takes the rest of the bytes and ends the loop.
    bytes = lf == std::string_view::npos ? std::string_view{} : bytes.substr(lf + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The first line is the header and is skipped whatever it holds.
    if (first) {
      first = false;
      continue;
    }
    DownloadLogRec r;
    std::string text = fromAnsi(line);
    std::string_view rest = text;
    // Missing columns keep their defaults, and anything after a seventh comma is ignored; for
    // example, "a,b" fills only StartTime and EndTime.
    for (int column = 0; column < 7; ++column) {
      size_t comma = rest.find(',');
      std::string_view field = rest.substr(0, comma);
      switch (column) {
        case 0: r.StartTime = SafeDate(field); break;
        case 1: r.EndTime = SafeDate(field); break;
        case 2: r.Name = std::string(field); break;
        case 3: r.Result = SafeLong(field); break;
        case 4: r.LogDate = SafeDate(field); break;
        case 5: r.LogSize = SafeLong(field); break;
        case 6: r.UsePassword = SafeInt(field); break;
      }
      if (comma == std::string_view::npos) break;
      rest = rest.substr(comma + 1);
    }
    records.push_back(std::move(r));
  }
  // There is always one extra empty record, so "header\r\nx" gives two records.
  records.emplace_back();
  return records;
}

int32_t GetDownloadLog(const std::string& folder, std::vector<DownloadLogRec>& records) {
  records.clear();
  int32_t rc = Guard("GetDownloadLog", [&]() -> int32_t {
    const std::string path = LogPath(folder);
    std::string bytes;
    if (FileExists(path)) {
      if (int32_t r = CurrentFileSystem().ReadFile(path, &bytes)) Raise(r, path);
    }
    records = ParseDownloadLog(bytes);
    return 0;
  });
  // After a raised error, records may be empty; this makes sure callers still get at least one
  // record.
  if (records.empty()) records.emplace_back();
  return rc;
}

bool CountDownloadLog(const std::vector<DownloadLogRec>& records, size_t count,
                      std::string_view name, int32_t& hits, double& lastLogDate) {
  hits = 0;
  lastLogDate = 0;
  // Stops at count or at the end of the vector, whichever comes first; lastLogDate follows index
  // order.
  for (size_t i = 0; i < count && i < records.size(); ++i) {
    if (records[i].Name == name && records[i].Result == 0) {
      ++hits;
      lastLogDate = records[i].LogDate;
    }
  }
  return hits > 0;
}

}  // namespace kobuto
