/*
 * Switches console output to UTF-8 and stdout and stderr to binary mode, then returns the wide
 * command line's arguments converted to UTF-8.
 */
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

#include <cstdio>

#include "archive/wide_text_win32.h"
#include "arguments.h"

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
  SetConsoleOutputCP(CP_UTF8);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  // Falls back to the narrow argv when the wide command line cannot be split.
  if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(tamaki::Utf8(wide[i]));
  LocalFree(wide);
  return arguments;
}
