/*
 * Pads and cuts text to fixed widths in two units. PadLeft, PadLeftChar and PadRight count Unicode
 * characters through the UTF-8 helpers, while AnsiLenB and MidB convert to cp932 with toAnsi and
 * count bytes of that form. Both left pads go through PadLeftWith, which cuts from the front or
 * fills at the front.
 */
#include "common/text_pad.h"

#include "common/cp932.h"

namespace kobuto {
namespace {

// Byte offset after the first `count` characters of text.
size_t CharOffset(std::string_view text, size_t count) {
  size_t pos = 0;
  for (size_t i = 0; i < count && pos < text.size(); ++i) NextUtf8Char(text, pos);
  return pos;
}

std::string Repeat(char32_t c, size_t count) {
  std::string one;
  AppendUtf8(one, c);
  std::string out;
  out.reserve(one.size() * count);
  for (size_t i = 0; i < count; ++i) out += one;
  return out;
}

std::string PadLeftWith(std::string_view text, int n, char32_t fill) {
  if (n <= 0) return {};
  const size_t width = static_cast<size_t>(n);
  const size_t length = Utf8Length(text);
  // Keeps the last width characters. Example: "abcde" with n 3 has length 5, so CharOffset(text,
  // 2) skips "ab" and "cde" remains.
  if (length >= width) return std::string(text.substr(CharOffset(text, length - width)));
  return Repeat(fill, width - length) + std::string(text);
}

}  // namespace

int32_t AnsiLenB(std::string_view text) {
  // Any exception from the cp932 conversion gives 0 instead of leaving the function.
  try {
    return static_cast<int32_t>(toAnsi(text).size());
  } catch (...) {
    return 0;
  }
}

std::string PadLeft(std::string_view text, int n) { return PadLeftWith(text, n, U' '); }

std::string PadLeftChar(std::string_view text, int n, char32_t charCode) {
  return PadLeftWith(text, n, charCode);
}

std::string PadRight(std::string_view text, int n) {
  if (n <= 0) return {};
  const size_t width = static_cast<size_t>(n);
  const size_t length = Utf8Length(text);
  if (length >= width) return std::string(text.substr(0, CharOffset(text, width)));
  return std::string(text) + std::string(width - length, ' ');
}

std::string MidB(std::string_view text, int start, int length) {
  if (start < 1 || length < 0) return {};
  const std::string ansi = toAnsi(text);
  const size_t from = static_cast<size_t>(start) - 1;
  if (from >= ansi.size()) return {};
  // length 0 means to the end, and substr cuts a count past the end. Example: 4 cp932 bytes, start
  // 3, length 5 gives bytes 3 and 4.
  const size_t count = length == 0 ? std::string::npos : static_cast<size_t>(length);
  return fromAnsi(std::string_view(ansi).substr(from, count), /*dropCutLead=*/true);
}

}  // namespace kobuto
