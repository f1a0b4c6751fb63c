// Grids printed by the statistics commands: UTF-8, cells separated by a tab,
// one line per row, the captions first.
#pragma once

#include <iostream>
#include <string>
#include <vector>

namespace kobuto::cli {

inline void PrintRow(const std::vector<std::string>& cells, std::ostream& out = std::cout) {
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i) out << '\t';
    out << cells[i];
  }
  out << '\n';
}

}  // namespace kobuto::cli
