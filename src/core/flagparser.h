#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace Velkor::CommandLine {

struct ParsedInput {
  // Every argument that does not start with "--", argument 0 (the program) included.
  std::vector<std::string> arguments;
  std::unordered_map<std::string, std::string> options;
};

std::vector<std::string> GetArgs(int argc, char** argv);
ParsedInput ParseInput(int argc, char** argv);
// "--name=value" or "--name"; the first occurrence of an option wins.
ParsedInput ParseInput(const std::vector<std::string>& arguments);

} // namespace Velkor::CommandLine
