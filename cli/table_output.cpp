/*
 * Prints the statistics grids either as tab-separated lines or as an aligned table, with one
 * process-wide OutputState holding the chosen format, the chosen columns and, for tables, the rows
 * waiting to be laid out. AddFormatOption binds --format and --columns to that state; PrintRow
 * narrows each row to the chosen columns, then writes it at once or holds it. EndTable, also
 * called by PrintLine, hands the held rows to FormatTable, which measures cells with DisplayWidth
 * and right-aligns columns of numbers. A table grid must be ended through EndTable or PrintLine,
 * or its rows stay held.
 */
#include "cli/table_output.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iterator>

#include "common/cp932.h"

namespace kobuto::cli {
namespace {

// formatName and columnsText are written by CLI11 through the references AddFormatOption passes;
// held grows across PrintRow calls until EndTable clears it.
struct OutputState {
  std::string formatName = "tsv";
  std::string columnsText;
  std::vector<int> columns;  // 0-based, in the order asked for; empty = all
  std::vector<std::vector<std::string>> held;
};

// A function-local static, so the state exists before CLI11 binds options to it at registration
// time.
OutputState& State() {
  static OutputState state;
  return state;
}

// An inclusive range of code points; each table below must be sorted by first and free of overlaps
// for InRanges' binary search.
struct Range {
  char32_t first, last;
};

// East Asian Width "W" and "F": CJK, kana, hangul, fullwidth forms and the
// emoji terminals draw two columns wide. Halfwidth katakana (U+FF61..FF9F)
// and the ambiguous characters stay narrow, as in most terminals.
constexpr Range kWide[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},
    {0x23F0, 0x23F0},   {0x23F3, 0x23F3},   {0x25FD, 0x25FE},   {0x2614, 0x2615},
    {0x2648, 0x2653},   {0x267F, 0x267F},   {0x2693, 0x2693},   {0x26A1, 0x26A1},
    {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},   {0x26CE, 0x26CE},
    {0x26D4, 0x26D4},   {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},
    {0x26FA, 0x26FA},   {0x26FD, 0x26FD},   {0x2705, 0x2705},   {0x270A, 0x270B},
    {0x2728, 0x2728},   {0x274C, 0x274C},   {0x274E, 0x274E},   {0x2753, 0x2755},
    {0x2757, 0x2757},   {0x2795, 0x2797},   {0x27B0, 0x27B0},   {0x27BF, 0x27BF},
    {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},   {0x2E80, 0x303E},
    {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},
    {0xA960, 0xA97F},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE10, 0xFE19},
    {0xFE30, 0xFE6F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x16FE0, 0x18CFF},
    {0x1B000, 0x1B2FF}, {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF}, {0x1F18E, 0x1F18E},
    {0x1F191, 0x1F19A}, {0x1F200, 0x1F251}, {0x1F300, 0x1F64F}, {0x1F680, 0x1F6FF},
    {0x1F900, 0x1F9FF}, {0x1FA70, 0x1FAFF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

// Marks drawn on the character before them, and the invisible format characters.
constexpr Range kZeroWidth[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x0610, 0x061A}, {0x064B, 0x065F},
    {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x2064}, {0x20D0, 0x20FF}, {0xFE00, 0xFE0F},
    {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF},
};

// upper_bound finds the first range starting above c, so only the range before it can hold c; for
// c = 0x3042 that is {0x3041, 0x33FF}, which contains it, so the result is true.
template <size_t N>
bool InRanges(const Range (&ranges)[N], char32_t c) {
  auto it = std::upper_bound(std::begin(ranges), std::end(ranges), c,
                             [](char32_t v, const Range& r) { return v < r.first; });
  return it != std::begin(ranges) && c <= std::prev(it)->last;
}

// Zero width is checked first; a code point in neither table counts one, so 'A' gives 1 and U+4E00
// gives 2.
int CharWidth(char32_t c) {
  if (InRanges(kZeroWidth, c)) return 0;
  return InRanges(kWide, c) ? 2 : 1;
}

// Counts, rates, points, dates and times: what reads best right-aligned.
bool IsNumberCell(std::string_view cell) {
  // Only digits and "+-.,%/: " are allowed, and at least one digit is needed unless the cell is
  // one of the placeholders "-", "-.-" or "-.--"; "12:30" and "45.2%" count as numbers, "1a" and
  // "" do not.
  bool digit = false;
  for (char ch : cell) {
    if (ch >= '0' && ch <= '9') {
      digit = true;
    } else if (std::string_view("+-.,%/: ").find(ch) == std::string_view::npos) {
      return false;
    }
  }
  return digit || cell == "-" || cell == "-.-" || cell == "-.--";
}

// An index past the row's end gives an empty cell, so every row gets one cell per chosen column:
// columns {0, 5} on a three-cell row give {cells[0], ""}.
std::vector<std::string> SelectColumns(const std::vector<std::string>& cells) {
  const std::vector<int>& columns = State().columns;
  if (columns.empty()) return cells;
  std::vector<std::string> chosen;
  chosen.reserve(columns.size());
  for (int c : columns) chosen.push_back(c < static_cast<int>(cells.size()) ? cells[c] : std::string());
  return chosen;
}

}  // namespace

