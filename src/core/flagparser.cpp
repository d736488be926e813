/*
 * Sorts command-line arguments into named options and plain arguments, the latter in their given
 * order. The argc/argv form only builds a vector for the other.
 */
#include "core/flagparser.h"

namespace Velkor::CommandLine {

std::vector<std::string> GetArgs(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

ParsedInput ParseInput(int argc, char** argv) { return ParseInput(GetArgs(argc, argv)); }

ParsedInput ParseInput(const std::vector<std::string>& arguments) {
  ParsedInput parsed;
  for (const auto& argument : arguments) {
    if (argument.compare(0, 2, "--") != 0) {
      parsed.arguments.push_back(argument);
      continue;
    }
    const std::string body = argument.substr(2);
    const auto eq = body.find('=');
    // Without '=' eq is npos, so the name is the whole body and the value stays empty, just as for
    // "--name=".
    const std::string name = body.substr(0, eq);
    std::string value;
    if (eq != std::string::npos) {
      const auto next = body.find('=', eq + 1);
      value = body.substr(eq + 1, next == std::string::npos ? std::string::npos : next - eq - 1);
    }
    parsed.options.emplace(name, value);
  }
  return parsed;
}

} // namespace Velkor::CommandLine
