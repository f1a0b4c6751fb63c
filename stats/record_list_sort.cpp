/*
 * Orders the record list grid by turning each row into one text key whose plain byte comparison
 * gives the wanted order. A key starts with a group prefix taken from the order cell. Then comes
 * the sort cell, as fixed-width number text or as padded text, and then the order and ID cells as
 * tie-breakers. Descending order inverts the comparison, and the prefixes are chosen so that the
 * groups keep their places either way. Rows are sorted through index pairs and then moved, so
 * their cells are not copied.
 */
#include "stats/record_list_sort.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "common/text_pad.h"
#include "stats/display_format.h"

namespace kobuto {
namespace {

// A number as the grid shows one: blanks around, a sign, digits with optional
// thousands commas, a fraction and an exponent. Other texts are not numbers.
bool ParseNumber(std::string_view text, double& value) {
  size_t b = text.find_first_not_of(' ');
  if (b == std::string_view::npos) return false;
  size_t e = text.find_last_not_of(' ');
  text = text.substr(b, e - b + 1);
  std::string plain;
  size_t i = 0;
  if (text[i] == '+' || text[i] == '-') plain += text[i++];
  int digits = 0;
  for (; i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == ','); ++i) {
    if (text[i] == ',') {
      // A comma before any digit makes the text not a number. Commas between digits are dropped:
      // "1,234.5" becomes "1234.5".
      if (digits == 0) return false;
      continue;
    }
    plain += text[i];
    ++digits;
  }
  if (i < text.size() && text[i] == '.') {
    plain += text[i++];
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
      plain += text[i];
      ++digits;
    }
  }
  // digits counts fraction digits too, so ".5" passes, while a lone sign or "." does not.
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    plain += text[i++];
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain += text[i++];
    int expDigits = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
      plain += text[i];
      ++expDigits;
    }
    if (expDigits == 0) return false;
  }
  if (i != text.size()) return false;
  value = std::strtod(plain.c_str(), nullptr);
  return true;
}

const char* Prefix(std::string_view orderText, int32_t mode) {
  // Ascending, ordered rows get 000000, unordered 099999 and filler 999999. Descending they get
  // 100000, 099999 and 000000, and the inverted comparison again puts ordered, then unordered,
  // then filler.
  if (orderText == "100000") return mode == 1 ? "999999" : "000000";
  if (orderText == "999999") return "099999";
  return mode == 1 ? "000000" : "100000";
}

}  // namespace

RecordListSortState NextRecordListSort(RecordListSortState current, int32_t column,
                                       int32_t fixedColumns) {
  // A click on any fixed column sorts by the order column 2.
  int32_t picked = column < fixedColumns ? 2 : column;
  if (picked != current.Column) return {picked, 2};
  return {picked, current.Mode == 2 ? 1 : 2};
}

std::string RecordListSortKey(std::string_view sortText, std::string_view orderText,
                              std::string_view idText, int32_t mode) {
  std::string text;
  for (char c : sortText) {
    // Percent signs are dropped, so "12.5%" sorts as 12.5.
    if (c != '%') text += c;
  }
  double value = 0;
  // Adding 1000000 gives numbers from -1000000 to just below 9000000 seven integer digits with no
  // sign, so their texts compare like the values: -20 gives 0999980.000 and 5 gives 1000005.000.
  std::string valueText = ParseNumber(text, value) ? FormatNumber(value + 1000000, "0000000.000")
                                                   : PadRight(text, 64);
  std::string key = Prefix(orderText, mode);
  key += '-';
  key += valueText;
  key += '-';
  key += orderText;
  key += '-';
  key += idText;
  return key;
}

int32_t CompareRecordListSortKeys(std::string_view a, std::string_view b, int32_t mode) {
  if (mode != 1 && mode != 2) return 0;
  int c = a.compare(b);  // byte order of UTF-8 is code point order
  int32_t sign = c < 0 ? -1 : (c > 0 ? 1 : 0);
  return mode == 1 ? sign : -sign;
}

void SortRecordListGrid(std::vector<std::vector<std::string>>& rows, int32_t column, int32_t mode) {
  if (mode != 1 && mode != 2) return;
  auto cell = [](const std::vector<std::string>& row, int32_t c) -> std::string_view {
    return c >= 0 && static_cast<size_t>(c) < row.size() ? std::string_view(row[c]) : std::string_view();
  };
  std::vector<std::pair<std::string, size_t>> keys;
  keys.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    // Column 2 holds the order and column 1 the ID; a short row gives empty cells, which are not
    // numbers.
    keys.emplace_back(RecordListSortKey(cell(rows[i], column), cell(rows[i], 2), cell(rows[i], 1), mode), i);
  }
  // stable_sort keeps the incoming order of rows whose whole keys are equal.
  std::stable_sort(keys.begin(), keys.end(), [mode](const auto& x, const auto& y) {
    return CompareRecordListSortKeys(x.first, y.first, mode) < 0;
  });
  std::vector<std::vector<std::string>> sorted;
  sorted.reserve(rows.size());
  for (const auto& k : keys) sorted.push_back(std::move(rows[k.second]));
  rows = std::move(sorted);
}

}  // namespace kobuto
