// Grids printed by the statistics commands: UTF-8, one line per row, the
// captions first. By default tab-separated (for scripts); with
// `--format table` the columns are aligned for reading in a terminal, wide
// characters counting two columns. `--columns` keeps some columns only.
#pragma once

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
}

namespace kobuto::cli {

enum class TableFormat { Tsv, Table };

// Registers --format and --columns on a command that prints grids.
void AddFormatOption(CLI::App* cmd);

// The format and column choice of the running command (tests set them).
void SetTableFormat(TableFormat format);
TableFormat CurrentTableFormat();
// "3-9", "1,3,5-7": 1-based column numbers; empty keeps every column. False
// (and nothing changed) when the text is not such a list.
bool SetTableColumns(std::string_view list);

// One row of the current grid. As TSV it is printed at once; as a table it
// is held until the grid ends, since every row decides the column widths.
void PrintRow(const std::vector<std::string>& cells, std::ostream& out = std::cout);
// Ends the current grid, then prints text as a line of its own (a heading or
// a blank line between grids).
void PrintLine(std::string_view text, std::ostream& out = std::cout);
// Prints the rows a table is holding; nothing for TSV.
void EndTable(std::ostream& out = std::cout);

// Columns a terminal gives the UTF-8 text: East Asian wide and fullwidth
// characters two, combining marks none, everything else one (bytes that are
// not UTF-8 one each).
int DisplayWidth(std::string_view text);

// The rows as aligned lines: each column as wide as its widest cell, two
// blanks between columns, columns of numbers right-aligned, no trailing blanks.
std::string FormatTable(const std::vector<std::vector<std::string>>& rows);

}  // namespace kobuto::cli
