#include "resources/csvparser.h"

namespace Velkor {

namespace {
// Replaces every two-character sequence from by the single character to, left to right.
std::string ReplaceEscape(const std::string& s, char from, char to) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == from) {
      out += to;
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}
} // namespace

CSVParser::CSVParser(std::istream& in) {
  std::string line;
  while (std::getline(in, line)) rows_.push_back(splitLine(line));
}

namespace {
// The first double quote in [from, until) that no backslash precedes.
size_t FirstQuoteBefore(const std::string& s, size_t from, size_t until) {
  for (size_t i = from; i < until && i < s.size(); ++i) {
    if (s[i] == '"' && (i == 0 || s[i - 1] != '\\')) return i;
  }
  return std::string::npos;
}
} // namespace

size_t CSVParser::findFirstQuote(const std::string& s, size_t from) { return FirstQuoteBefore(s, from, s.size()); }

std::string CSVParser::escapeStr(const std::string& s) { return ReplaceEscape(ReplaceEscape(s, 'n', '\n'), '"', '"'); }

// Walks the line by position: copying the rest of the line for every field, and looking
// for a quote through all of it, cost a long line of many fields its length squared.
CSVParser::Row CSVParser::splitLine(const std::string& line) {
  Row row;
  size_t position = 0;
  while (true) {
    const size_t comma = line.find(',', position);
    // A field starts after a comma or a closing quote, never after a backslash, so a quote
    // that opens the field counts as well.
    const size_t quote = FirstQuoteBefore(line, position, comma);
    if (quote != std::string::npos) {
      const size_t close = findFirstQuote(line, quote + 1);
      // An unclosed quote takes the rest of the line and ends the row.
      if (close == std::string::npos) {
        row.push_back(escapeStr(line.substr(quote + 1)));
        return row;
      }
      row.push_back(escapeStr(line.substr(quote + 1, close - quote - 1)));
      if (close + 1 == line.size()) return row;
      position = line[close + 1] == ',' ? close + 2 : close + 1;
    } else {
      row.push_back(escapeStr(line.substr(position, comma == std::string::npos ? comma : comma - position)));
      if (comma == std::string::npos) return row;
      position = comma + 1;
    }
  }
}

} // namespace Velkor
