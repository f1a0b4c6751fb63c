/*
 * On Windows, switches the console and the standard streams to UTF-8 bytes without conversion, and
 * rebuilds the arguments from the wide command line.
 */
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

#include <cstdio>

#include "common/console.h"
#include "common/wide_text.h"

namespace kobuto {

std::vector<std::string> PrepareConsole(int argc, char** argv) {
  SetConsoleOutputCP(CP_UTF8);
  SetConsoleCP(CP_UTF8);
  // Binary mode keeps the runtime from turning "\n" into "\r\n".
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  _setmode(_fileno(stdin), _O_BINARY);
  std::vector<std::string> arguments;
  int count = 0;
  if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
    for (int i = 0; i < count; ++i) arguments.push_back(Utf8OfWide(wide[i]));
    LocalFree(wide);
    return arguments;
  }
  // Falls back to argv as given when the wide command line cannot be split.
  return std::vector<std::string>(argv, argv + argc);
}

}  // namespace kobuto
