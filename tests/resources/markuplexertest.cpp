// The markup lexer against the pattern it stands for, run by the standard library's regular
// expressions: the same tags and plain runs, in the same order, on many random texts.
#include "resources/markuplexer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace Velkor {
namespace {

using IO::MarkupToken;

std::string Describe(const MarkupToken& token) {
  return token.tag ? "tag[" + token.name + "|" + token.argument + "|" + token.value + "]" : "text[" + token.text + "]";
}

std::vector<std::string> Lexed(const std::string& text) {
  std::vector<std::string> tokens;
  IO::LexMarkup(text, [&tokens](const MarkupToken& token) { tokens.push_back(Describe(token)); });
  return tokens;
}

std::vector<std::string> ByPattern(const std::string& text) {
  static const std::regex pattern(R"(\{(%?\w+)(?:\((\w*)\))?\s*\:\s*([\w\-]+)\}|([^\{]+))", std::regex::icase);
  std::vector<std::string> tokens;
  for (std::sregex_iterator match(text.begin(), text.end(), pattern), end; match != end; ++match) {
    MarkupToken token;
    token.tag = (*match)[1].matched;
    token.name = (*match)[1].str();
    token.argument = (*match)[2].str();
    token.value = (*match)[3].str();
    token.text = (*match)[4].str();
    tokens.push_back(Describe(token));
  }
  return tokens;
}

TEST(MarkupLexer, SplitsTagsAndPlainRuns) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"", {}},
      {"Press {input: jump} to jump", {"text[Press ]", "tag[input||jump]", "text[ to jump]"}},
      {"{%f(2):rate}{%i :gold}", {"tag[%f|2|rate]", "tag[%i||gold]"}},
      {"a {b} c {d:} e {:f} {g(h:i} {j:k-l}", {"text[a ]", "text[b} c ]", "text[d:} e ]", "text[:f} ]",
                                               "text[g(h:i} ]", "tag[j||k-l]"}},
      {"{{gui:ok}}", {"tag[gui||ok]", "text[}]"}},
      {"\xC3\xA9{\xC3\xA9:x}", {"text[\xC3\xA9]", "text[\xC3\xA9:x}]"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Lexed(c.first), c.second) << c.first;
}

TEST(MarkupLexer, AgreesWithThePatternOnRandomTexts) {
  // Single characters and pieces of tags, so that whole tags come up often.
  const std::string alphabet[] = {"{", "{", "}", "(", ")", "%", ":", "-", " ", "\t", "\n", "a", "Z", "_", "7",
                                  "\xC3\xA9", "{%i", "{%f", "{gui", "(12)", "()", " : ", ":", "ab", "-c}", "x}", "ok}"};
  std::mt19937 random(20261217);
  std::uniform_int_distribution<size_t> pick(0, std::size(alphabet) - 1);
  std::uniform_int_distribution<int> length(0, 24);
  int withTags = 0;
  for (int i = 0; i < 100000; ++i) {
    std::string text;
    for (int n = length(random); n > 0; --n) text += alphabet[pick(random)];
    const std::vector<std::string> expected = ByPattern(text);
    ASSERT_EQ(Lexed(text), expected) << text;
    withTags += std::any_of(expected.begin(), expected.end(), [](const std::string& t) { return t.rfind("tag[", 0) == 0; });
  }
  // The texts must hold tags often enough to try them.
  EXPECT_GT(withTags, 2000);
}

} // namespace
} // namespace Velkor
