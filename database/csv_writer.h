// Builds the program's CSV exports: cp932, CR LF, unquoted, fields separated by
// ",", no trailing comma. Text fields arrive already made safe by CsvField.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/error_number.h"
#include "common/error_report.h"
#include "common/paths.h"

namespace kobuto {

// Receives the tables of a CSV export cell by cell with their types instead
// of files, so that a workbook keeps numbers as numbers and dates as dates.
class CsvTableSink {
 public:
  virtual ~CsvTableSink() = default;
  virtual void BeginTable(std::string_view fileName, std::string_view header) = 0;
  virtual void Text(std::string_view utf8) = 0;
  virtual void Number(int64_t value) = 0;
  virtual void Date(double value) = 0;
  virtual void EndLine() = 0;
  // 0 or an error number.
  virtual int32_t EndTable() = 0;
};

// The sink WriteCsvFile writes to; nullptr (files) unless a ScopedCsvTableSink lives.
CsvTableSink* CurrentCsvTableSink();

// Sends every table WriteCsvFile writes to sink for the lifetime of this
// object; no CSV file is written meanwhile.
class ScopedCsvTableSink {
 public:
  explicit ScopedCsvTableSink(CsvTableSink* sink);
  ~ScopedCsvTableSink();
  ScopedCsvTableSink(const ScopedCsvTableSink&) = delete;
  ScopedCsvTableSink& operator=(const ScopedCsvTableSink&) = delete;

 private:
  CsvTableSink* previous_;
};

class CsvWriter {
 public:
  // With a sink the cells go there and the writer keeps no text.
  explicit CsvWriter(std::string_view header, CsvTableSink* sink = nullptr);

  CsvWriter& Text(std::string_view utf8);
  // A text a spreadsheet must not read as a number (a GameID): in the CSV
  // file with an apostrophe first, to a sink as it is.
  CsvWriter& KeptText(std::string_view utf8);
  CsvWriter& Number(int64_t value);
  CsvWriter& Date(double value);  // "YYYY/MM/DD hh:mm"
  void EndLine();

  // Writes the file as a whole (to a temporary file renamed over the old one).
  // Returns 0 or an error number.
  int32_t Save(const std::string& path) const;

  const std::string& utf8() const { return text_; }

 private:
  void Separate();
  CsvTableSink* sink_ = nullptr;
  std::string text_;
  bool lineStarted_ = false;
};

// Writes one table's CSV file, fileName in folder: the header, then one line
// per record filled by writeLine(csv, rec). As the named procedure procName:
// a failure shows the error box and returns its number.
template <class Rows, class WriteLine>
int32_t WriteCsvFile(std::string_view procName, const std::string& folder, const char* fileName,
                     std::string_view header, const Rows& list, WriteLine writeLine) {
  return Guard(procName, [&]() -> int32_t {
    CsvTableSink* sink = CurrentCsvTableSink();
    if (sink) sink->BeginTable(fileName, header);
    CsvWriter csv(header, sink);
    for (const auto& rec : list) {
      writeLine(csv, rec);
      csv.EndLine();
    }
    if (sink) {
      if (int32_t rc = sink->EndTable()) return ShowErrorBox(rc, procName);
      return 0;
    }
    std::string path = AddPathSep(folder) + fileName;
    if (int32_t rc = csv.Save(path)) return ShowErrorBox(rc, procName, ErrorText(rc) + ": " + path);
    return 0;
  });
}

}  // namespace kobuto
