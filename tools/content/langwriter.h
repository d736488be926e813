#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Velkor::Content {

using LanguageRows = std::vector<std::pair<std::string, std::string>>;

// One field in the language packs' CSV dialect: quoted when it holds a comma,
// with \" for a double quote and \n for a line break. Text the dialect cannot
// carry (a backslash followed by n, or a quoted field ending in a backslash)
// raises std::invalid_argument.
std::string CsvField(const std::string& text);

// One "key,text" line per row.
std::string LanguagePackText(const LanguageRows& rows);

// Writes a language pack (for example "lang/en-us.lang") atomically.
void WriteLanguagePack(const std::string& path, const LanguageRows& rows);

} // namespace Velkor::Content
