#pragma once

#include <istream>
#include <string>
#include <vector>

namespace Velkor {

// Line-based comma-separated text in the dialect of the language packs: one row
// per line (empty lines included); a field is quoted when a double quote comes
// before the next comma; \" and \n are the only escapes, in quoted and plain fields.
class CSVParser {
public:
  using Row = std::vector<std::string>;

  explicit CSVParser(std::istream& in);

  size_t size() const { return rows_.size(); }
  // Range-checked: std::out_of_range outside 0..size()-1.
  const Row& operator[](int n) const { return rows_.at(static_cast<size_t>(n)); }

  // The first double quote at or after from that no backslash precedes.
  static size_t findFirstQuote(const std::string& s, size_t from);
  static std::string escapeStr(const std::string& s);

private:
  static Row splitLine(const std::string& line);

  std::vector<Row> rows_;
};

} // namespace Velkor
