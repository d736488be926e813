/*
 * Checks the text block the debug writer keeps: which lines survive, how they are numbered and
 * when the block is emptied. The tests go through static calls and read the result with toString.
 * Initialize comes first in each test and the fixture releases the writer afterwards, but the line
 * counter runs on between tests, so expected numbers are worked out from a probe line.
 */
#include "render/debugwriter.h"
#include "render/text.h"
#include "support/textfixture.h"

#include <gtest/gtest.h>

#include <string>

namespace Velkor {
namespace {

// The writer is process-wide; it must not outlive the fixture's fonts and context.
class DebugText : public Tests::HeadlessText {
protected:
  void TearDown() override {
    DebugWriter::Release();
    HeadlessText::TearDown();
  }
};

// The number the next numbered line gets; the counter lives for the whole process.
int NextNumber() {
  // Leaves numbering switched on and uses up one number itself. The search runs from the end
  // because older probes may still be in the block; the three digits and a space sit just before
  // the word.
  DebugWriter::ShowLineNumbers(true);
  DebugWriter::AppendDebugLine("probe");
  const std::string content = DebugWriter::GetDebugWriter()->toString();
  const size_t start = content.rfind("probe") - 4;
  return (std::stoi(content.substr(start, 3)) + 1) % 1000;
}

TEST_F(DebugText, KeepsTheLastTenLines) {
  DebugWriter::Initialize(&context);
  DebugWriter::WriteDebugText("a");
  DebugWriter::AppendDebugText("b");
  EXPECT_EQ(DebugWriter::GetDebugWriter()->toString(), "a\nb\n");

  // Empty lines are kept and count towards the ten.
  DebugWriter::AppendDebugText("c\n\n\nd");
  EXPECT_EQ(DebugWriter::GetDebugWriter()->toString(), "a\nb\nc\n\n\nd\n");

  DebugWriter::ShowLineNumbers(false);
  for (int i = 0; i < 12; ++i) DebugWriter::AppendDebugLine("line" + std::to_string(i));
  std::string expected;
  for (int i = 2; i < 12; ++i) expected += "line" + std::to_string(i) + "\n";
  EXPECT_EQ(DebugWriter::GetDebugWriter()->toString(), expected);
  EXPECT_EQ(DebugWriter::GetDebugWriter()->position(), std::make_pair(-11.0f, 6.0f));
}

TEST_F(DebugText, NumbersLinesWithThreeDigitsAndWrapsAfter999) {
  DebugWriter::Initialize(&context);
  int next = NextNumber();
  DebugWriter::ShowLineNumbers(false);
  DebugWriter::AppendDebugLine("plain");  // counted although not numbered
  DebugWriter::ShowLineNumbers(true);
  char expected[16];
  std::snprintf(expected, sizeof(expected), "%03d x\n", (next + 1) % 1000);
  DebugWriter::AppendDebugLine("x");
  const std::string content = DebugWriter::GetDebugWriter()->toString();
  // Three digits, a space, the x and the newline make six characters.
  EXPECT_EQ(content.substr(content.size() - 6), expected);

  // Each call adds a probe and moves the counter on by one, so the loop stops once the next line
  // will be 999, after at most a thousand calls.
  for (next = NextNumber(); next != 999; next = NextNumber()) {
  }
  DebugWriter::AppendDebugLine("last");
  DebugWriter::AppendDebugLine("first");
  const std::string wrapped = DebugWriter::GetDebugWriter()->toString();
  EXPECT_NE(wrapped.find("999 last\n000 first\n"), std::string::npos);
}

TEST_F(DebugText, InitializeStartsAnEmptyBlock) {
  DebugWriter::Initialize(&context);
  DebugWriter::WriteDebugLine("x");
  DebugWriter::Initialize(&context);
  EXPECT_EQ(DebugWriter::GetDebugWriter()->toString(), "");
}

} // namespace
} // namespace Velkor
