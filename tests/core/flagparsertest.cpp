/*
 * Feeds argument lists to ParseInput and checks how it splits them into plain arguments, kept in
 * order, and a map of options, first from vectors of strings and then from the argc and argv form.
 */
#include "core/flagparser.h"

#include <gtest/gtest.h>

using namespace Velkor::CommandLine;

namespace {
using Options = std::unordered_map<std::string, std::string>;
using Args = std::vector<std::string>;

struct Case {
  Args input;
  Args arguments;
  Options options;
};
} // namespace

TEST(CommandLine, ParsesArgumentsAndOptions) {
  // An option given twice keeps its first value, so debug stays and error is dropped. A value ends
  // at a second equals sign: --a=b=c gives b and --a==b gives an empty value. A single dash starts
  // no option.
  const Case cases[] = {
      {{"game"}, {"game"}, {}},
      {{"game", "--log-level=debug", "--log-level=error"}, {"game"}, {{"log-level", "debug"}}},
      {{"game", "--profiler=0", "--sample-time=250"}, {"game"}, {{"profiler", "0"}, {"sample-time", "250"}}},
      {{"game", "--a=b=c"}, {"game"}, {{"a", "b"}}},
      {{"game", "--flag"}, {"game"}, {{"flag", ""}}},
      {{"game", "--flag="}, {"game"}, {{"flag", ""}}},
      {{"game", "--"}, {"game"}, {{"", ""}}},
      {{"game", "-x", "room.level"}, {"game", "-x", "room.level"}, {}},
      {{"game", "x", "", "-"}, {"game", "x", "", "-"}, {}},
      {{"game", "--a==b"}, {"game"}, {{"a", ""}}},
  };
  for (const auto& c : cases) {
    const ParsedInput parsed = ParseInput(c.input);
    EXPECT_EQ(parsed.arguments, c.arguments) << c.input.back();
    EXPECT_EQ(parsed.options, c.options) << c.input.back();
  }
}

TEST(CommandLine, ArgcArgvFormKeepsProgramName) {
  char prog[] = "duskspire", opt[] = "--log-size=10", level[] = "demo/room.level";
  char* argv[] = {prog, opt, level};
  const ParsedInput parsed = ParseInput(3, argv);
  EXPECT_EQ(parsed.arguments, (Args{"duskspire", "demo/room.level"}));
  EXPECT_EQ(parsed.options.at("log-size"), "10");
}
