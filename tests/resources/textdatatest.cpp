/*
 * Pins down how text data is split, upper-cased, lowered and read from CSV, mostly through tables
 * of input and expected result. Units and Rows turn a UTF8String and a CSVParser into plain
 * vectors, so a whole result compares in one step. The last test joins two sides: what
 * Content::CsvField writes is fed to the parser and must come back unchanged.
 */
#include "resources/capitalization.h"
#include "resources/csvparser.h"
#include "resources/utf8string.h"
#include "content/langwriter.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace Velkor;

namespace {
std::vector<uint32_t> Units(const UTF8String& s) {
  std::vector<uint32_t> units;
  for (uint32_t unit : s) units.push_back(unit);
  return units;
}
} // namespace

TEST(UTF8String, SplitsIntoPackedUnits) {
  // A unit packs the raw UTF-8 bytes, first byte highest, and not the code point: ä is C3 A4 and
  // gives 0xC3A4, not 0xE4. The lead byte alone sets how many bytes are taken, so 0xFF takes four
  // and the three missing ones read as zero.
  const struct {
    std::string text;
    std::vector<uint32_t> units;
  } cases[] = {
      {"", {}},
      {"A", {0x41}},
      {"h\xC3\xA4st", {0x68, 0xC3A4, 0x73, 0x74}},
      {"\xE2\x80\x93", {0xE28093}},
      {"\xF0\x9F\x98\x80!", {0xF09F9880, 0x21}},
      {"\x80x", {0x80, 0x78}},          // a stray continuation byte stands alone
      {"\xC3" "A", {0xC341}},           // continuation bytes are not checked
      {"a\xE2\x80", {0x61, 0xE28000}},  // cut short: missing bytes read as zero
      {"\xFF", {0xFF000000}},
  };
  for (const auto& c : cases) {
    const UTF8String s(c.text);
    EXPECT_EQ(Units(s), c.units) << c.text;
    EXPECT_EQ(s.codepoints(), c.units.size());
    EXPECT_EQ(UTF8String::Count(c.text), c.units.size()) << c.text;
  }
  EXPECT_EQ(UTF8String("h\xC3\xA4st")[1], 0xC3A4u);
  EXPECT_EQ(UTF8String("ab"), UTF8String(std::vector<uint32_t>{0x61, 0x62}));
  EXPECT_NE(UTF8String("ab"), UTF8String("a"));
}

TEST(UTF8String, UppercaseUsesTheCapsTable) {
  // Adding or removing a table entry means changing this count too.
  EXPECT_EQ(Caps.size(), 63u);
  const struct {
    std::string text;
    std::string upper;
  } cases[] = {
      {"h\xC3\xA4st", "H\xC3\x84ST"},
      {"\xC3\xA5\xC3\xA9\xC3\xB6", "\xC3\x85\xC3\x89\xC3\x96"},
      {"a-1, b!", "A-1, B!"},
      {"\xC3\xBC", "\xC3\xBC"},                 // ü has no entry
      {"\xD0\xB4\xD0\xB0", "\xD0\xB4\xD0\xB0"}, // nor has Cyrillic
      {"Already", "ALREADY"},
  };
  for (const auto& c : cases) EXPECT_EQ(UTF8String(c.text).uppercase(), UTF8String(c.upper)) << c.text;
}

TEST(LowerAscii, LowersOnlyAsciiLetters) {
  // The two bytes of Ä must pass through untouched, since only A to Z are lowered.
  EXPECT_EQ(LowerAscii("Sony PS4 \xC3\x84-Z_1"), "sony ps4 \xC3\x84-z_1");
}

namespace {
std::vector<std::vector<std::string>> Rows(const std::string& text) {
  std::istringstream in(text);
  const CSVParser parser(in);
  std::vector<std::vector<std::string>> rows;
  for (size_t i = 0; i < parser.size(); ++i) rows.push_back(parser[static_cast<int>(i)]);
  return rows;
}
} // namespace

TEST(CSVParser, QuotingCases) {
  using R = std::vector<std::vector<std::string>>;
  // A final newline adds no row, but a blank line between rows gives a row with one empty field.
  // Backslashes are not paired: in the last case the first one stays and the second joins the n to
  // form a line break.
  const struct {
    const char* text;
    R rows;
  } cases[] = {
      {"", {}},
      {"greeting,Hello", {{"greeting", "Hello"}}},
      {"greeting,Hello\n", {{"greeting", "Hello"}}},
      {"q,\"Yes, no\"", {{"q", "Yes, no"}}},
      {"a,b,c", {{"a", "b", "c"}}},
      {"a\n\nb", {{"a"}, {""}, {"b"}}},
      {"a,", {{"a", ""}}},
      {"\"a\",", {{"a", ""}}},
      {"\"a\"b,c", {{"a", "b", "c"}}},
      {"k,\"say \\\"hi\\\", ok\"", {{"k", "say \"hi\", ok"}}},
      {"k,two\\nlines", {{"k", "two\nlines"}}},
      {"k,\\\"quoted\\\"", {{"k", "\"quoted\""}}},
      {"k,ab\"cd\"", {{"k", "cd"}}}, // a bare quote opens a field; text before it is dropped
      {"k,a\\tb\\\\", {{"k", "a\\tb\\\\"}}}, // other backslashes stay
      {"k,v\r", {{"k", "v\r"}}},
      {"k,\"unclosed, rest", {{"k", "unclosed, rest"}}},
      {"k,\\\\n", {{"k", "\\\n"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(Rows(c.text), c.rows) << c.text;

  std::istringstream in("a,b");
  const CSVParser parser(in);
  EXPECT_THROW(parser[1], std::out_of_range);
  EXPECT_EQ(CSVParser::findFirstQuote("\"x", 0), 0u);
  // The quote at index 1 follows a backslash and is skipped, so the one at index 3 is found.
  EXPECT_EQ(CSVParser::findFirstQuote("\\\"x\"", 0), 3u);
}

// What the content writer stores reads back as it was written.
TEST(CSVParser, ReadsWhatTheLanguageWriterWrites) {
  const std::vector<std::string> texts = {"plain", "a, b", "say \"hi\"", "line\nbreak, too", "back\\slash",
                                          "back\\\"quote", "", "ends with\\", "100%, %gold%"};
  for (const std::string& text : texts) {
    EXPECT_EQ(Rows("key," + Content::CsvField(text)), (std::vector<std::vector<std::string>>{{"key", text}})) << text;
  }
  // A backslash followed by n would read back as a line break, so the writer refuses it.
  EXPECT_THROW(Content::CsvField("a\\nb"), std::invalid_argument);
  // The comma calls for quotes, and the final backslash would then escape the closing one. Without
  // a comma the same ending is accepted, as in the list above.
  EXPECT_THROW(Content::CsvField("a,b\\"), std::invalid_argument);
}
