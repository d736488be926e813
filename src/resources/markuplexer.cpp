/*
 * Cuts marked-up text into tags and plain runs and hands each to a callback in text order. At an
 * opening brace the loop tries to match a whole tag; a match says where to go on, and a failure
 * skips just that brace. So "{a{b:c}" gives the plain run "a", then the tag b with value c.
 */
#include "resources/markuplexer.h"

namespace Velkor::IO {

namespace {

bool IsWord(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Reads the tag that text[at], an opening brace, starts; the position after it, or 0 when
// none starts there.
size_t ReadTag(const std::string& text, size_t at, MarkupToken& token) {
  const size_t n = text.size();
  size_t p = at + 1;
  const size_t nameStart = p;
  if (p < n && text[p] == '%') ++p;
  const size_t wordStart = p;
  while (p < n && IsWord(text[p])) ++p;
  if (p == wordStart) return 0;
  token.name.assign(text, nameStart, p - nameStart);
  token.argument.clear();
  if (p < n && text[p] == '(') {
    size_t q = p + 1;
    while (q < n && IsWord(text[q])) ++q;
    // Without its closing parenthesis the "(" is no argument, and then no tag either.
    if (q >= n || text[q] != ')') return 0;
    token.argument.assign(text, p + 1, q - p - 1);
    p = q + 1;
  }
  while (p < n && IsBlank(text[p])) ++p;
  if (p >= n || text[p] != ':') return 0;
  ++p;
  while (p < n && IsBlank(text[p])) ++p;
  const size_t valueStart = p;
  while (p < n && (IsWord(text[p]) || text[p] == '-')) ++p;
  if (p == valueStart || p >= n || text[p] != '}') return 0;
  token.value.assign(text, valueStart, p - valueStart);
  // A match ends behind at least its opening brace, so it is above 0 and cannot be confused with
  // failure.
  return p + 1;
}

} // namespace

void LexMarkup(const std::string& text, const std::function<void(const MarkupToken&)>& visit) {
  // Both tokens are reused for the whole text, so a visitor must copy what it keeps. A failed
  // match may leave parts in the tag, but a full match overwrites name, argument and value before
  // the visit.
  MarkupToken tag;
  tag.tag = true;
  MarkupToken plain;
  size_t p = 0;
  while (p < text.size()) {
    if (text[p] == '{') {
      const size_t end = ReadTag(text, p, tag);
      if (end == 0) {
        ++p;
        continue;
      }
      visit(tag);
      p = end;
      continue;
    }
    size_t end = text.find('{', p);
    if (end == std::string::npos) end = text.size();
    plain.text.assign(text, p, end - p);
    visit(plain);
    p = end;
  }
}

} // namespace Velkor::IO
