/*
 * Blanks out comments before handing the text to Boost's parser, whose errors are rethrown
 * carrying the caller's name for the text. ReadFile only adds file access to that, and WriteFile
 * renders the whole tree to text before the atomic writer touches the disk.
 */
#include "app/jsonio.h"

#include "app/atomicfile.h"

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
      // The pair is taken together so that an escaped quote does not end the string: in "a\"//b"
      // the slashes are still text.
      if (c == '\\' && i + 1 < text.size()) out += text[++i];
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
      out += c;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n') ++i;
      if (i < text.size()) out += '\n';
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      i += 2;
      // Keep the line breaks so parse errors still report the right line.
      while (i < text.size() && !(text[i] == '*' && i + 1 < text.size() && text[i + 1] == '/')) {
        if (text[i] == '\n') out += '\n';
        ++i;
      }
      ++i;
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

boost::property_tree::ptree ReadString(const std::string& text, const std::string& name) {
  std::istringstream in(StripComments(text));
  boost::property_tree::ptree tree;
  try {
    boost::property_tree::read_json(in, tree);
  } catch (const boost::property_tree::json_parser_error& e) {
    throw boost::property_tree::json_parser_error(e.message(), name, e.line());
  }
  return tree;
}

boost::property_tree::ptree ReadFile(const std::string& path) {
  std::string text;
  // Parsing stays outside this try: its errors are runtime_errors too and would lose their line
  // number here.
  try {
    text = IO::ReadWholeFile(path);
  } catch (const std::runtime_error&) {
    throw boost::property_tree::json_parser_error("cannot open file", path, 0);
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
