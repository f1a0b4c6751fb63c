// Fixed-width text for the grids and the CSV and log files: padding counts
// characters (one Unicode character each), byte lengths and positions count
// cp932 bytes, the width the files and record fields are measured in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kobuto {

// Length of text in cp932 bytes (a double-byte character counts 2).
int32_t AnsiLenB(std::string_view text);

// Right-aligned in n characters: the last n characters of n spaces followed by
// text, so a longer text keeps its last n characters. Empty when n <= 0.
std::string PadLeft(std::string_view text, int n);

// PadLeft with charCode instead of spaces ('0' gives leading zeros).
std::string PadLeftChar(std::string_view text, int n, char32_t charCode);

// Left-aligned in n characters: the first n characters of text followed by n
// spaces. Empty when n <= 0.
std::string PadRight(std::string_view text, int n);

// The part of text at cp932 byte position start (1-based), length bytes long
// (0 = to the end). Empty when start < 1, length < 0 or start is past the end.
// A double-byte character cut at the end is dropped.
std::string MidB(std::string_view text, int start, int length);

}  // namespace kobuto
