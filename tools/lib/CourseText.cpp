/*
 * Turns a drawn course into tile numbers in two passes. The first reads the text line by line,
 * takes the directives and collects the grid rows with their line numbers. The second runs once
 * the row count is known to fit: it floods the map with the fill tile and lays the rows over it
 * from the origin. Both passes look characters up in the one legend table, so a symbol added there
 * is accepted everywhere.
 */
#include "tools/lib/CourseText.h"

#include <algorithm>
#include <sstream>

// Built on the first call and kept for the whole run, so the pointers FindSymbol returns into it
// stay valid.
const std::vector<CourseSymbol>& CourseLegend() {
  static const std::vector<CourseSymbol> legend = {
      {'.', 0, "grass"},
      {'F', 1, "finish line"},
      {'=', 2, "asphalt"},
      {'#', 3, "concrete wall"},
      {'-', 4, "asphalt, centre dashes along x"},
      {'|', 5, "asphalt, centre dashes along y"},
      {'g', 6, "asphalt, starting-grid box"},
      {'s', 7, "asphalt, skid marks"},
      {'R', 8, "checkpoint reset"},
      {'C', 9, "checkpoint"},
      {'>', 10, "boost, right"},
      {'3', 11, "boost, down and right"},
      {'v', 12, "boost, down"},
      {'1', 13, "boost, down and left"},
      {'<', 14, "boost, left"},
      {'7', 15, "boost, up and left"},
      {'^', 16, "boost, up"},
      {'9', 17, "boost, up and right"},
      {'H', 18, "barrier running along x"},
      {'I', 19, "barrier running along y"},
      {'O', 20, "tyre wall"},
      {'T', 21, "trees"},
      {'~', 22, "water"},
      {'G', 23, "grandstand"},
      {',', 24, "outfield"},
  };
  return legend;
}

namespace {
const CourseSymbol* FindSymbol(char c) {
  const auto& legend = CourseLegend();
  const auto it = std::find_if(legend.begin(), legend.end(),
                               [c](const CourseSymbol& s) { return s.symbol == c; });
  return it == legend.end() ? nullptr : &*it;
}

// In C++ the remainder takes the sign of the dividend, so -3 % 256 is -3; adding 256 and reducing
// again gives 253. Values already in range come out unchanged.
int Wrap(int value, int modulus) {
  return ((value % modulus) + modulus) % modulus;
}
}  // namespace

bool ParseCourseText(const std::string& text, TTileMap& map, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int line_number = 0;
  int origin_column = 0;
  int origin_row = 0;
  char fill = ',';
  std::vector<std::pair<int, std::string>> rows;
  // Reports whatever line_number holds at that moment, so the checks after the reading loop set it
  // back to the row's own line first.
  auto fail = [&](const std::string& what) {
    error = "line " + std::to_string(line_number) + ": " + what;
    return false;
  };
  while (std::getline(in, line)) {
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Comment lines are dropped even inside the grid and take up no row, but they still count in
    // line_number.
    if (!line.empty() && line[0] == ';') continue;
    // Directives are looked for only until the first grid row; after that a line is taken as cells
    // whatever it spells. Blank lines are skipped here too, while a blank line between grid rows
    // is kept as a row of fill.
    if (rows.empty()) {
      std::istringstream words(line);
      std::string word;
      words >> word;
      if (word.empty()) continue;
      if (word == "origin") {
        if (!(words >> origin_column >> origin_row)) return fail("origin needs a column and a row");
        continue;
      }
      if (word == "fill") {
        std::string symbol;
        if (!(words >> symbol) || symbol.size() != 1 || !FindSymbol(symbol[0])) {
          return fail("fill needs one symbol of the legend");
        }
        fill = symbol[0];
        continue;
      }
    }
    rows.emplace_back(line_number, line);
  }
  while (!rows.empty() && rows.back().second.empty()) rows.pop_back();
  if (rows.size() > static_cast<std::size_t>(kMapRows)) {
    line_number = rows[kMapRows].first;
    return fail("the grid has more than 256 rows");
  }

  // The lookup cannot fail: the default ',' is in the legend and a fill directive was checked when
  // read. From here on the map is being changed, so a bad cell further down leaves it partly
  // drawn.
  map.fill(FindSymbol(fill)->tile);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    line_number = rows[r].first;
    const std::string& cells = rows[r].second;
    if (cells.size() > static_cast<std::size_t>(kMapColumns)) {
      return fail("the row has more than 256 cells");
    }
    for (std::size_t c = 0; c < cells.size(); ++c) {
      const CourseSymbol* symbol = FindSymbol(cells[c]);
      if (!symbol) {
        return fail("column " + std::to_string(c + 1) + ": '" + std::string(1, cells[c]) +
                    "' is not in the legend");
      }
      // With origin column -2 the first character lands in column 254 and the third in column 0.
      // As rows and columns number at most 256 each, wrapping never puts two characters on one
      // cell.
      const int column = Wrap(origin_column + static_cast<int>(c), kMapColumns);
      const int row = Wrap(origin_row + static_cast<int>(r), kMapRows);
      map[static_cast<std::size_t>(MapIndex(column, row))] = symbol->tile;
    }
  }
  return true;
}
