// tamaki-cli's arguments as UTF-8, and output that shows names as they are:
// arguments_posix.cpp or arguments_win32.cpp (the wide command line, a
// console switched to UTF-8, "\n" kept as it is in pipes and files).
#pragma once

#include <string>
#include <vector>

std::vector<std::string> Utf8Arguments(int argc, char** argv);
