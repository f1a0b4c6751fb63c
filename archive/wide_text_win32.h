// Windows only: Tamaki's UTF-8 paths as the system's UTF-16 and back, and
// the ANSI strings of the plain exports (the system's code page, cp932 on a
// Japanese system) as UTF-8.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace tamaki {

inline std::wstring WideOf(std::string_view text, UINT codePage) {
  if (text.empty()) return {};
  const int n = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

inline std::wstring Wide(const std::string& utf8) { return WideOf(utf8, CP_UTF8); }

inline std::string Utf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                    nullptr, nullptr);
  std::string utf8(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), n, nullptr,
                      nullptr);
  return utf8;
}

}  // namespace tamaki
