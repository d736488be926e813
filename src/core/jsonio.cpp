/*
 * Turns commented JSON text into property trees and writes trees back out. A read loads the file
 * under a size cap, strips the comments, measures the nesting of what is left and only then parses
 * it. Read, depth and parse failures leave as json_parser_error carrying the caller's name for the
 * text.
 */
#include "core/jsonio.h"

#include "core/atomicfile.h"

#include <algorithm>
#include <boost/property_tree/json_parser.hpp>
#include <sstream>
#include <stdexcept>

namespace Velkor::Json {

std::string StripComments(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      out += c;
      // An escape is copied as a pair, so an escaped quote does not end the string.
      if (c == '\\' && i + 1 < text.size()) out += text[++i];
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
      out += c;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n') ++i;
      // The scan stops on the line feed and the loop's ++i then passes it, so it is written here.
      if (i < text.size()) out += '\n';
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      // Steps past both characters, so the opening star cannot also close the comment.
      i += 2;
      // Keep the line breaks so parse errors still report the right line.
      while (i < text.size() && !(text[i] == '*' && i + 1 < text.size() && text[i + 1] == '/')) {
        if (text[i] == '\n') out += '\n';
        ++i;
      }
      // Lands on the closing slash, which the loop's ++i passes; an unclosed comment runs to the
      // end of the text.
      ++i;
      // Keeps neighbours apart: 1, a comment, then 2 gives "1 2", not "12".
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

int NestingDepth(const std::string& text) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

boost::property_tree::ptree ReadString(const std::string& text, const std::string& name) {
  const std::string plain = StripComments(text);
  // Measured on the stripped text, since a quote or bracket inside a comment would upset the
  // count.
  if (NestingDepth(plain) > MAX_DEPTH)
    throw boost::property_tree::json_parser_error("nested deeper than " + std::to_string(MAX_DEPTH) + " levels",
                                                  name, 0);
  std::istringstream in(plain);
  boost::property_tree::ptree tree;
  try {
    boost::property_tree::read_json(in, tree);
  } catch (const boost::property_tree::json_parser_error& e) {
    // The stream carries no file name, so the error is rethrown with one; its line still fits
    // because stripping keeps line breaks.
    throw boost::property_tree::json_parser_error(e.message(), name, e.line());
  }
  return tree;
}

boost::property_tree::ptree ReadFile(const std::string& path) {
  std::string text;
  try {
    text = IO::ReadWholeFile(path, MAX_FILE_BYTES);
  } catch (const IO::ReadError& e) {
    throw boost::property_tree::json_parser_error(e.reason(), path, 0);
  }
  return ReadString(text, path);
}

std::string WriteString(const boost::property_tree::ptree& tree) {
  std::ostringstream out;
  boost::property_tree::write_json(out, tree, true);
  // Boost indents by four spaces already; keep its output as is.
  return out.str();
}

void WriteFile(const std::string& path, const boost::property_tree::ptree& tree) {
  IO::WriteFileAtomically(path, WriteString(tree));
}

} // namespace Velkor::Json
