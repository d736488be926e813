#pragma once

#include <functional>
#include <string>

namespace Velkor::IO {

// One piece of marked-up text: a tag "{name(argument): value}" or a run of plain text.
struct MarkupToken {
  bool tag = false;
  std::string name;      // an optional "%" and word characters
  std::string argument;  // word characters, possibly none
  std::string value;     // word characters and hyphens
  std::string text;      // plain text, without an opening brace
};

// Splits text into tags and plain runs, in order. A tag is "{", its name, optionally an
// argument in parentheses, blanks, ":", blanks, its value and "}", with nothing else inside;
// an opening brace that starts no tag is dropped. Word characters and blanks are those of the
// "C" locale.
void LexMarkup(const std::string& text, const std::function<void(const MarkupToken&)>& visit);

} // namespace Velkor::IO
