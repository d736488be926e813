/*
 * Builds one key table per language: each pack is read whole, split into CSV rows, and a row's
 * first two cells become key and text. The file stem picks the table. The lookup of the language's
 * own name after the rows are stored doubles as the check that the read worked, since a failed
 * read leaves the table empty.
 */
#include "resources/lang.h"

#include "core/atomicfile.h"
#include "core/logger.h"
#include "resources/csvparser.h"

#include <boost/filesystem.hpp>
#include <cstdlib>
#include <sstream>

namespace Velkor::Intl {

namespace {
const std::string LANG_FOLDER = "lang";
const std::string LANG_NAME_KEY = "__langname";

// A pack that cannot be read reads as empty, which ends the start below; why comes first.
std::string ReadPack(const std::string& path) {
  try {
    return IO::ReadWholeFile(path, MAX_LANG_PACK_BYTES);
  } catch (const IO::ReadError& e) {
    Log::Write(Log::warn, e.what());
    return {};
  }
}
} // namespace

LanguageTable ReadAllLanguages() {
  namespace fs = boost::filesystem;
  Log::Write(Log::info, "Reading language packs");
  boost::system::error_code error;
  // With an error code passed in, a folder that cannot be examined yields false instead of an
  // exception, and so counts as missing.
  if (!fs::is_directory(LANG_FOLDER, error)) {
    Log::Write(Log::error, "'lang' folder is missing!");
    std::exit(1);
  }
  LanguageTable languages;
  for (const auto& entry : fs::directory_iterator(LANG_FOLDER)) {
    const fs::path& path = entry.path();
    if (!fs::is_regular_file(entry.status()) || path.extension() != ".lang") continue;
    const std::string code = path.stem().string();
    Log::Write(Log::debug, "Parsing language entry '" + code + "'");
    std::istringstream in(ReadPack(path.string()));
    KeyTable& keys = languages[code];
    const CSVParser rows(in);
    for (size_t i = 0; i < rows.size(); ++i) {
      const auto& row = rows[static_cast<int>(i)];
      // A row needs a key and a text; shorter rows (empty lines) add nothing.
      if (row.size() < 2) continue;
      // Cells after the second are ignored, and a key that comes again replaces its earlier text.
      keys[row[0]] = row[1];
    }
    const auto name = keys.find(LANG_NAME_KEY);
    if (name == keys.end()) {
      Log::Write(Log::error, "key '" + LANG_NAME_KEY + "' is missing in " + path.generic_string());
      std::exit(1);
    }
    Log::Write(Log::debug, "Language entry '" + code + "' (" + name->second + ") parsed");
  }
  return languages;
}

} // namespace Velkor::Intl
