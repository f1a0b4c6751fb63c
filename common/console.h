// The console of a command-line program: its arguments as UTF-8 and output
// that shows Japanese text as it is. console_posix.cpp or console_win32.cpp.
#pragma once

#include <string>
#include <vector>

namespace kobuto {

// Call first thing in main. Returns the arguments (argv[0] included) as
// UTF-8: on Windows they are read from the wide command line, because argv
// holds them in the system's code page, where a name may not fit. Standard
// output and error then take UTF-8 bytes unchanged on both systems: a
// Windows console is switched to UTF-8, and "\n" stays "\n" in pipes and
// files, so that the output of a command is the same bytes everywhere.
std::vector<std::string> PrepareConsole(int argc, char** argv);

// Arguments as main takes them, pointing into `arguments`.
std::vector<char*> ArgumentPointers(std::vector<std::string>& arguments);

}  // namespace kobuto
