/*
 * Builds main-style argument pointers into each string's buffer, usable while `arguments` is left
 * unchanged, ending in a null entry like argv[argc].
 */
#include "common/console.h"

namespace kobuto {

std::vector<char*> ArgumentPointers(std::vector<std::string>& arguments) {
  std::vector<char*> pointers;
  for (std::string& a : arguments) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace kobuto
