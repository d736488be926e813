#pragma once

#include "core/language.h"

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

// Reads every "lang/<code>.lang" below the working directory. A missing folder, or
// a pack without "__langname", logs an error and ends the process with status 1.
LanguageTable ReadAllLanguages();

} // namespace Velkor::Intl
