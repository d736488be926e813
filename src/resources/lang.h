#pragma once

#include "core/language.h"

#include <cstddef>
#include <string>
#include <unordered_map>

namespace Velkor::Intl {

// Key to text of one language.
using KeyTable = std::unordered_map<std::string, std::string>;
// Language code (the pack's file stem) to its key table.
using LanguageTable = std::unordered_map<std::string, KeyTable>;

// One line of the language menu.
struct LangEntry {
  std::string name; // the pack's "__langname"
  std::string code;
};

// Every text of the game in one language comes to some hundred KiB.
constexpr std::size_t MAX_LANG_PACK_BYTES = std::size_t{8} << 20;

// Reads every "lang/<code>.lang" below the working directory through IO::InputFile. A
// missing folder, or a pack without "__langname" (a pack that cannot be read, or is larger
// than MAX_LANG_PACK_BYTES, reads as empty after a warning saying why), logs an error and
// ends the process with status 1.
LanguageTable ReadAllLanguages();

} // namespace Velkor::Intl
