/*
 * Turns markup text into a flat list of nodes under one root, and works out the text and length
 * that those nodes report. The parser hands its input to LexMarkup, whose callback receives plain
 * runs and tags: runs are cut into words, tags become input, gui or live number nodes. Live nodes
 * hold their own copy of the profile function and ask it again on every value() call, so their
 * text and length can change after parsing.
 */
#include "resources/textparser.h"

#include "resources/capitalization.h"
#include "resources/markuplexer.h"
#include "resources/utf8string.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <sstream>
#include <unordered_map>

namespace Velkor::IO {

namespace Tokens {
// The tag name is lower-cased before it is compared with these, so an entry containing a capital
// letter would never match.
const std::string INPUT = "input";
const std::string GUI = "gui";
const std::string INTEGER = "%i";
const std::string FLOAT = "%f";
} // namespace Tokens

namespace {

// Used when a %f tag has no argument: for a stored 1.5, {%f:key} shows 1.500000.
constexpr int32_t DEFAULT_PRECISION = 6;
// More digits than a double holds tell nothing, and the stream formats them on the stack:
// "{%f(89098696):key}" in a language pack overflowed it.
constexpr int32_t MAX_PRECISION = 20;

// Keys must be lower case because parse lower-cases the value before the lookup. A name missing
// here still yields a node, bound to NotBound.
const std::unordered_map<std::string, InputAction>& MappedActions() {
  static const std::unordered_map<std::string, InputAction> actions = {
      {"up", InputAction::Up},         {"down", InputAction::Down},         {"left", InputAction::Left},
      {"right", InputAction::Right},   {"jump", InputAction::Jump},         {"block", InputAction::Block},
      {"pause", InputAction::Pause},   {"fight", InputAction::Fight},       {"secondary", InputAction::Secondary},
      {"ternary", InputAction::Ternary}, {"menu", InputAction::Menu},       {"heal", InputAction::Heal},
      {"prev", InputAction::Prev},     {"next", InputAction::Next},         {"movement", InputAction::Movement},
      {"magic", InputAction::Magic},   {"minimap", InputAction::Minimap},
  };
  return actions;
}

// Also looked up in lower case, but through at(), so a name missing here makes parse throw instead
// of falling back.
const std::unordered_map<std::string, GuiAction>& MappedGuiActions() {
  static const std::unordered_map<std::string, GuiAction> actions = {
      {"up", GuiAction::Up},           {"down", GuiAction::Down},           {"left", GuiAction::Left},
      {"right", GuiAction::Right},     {"ok", GuiAction::Ok},               {"cancel", GuiAction::Cancel},
      {"generic_1", GuiAction::Generic1}, {"generic_2", GuiAction::Generic2}, {"l1", GuiAction::L1},
      {"r1", GuiAction::R1},           {"l2", GuiAction::L2},               {"r2", GuiAction::R2},
      {"back", GuiAction::Back},       {"start", GuiAction::Start},         {"generic_3", GuiAction::Generic3},
      {"generic_4", GuiAction::Generic4},
  };
  return actions;
}

// The range from tab to carriage return also covers newline, vertical tab and form feed. Bytes of
// multi-byte UTF-8 characters fall outside both tests, so a character is not split.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Each word with the blanks before and after it is a node of its own ("  one  two\n" is
// "  one  " and "two\n"); blanks are those of the "C" locale.
void AppendWords(TextParser::RootNode& root, const std::string& text) {
  // Every pass consumes at least one character, which ends the loop, and the pieces joined
  // together give back the text. Text of blanks alone becomes one node; empty text adds none.
  size_t position = 0;
  while (position < text.size()) {
    const size_t start = position;
    while (position < text.size() && IsSpace(text[position])) ++position;
    while (position < text.size() && !IsSpace(text[position])) ++position;
    while (position < text.size() && IsSpace(text[position])) ++position;
    root.children.push_back(std::make_unique<TextParser::TextNode>(text.substr(start, position - start)));
  }
}

} // namespace

uint32_t TextParser::RootNode::length() const {
  return std::accumulate(children.begin(), children.end(), 0u,
                         [](uint32_t sum, const std::unique_ptr<Node>& child) { return sum + child->length(); });
}

uint32_t TextParser::TextNode::length() const { return static_cast<uint32_t>(UTF8String::Count(text)); }

std::string TextParser::LiveIntegerNode::value() const {
  if (!profile) return "";
  // The longest result, -2147483648, takes 11 characters and the terminator, so 16 bytes are
  // enough.
  char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int32_t>(profile(key)));
  return text;
}

std::string TextParser::LiveFloatNode::value() const {
  if (!profile) return "";
  std::ostringstream text;
  // Without fixed notation the precision would count significant digits: 12.75 with precision 2
  // would print as 13.
  text.setf(std::ios::fixed, std::ios::floatfield);
  text.precision(std::min(precision, MAX_PRECISION));
  // The narrowing to float shows at higher precisions: 0.1 with 10 digits prints as 0.1000000015.
  text << static_cast<float>(profile(key));
  return text.str();
}

std::unique_ptr<TextParser::RootNode> TextParser::parse(const std::string& text, const ProfileNumbers& profile) const {
  auto root = std::make_unique<RootNode>();
  // The callback refers to the local root and to the caller's profile, so it is only valid during
  // this call. If it throws, the unique_ptr frees the partly built tree.
  LexMarkup(text, [&root, &profile](const MarkupToken& token) {
    if (!token.tag) {
      AppendWords(*root, token.text);
      return;
    }
    const std::string tag = LowerAscii(token.name);
    if (tag == Tokens::INPUT) {
      const auto action = MappedActions().find(LowerAscii(token.value));
      root->children.push_back(
          std::make_unique<InputNode>(action != MappedActions().end() ? action->second : InputAction::NotBound));
    } else if (tag == Tokens::GUI) {
      root->children.push_back(std::make_unique<GuiNode>(MappedGuiActions().at(LowerAscii(token.value))));
    } else if (tag == Tokens::INTEGER) {
      // The key goes in as written, unlike the tag name and the input and gui values, so its case
      // matters to the profile.
      root->children.push_back(std::make_unique<LiveIntegerNode>(token.value, profile));
    } else if (tag == Tokens::FLOAT) {
      // std::stoi stops at the first character that is no digit, so an argument of "2x" counts as
      // 2.
      const int32_t precision = token.argument.empty() ? DEFAULT_PRECISION : std::stoi(token.argument);
      root->children.push_back(std::make_unique<LiveFloatNode>(token.value, precision, profile));
    }
    // An unknown tag has no text and vanishes.
  });
  return root;
}

} // namespace Velkor::IO
