/*
 * Turns rows of key and text into language pack lines and writes them to a file. The whole text is
 * built before the file is touched, so a row that CsvField refuses leaves an existing pack as it
 * was.
 */
#include "content/langwriter.h"

#include "core/atomicfile.h"

#include <stdexcept>

namespace Velkor::Content {

std::string CsvField(const std::string& text) {
  // A line break is stored as these same two characters, so the pair in the input could not be
  // told from one.
  if (text.find("\\n") != std::string::npos) throw std::invalid_argument("a backslash before n cannot be stored: " + text);
  std::string field;
  for (char c : text) {
    if (c == '"') field += "\\\"";
    else if (c == '\n') field += "\\n";
    else field += c;
  }
  if (text.find(',') == std::string::npos) return field;
  // The backslash would stand right before the closing quote and turn it into an escaped one.
  if (!text.empty() && text.back() == '\\')
    throw std::invalid_argument("a quoted field cannot end in a backslash: " + text);
  return '"' + field + '"';
}

std::string LanguagePackText(const LanguageRows& rows) {
  std::string text;
  for (const auto& [key, value] : rows) text += CsvField(key) + "," + CsvField(value) + "\n";
  return text;
}

void WriteLanguagePack(const std::string& path, const LanguageRows& rows) {
  IO::WriteFileAtomically(path, LanguagePackText(rows));
}

} // namespace Velkor::Content
