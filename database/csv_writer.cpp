#include "database/csv_writer.h"

#include "common/cp932.h"
#include "common/date_value.h"
#include "common/file_system.h"

namespace kobuto {

CsvWriter::CsvWriter(std::string_view header) {
  text_ += header;
  text_ += "\r\n";
}

void CsvWriter::Separate() {
  if (lineStarted_) text_ += ',';
  lineStarted_ = true;
}

CsvWriter& CsvWriter::Text(std::string_view utf8) {
  Separate();
  text_ += utf8;
  return *this;
}

CsvWriter& CsvWriter::Number(int64_t value) {
  Separate();
  text_ += std::to_string(value);
  return *this;
}

CsvWriter& CsvWriter::Date(double value) {
  Separate();
  text_ += FormatDate(value, "YYYY/MM/DD hh:mm");
  return *this;
}

void CsvWriter::EndLine() {
  text_ += "\r\n";
  lineStarted_ = false;
}

int32_t CsvWriter::Save(const std::string& path) const {
  std::string ansi = toAnsi(text_);
  std::string_view piece = ansi;
  FileSystem& fs = CurrentFileSystem();
  std::string temp = path + ".tmp";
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
