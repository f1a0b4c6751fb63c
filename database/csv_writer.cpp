/*
 * Builds one CSV table either as text in memory or as typed cells forwarded to a CsvTableSink;
 * with a sink every call only forwards. Each field call puts a comma first unless it opens the
 * line, and EndLine closes the line with CR LF. Save converts the whole text to cp932 once, writes
 * it to path plus ".tmp" through the current FileSystem and renames that over path.
 */
#include "database/csv_writer.h"

#include "common/cp932.h"
#include "common/date_value.h"
#include "common/file_system.h"

namespace kobuto {

namespace {
// Per thread, so a sink installed on one thread does not catch exports running on another.
thread_local CsvTableSink* currentSink = nullptr;
}  // namespace

CsvTableSink* CurrentCsvTableSink() { return currentSink; }

ScopedCsvTableSink::ScopedCsvTableSink(CsvTableSink* sink) : previous_(currentSink) { currentSink = sink; }
ScopedCsvTableSink::~ScopedCsvTableSink() { currentSink = previous_; }

CsvWriter::CsvWriter(std::string_view header, CsvTableSink* sink) : sink_(sink) {
  // With a sink no header is kept here; WriteCsvFile hands it to BeginTable instead.
  if (sink_) return;
  text_ += header;
  text_ += "\r\n";
}

void CsvWriter::Separate() {
  if (lineStarted_) text_ += ',';
  lineStarted_ = true;
}

CsvWriter& CsvWriter::Text(std::string_view utf8) {
  if (sink_) {
    sink_->Text(utf8);
    return *this;
  }
  Separate();
  text_ += utf8;
  return *this;
}

CsvWriter& CsvWriter::KeptText(std::string_view utf8) {
  if (sink_) {
    sink_->Text(utf8);
    return *this;
  }
  return Text("'" + std::string(utf8));
}

CsvWriter& CsvWriter::Number(int64_t value) {
  if (sink_) {
    sink_->Number(value);
    return *this;
  }
  Separate();
  text_ += std::to_string(value);
  return *this;
}

CsvWriter& CsvWriter::Date(double value) {
  if (sink_) {
    sink_->Date(value);
    return *this;
  }
  Separate();
  text_ += FormatDate(value, "YYYY/MM/DD hh:mm");
  return *this;
}

void CsvWriter::EndLine() {
  if (sink_) {
    sink_->EndLine();
    return;
  }
  text_ += "\r\n";
  lineStarted_ = false;
}

int32_t CsvWriter::Save(const std::string& path) const {
  std::string ansi = toAnsi(text_);
  std::string_view piece = ansi;
  FileSystem& fs = CurrentFileSystem();
  std::string temp = path + ".tmp";
  // On a failed write or rename the temporary file is removed and that error number returned; path
  // itself is reached only by the rename.
  if (int32_t rc = fs.WriteFile(temp, {&piece, 1}, /*sync=*/false)) {
    fs.Remove(temp);
    return rc;
  }
  if (int32_t rc = fs.Rename(temp, path)) {
    fs.Remove(temp);
    return rc;
  }
  return 0;
}

}  // namespace kobuto
