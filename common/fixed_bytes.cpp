/*
 * Converts text between UTF-8 strings and the fixed cp932 byte fields of records. ToFixedBytes
 * writes a field and FromFixedBytes reads one back; CsvField and CutToField are built on that
 * read, one for export and one to show what a field keeps.
 */
#include "common/fixed_bytes.h"

#include <algorithm>
#include <cstring>

#include "common/cp932.h"

namespace kobuto {

void ToFixedBytes(std::string_view text, int lastIndex, char* field) {
  if (lastIndex <= 0) return;
  // lastIndex 9 gives a 10-byte field: a converted text of 12 bytes keeps its first 10, and one of
  // 4 bytes is followed by 6 zero bytes.
  size_t size = static_cast<size_t>(lastIndex) + 1;
  std::string ansi = toAnsi(text);
  size_t n = std::min(ansi.size(), size);
  std::memcpy(field, ansi.data(), n);
  std::memset(field + n, 0, size - n);
}

std::string FromFixedBytes(const char* field, size_t size) {
  std::string text = fromAnsi(std::string_view(field, size), /*dropCutLead=*/true);
  text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
  return text;
}

std::string CsvField(const char* field, size_t size) {
  std::string text = FromFixedBytes(field, size);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == ',') {
      out += "\xEF\xBD\xA4";  // U+FF64 HALFWIDTH IDEOGRAPHIC COMMA
    } else {
      out += c;
    }
  }
  return out;
}

std::string CutToField(std::string_view text, size_t fieldSize) {
  std::string field(fieldSize, '\0');
  ToFixedBytes(text, static_cast<int>(fieldSize) - 1, field.data());
  return FromFixedBytes(field.data(), fieldSize);
}

}  // namespace kobuto