// The --columns check parses the text through SetTableColumns, so the choice is in State before
// the callback runs; a bad list makes CLI11 reject the command line with the returned message.
void AddFormatOption(CLI::App* cmd) {
  cmd->add_option("--format", State().formatName,
                  "Output: tsv (cells separated by tabs, the default, for scripts) or table "
                  "(columns aligned for reading in a terminal)")
      ->check(CLI::IsMember({"tsv", "table"}));
  cmd->add_option("--columns", State().columnsText,
                  "Print only these columns, numbered from 1, e.g. 3-9 or 1,3,5-7")
      ->check([](const std::string& text) {
        return SetTableColumns(text) ? std::string()
                                     : "not a list of column numbers like 3-9 or 1,3,5-7: " + text;
      });
}

// The option's text itself is rewritten, so CurrentTableFormat reads one place however the format
// was set.
void SetTableFormat(TableFormat format) { State().formatName = format == TableFormat::Table ? "table" : "tsv"; }

TableFormat CurrentTableFormat() {
  return State().formatName == "table" ? TableFormat::Table : TableFormat::Tsv;
}

// Items parse into a local vector, so a bad item returns false with the current choice untouched;
// "1,3,5-7" gives 0,2,4,5,6, and empty text skips the loop and clears the choice.
bool SetTableColumns(std::string_view list) {
  std::vector<int> columns;
  size_t pos = 0;
  while (pos < list.size()) {
    size_t comma = list.find(',', pos);
    std::string_view item = list.substr(pos, comma == std::string_view::npos ? list.npos : comma - pos);
    pos = comma == std::string_view::npos ? list.size() : comma + 1;
    size_t dash = item.find('-');
    auto number = [](std::string_view s, int& n) {
      // At most four digits and at least 1, so n stays below 10000 and cannot overflow; "0" and ""
      // fail.
      if (s.empty() || s.size() > 4) return false;
      n = 0;
      for (char ch : s) {
        if (ch < '0' || ch > '9') return false;
        n = n * 10 + (ch - '0');
      }
      return n >= 1;
    };
    int first = 0, last = 0;
    if (!number(item.substr(0, dash), first)) return false;
    last = first;
    // A reversed range such as "5-3" fails, and a second dash as in "1-2-3" ends up in the
    // right-hand part and fails the digit test.
    if (dash != std::string_view::npos && (!number(item.substr(dash + 1), last) || last < first)) return false;
    for (int c = first; c <= last; ++c) columns.push_back(c - 1);
  }
  State().columnsText = std::string(list);
  State().columns = std::move(columns);
  return true;
}

// In table mode the narrowed row is held and out is ignored; the table appears on the stream later
// given to EndTable.
void PrintRow(const std::vector<std::string>& cellsIn, std::ostream& out) {
  std::vector<std::string> cells = SelectColumns(cellsIn);
  if (CurrentTableFormat() == TableFormat::Table) {
    State().held.push_back(std::move(cells));
    return;
  }
  // One write a row: thousands of rows of some sixty cells.
  std::string line;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i) line += '\t';
    line += cells[i];
  }
  line += '\n';
  out << line;
}

void PrintLine(std::string_view text, std::ostream& out) {
  // A pending table is printed before the text, so a heading never lands inside the grid before
  // it.
  EndTable(out);
  out << text << '\n';
}

// In TSV mode held stays empty, so this does nothing; clearing after printing starts the next grid
// fresh.
void EndTable(std::ostream& out) {
  if (State().held.empty()) return;
  out << FormatTable(State().held);
  State().held.clear();
}

int DisplayWidth(std::string_view text) {
  int width = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t start = pos;
    char32_t c = NextUtf8Char(text, pos);
    // An invalid byte is shown as one replacement character.
    width += c == 0xFFFD && pos == start + 1 ? 1 : CharWidth(c);
  }
  return width;
}

// Rows may differ in length: the column count is that of the longest row, and a shorter row simply
// ends early.
std::string FormatTable(const std::vector<std::vector<std::string>>& rows) {
  size_t columns = 0;
  for (const auto& row : rows) columns = std::max(columns, row.size());
  std::vector<int> widths(columns, 0);
  // A column is right-aligned when every cell below the first row (the
  // captions) that holds something is a number.
  std::vector<bool> right(columns, false), seen(columns, false);
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].size(); ++c) {
      widths[c] = std::max(widths[c], DisplayWidth(rows[r][c]));
      // The captions row still widens columns but never decides alignment; a column with no
      // non-empty cell below it stays left-aligned, while cells "Rate", "12.5", "", "-.-" make it
      // right-aligned.
      if (r == 0 || rows[r][c].empty()) continue;
      const bool number = IsNumberCell(rows[r][c]);
      right[c] = seen[c] ? right[c] && number : number;
      seen[c] = true;
    }
  }
  std::string out;
  for (const auto& row : rows) {
    std::string line;
    for (size_t c = 0; c < row.size(); ++c) {
      // Padding uses display width, so "東京" (six bytes, width 4) in a 6-wide column gets two
      // blanks.
      const int pad = widths[c] - DisplayWidth(row[c]);
      if (c) line += "  ";
      if (right[c]) line.append(pad, ' ');
      line += row[c];
      if (!right[c]) line.append(pad, ' ');
    }
    // Trims the padding after the last cell; an all-blank line becomes empty, since npos + 1 wraps
    // to 0.
    line.erase(line.find_last_not_of(' ') + 1);
    out += line;
    out += '\n';
  }
  return out;
}

}  // namespace kobuto::cli
