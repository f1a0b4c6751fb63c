/*
 * On POSIX systems the arguments are copied from argv unchanged.
 */
#include "common/console.h"

namespace kobuto {

std::vector<std::string> PrepareConsole(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

}  // namespace kobuto
