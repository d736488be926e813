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

size_t CSVParser::findFirstQuote(const std::string& s, size_t from) {
  for (size_t i = from; i < s.size(); ++i) {
    if (s[i] == '"' && (i == 0 || s[i - 1] != '\\')) return i;
  }
  return std::string::npos;
}

std::string CSVParser::escapeStr(const std::string& s) { return ReplaceEscape(ReplaceEscape(s, 'n', '\n'), '"', '"'); }

CSVParser::Row CSVParser::splitLine(const std::string& line) {
  Row row;
  std::string rest = line;
  while (true) {
    const size_t comma = rest.find(',');
    const size_t quote = findFirstQuote(rest, 0);
    if (quote != std::string::npos && (comma == std::string::npos || quote < comma)) {
      const size_t close = findFirstQuote(rest, quote + 1);
      // An unclosed quote takes the rest of the line and ends the row.
      if (close == std::string::npos) {
        row.push_back(escapeStr(rest.substr(quote + 1)));
        return row;
      }
      row.push_back(escapeStr(rest.substr(quote + 1, close - quote - 1)));
      if (close + 1 == rest.size()) return row;
      rest = rest.substr(rest[close + 1] == ',' ? close + 2 : close + 1);
    } else {
      row.push_back(escapeStr(rest.substr(0, comma)));
      if (comma == std::string::npos) return row;
      rest = rest.substr(comma + 1);
    }
  }
}

} // namespace Velkor
