// Text fields of the database records: N bytes of cp932 text, zero padded, no
// terminator when full.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kobuto {

// Stores text converted to cp932 into field[0..lastIndex]: the converted bytes
// cut after lastIndex + 1 bytes (a double-byte character may be cut in half),
// the rest zero. Does nothing when lastIndex <= 0.
void ToFixedBytes(std::string_view text, int lastIndex, char* field);

template <size_t N>
void ToFixedBytes(std::string_view text, char (&field)[N]) {
  ToFixedBytes(text, static_cast<int>(N) - 1, field);
}

// The field's text: cp932 converted, every NUL removed (not only trailing
// ones); a double-byte character cut at the end of the field is dropped.
std::string FromFixedBytes(const char* field, size_t size);

template <size_t N>
std::string FromFixedBytes(const char (&field)[N]) {
  return FromFixedBytes(field, N);
}

// FromFixedBytes, then trailing spaces removed and every "," replaced by the
// half-width ideographic comma "､", so that the value stands in an unquoted
// CSV column.
std::string CsvField(const char* field, size_t size);

template <size_t N>
std::string CsvField(const char (&field)[N]) {
  return CsvField(field, N);
}

// The text as it reads back after a round trip through an N-byte field.
std::string CutToField(std::string_view text, size_t fieldSize);

}  // namespace kobuto
