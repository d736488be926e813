/*
 * Checks the markup parser by the tree it builds, the exceptions it throws and the values its live
 * nodes show. Parse flattens the root's children into strings through Describe, so a table row can
 * state a whole tree. Structure is tested without a profile; the last test passes one, because
 * live nodes take their values from it when asked and not while parsing.
 */
#include "resources/textparser.h"

#include <gtest/gtest.h>
#include <map>

using namespace Velkor;
using IO::TextParser;

namespace {

// A node as "kind:detail", so a whole tree compares as one list.
std::string Describe(const TextParser::Node& node) {
  switch (node.type) {
  case TextParser::Node::TEXT_NODE:
    return "text:" + static_cast<const TextParser::TextNode&>(node).text;
  case TextParser::Node::INPUT_NODE:
    // Actions print as their enum numbers, so renumbering the enum changes the expected strings,
    // such as input:16 for jump.
    return "input:" + std::to_string(static_cast<int>(static_cast<const TextParser::InputNode&>(node).action));
  case TextParser::Node::GUI_NODE:
    return "gui:" + std::to_string(static_cast<unsigned>(static_cast<const TextParser::GuiNode&>(node).action));
  case TextParser::Node::LIVE_NODE:
    // Both live kinds share LIVE_NODE, and only the dynamic type tells them apart. What is not a
    // float node is cast to an integer node unchecked, so a third kind would need its own branch
    // here.
    if (const auto* f = dynamic_cast<const TextParser::LiveFloatNode*>(&node))
      return "float:" + f->key + "/" + std::to_string(f->precision);
    return "int:" + static_cast<const TextParser::LiveIntegerNode&>(node).key;
  default:
    return "root";
  }
}

std::vector<std::string> Parse(const std::string& text) {
  std::vector<std::string> nodes;
  const auto root = TextParser().parse(text, nullptr);
  for (const auto& child : root->children) nodes.push_back(Describe(*child));
  return nodes;
}

} // namespace

TEST(TextParser, NodeTrees) {
  using V = std::vector<std::string>;
  // Text breaks after a run of spaces or a newline, and leading spaces stay with the word that
  // follows. A malformed tag turns into text without its opening brace, while a well-formed tag of
  // unknown name leaves no node at all.
  const struct {
    const char* text;
    V nodes;
  } cases[] = {
      {"", {}},
      {"Press {input:jump} to jump", {"text:Press ", "input:16", "text: to ", "text:jump"}},
      {"{input:fly}", {"input:1048576"}},
      {"{INPUT:Jump}", {"input:16"}},
      {"{gui : ok}", {"gui:16"}},
      {"{ gui:ok}", {"text: gui:ok}"}}, // the brace is lost
      {"{gui:generic_3}", {"gui:16384"}},
      {"{%f(2):gold}", {"float:gold/2"}},
      {"{%f:gold}", {"float:gold/6"}},
      {"{%f():gold}", {"float:gold/6"}},
      {"{%F(3):Gold}", {"float:Gold/3"}}, // tag names in any case, keys as written
      {"{%i:bottle-count-max}", {"int:bottle-count-max"}},
      {"{%i:a.b}", {"text:%i:a.b}"}},
      {"{input jump}", {"text:input ", "text:jump}"}},
      {"a{unknown:x}b", {"text:a", "text:b"}},
      {"   ", {"text:   "}},
      {"  one  two\nthree", {"text:  one  ", "text:two\n", "text:three"}},
      {"You have {%i:gold} gold", {"text:You ", "text:have ", "int:gold", "text: gold"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Parse(c.text), c.nodes) << c.text;
}

TEST(TextParser, Errors) {
  const TextParser parser;
  // An unknown action throws, unlike an unknown tag name, which is dropped.
  EXPECT_THROW(parser.parse("a {gui:fly} b", nullptr), std::out_of_range);
  EXPECT_THROW(parser.parse("{%f(x):gold}", nullptr), std::invalid_argument);
  EXPECT_THROW(parser.parse("{%f(99999999999):gold}", nullptr), std::out_of_range);
}

TEST(TextParser, LengthsAndLiveValues) {
  std::map<std::string, double> numbers = {{"gold", 9.0}, {"rate", 2.5}, {"debt", -3.7}};
  // The map is captured by reference, so the later change to gold reaches nodes already parsed.
  const IO::ProfileNumbers profile = [&numbers](const std::string& key) {
    const auto it = numbers.find(key);
    return it != numbers.end() ? it->second : 0.0;
  };
  const TextParser parser;
  // Three characters and one input node make 4; é counts once although it takes two bytes.
  EXPECT_EQ(parser.parse("H\xC3\xA9 {input:jump}", nullptr)->length(), 4u);

  // With no text between the tags, child i is tag i, which the unchecked cast in value relies on.
  const auto root = parser.parse("{%i:gold}{%f(2):rate}{%i:debt}{%f:missing}{%f(89098696):rate}", profile);
  const auto value = [&root](size_t i) { return static_cast<const TextParser::LiveTextNode&>(*root->children[i]).value(); };
  EXPECT_EQ(value(0), "9");
  EXPECT_EQ(value(1), "2.50");
  EXPECT_EQ(value(2), "-3"); // truncated toward zero
  EXPECT_EQ(value(3), "0.000000");
  // A precision beyond what a number holds is cut to 20 digits (it overflowed the stack).
  EXPECT_EQ(value(4), "2." + std::string(20, '0').replace(0, 1, "5"));
  const uint32_t before = root->length();
  numbers["gold"] = 10.0;
  // Gold goes from 9 to 10 and gains a digit, so the length has to be worked out anew on each
  // call.
  EXPECT_EQ(root->length(), before + 1);

  const auto noProfile = parser.parse("{%i:gold}", nullptr);
  EXPECT_EQ(static_cast<const TextParser::LiveTextNode&>(*noProfile->children[0]).value(), "");
  EXPECT_EQ(noProfile->length(), 0u);
}
