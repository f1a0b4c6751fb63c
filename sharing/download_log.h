// "Download.log" in the user's folder: one line per download of a shared
// log, appended and never rewritten; the list of the download dialog counts
// the successful downloads of each name and marks what changed since.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kobuto {

inline constexpr const char* kDownloadLogFileName = "Download.log";
inline constexpr const char* kDownloadLogHeader =
    "DL開始日時,DL終了日時,名称,結果,ログ更新日,ログサイズ,パスワード";

struct DownloadLogRec {
  double StartTime = 0;
  double EndTime = 0;
  std::string Name;      // the user name as listed
  int32_t Result = 0;    // 0 = success
  double LogDate = 0;    // the server file's time as listed
  int32_t LogSize = 0;   // bytes of the downloaded log; 0 when the download failed
  int16_t UsePassword = 0;
};

// The record's line: the seven columns joined by ",", dates "YYYY/MM/DD hh:nn:ss".
std::string DownloadLogLine(const DownloadLogRec& record);

// Appends record to AddPathSep(folder) + "Download.log": after CR LF at the
// end of a file that has content (no line break after it), else as a new
// file of the header and the record, each ended by CR LF. 0 or the error
// number after the error box "PutDownloadLog".
int32_t PutDownloadLog(const std::string& folder, const DownloadLogRec& record);

// Every line after the first as a record, filled from as many columns as the
// line has (an empty line gives an empty record), then one extra empty
// record. Lines end at CR LF or LF; a last line without one counts.
std::vector<DownloadLogRec> ParseDownloadLog(std::string_view bytes);

// ParseDownloadLog of the folder's file; a missing file gives only the extra
// empty record. 0 or the error number after the error box "GetDownloadLog".
int32_t GetDownloadLog(const std::string& folder, std::vector<DownloadLogRec>& records);

// Over the first count records: hits = the successful downloads of name
// (exact match), lastLogDate = the LogDate of the last of them. False, with
// hits 0 and lastLogDate 0, when there is none.
bool CountDownloadLog(const std::vector<DownloadLogRec>& records, size_t count,
                      std::string_view name, int32_t& hits, double& lastLogDate);

}  // namespace kobuto
