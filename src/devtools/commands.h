#pragma once

#include "devtools/command.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Velkor {

class Console;
struct GameContext;

using CommandMap = std::map<std::string, std::unique_ptr<Command>>;

// What the console's commands share: the services, the console itself (for commands
// that run further lines), its command map and its output lines.
struct ConsoleServices {
  GameContext* context;
  Console* console;
  const CommandMap* commands;
  std::deque<std::string>* output;
};

// The console's commands, made in the order of the table and entered under their names.
void RegisterCommands(ConsoleServices services, CommandMap& commands);

// The number rules of command arguments, shared by every command.
namespace Args {
// Leading white space and a sign, then decimal digits up to the first other byte; at
// least one digit, and the value fits an int.
std::optional<int> Integer(const std::string& word);
// An integer that is not negative: amounts of gold.
std::optional<int> Amount(const std::string& word);
// Leading white space, a sign, decimal or exponent notation up to the first byte that
// does not fit; within the float range.
std::optional<float> Decimal(const std::string& word);
// The game's time scale: a finite decimal from 0 to the fast-forward factor 8.
std::optional<float> TimeScale(const std::string& word);
} // namespace Args

} // namespace Velkor

namespace Velkor {
// Story checkpoints and "reset" rewrite the running profile, while a load restarts the
// game on save slot 1: on any other slot they would wipe that player's save. The answer
// line for a game on another slot, or nothing for slot 1.
std::optional<std::string> RefuseOtherSlots(ConsolePlayer* player);
} // namespace Velkor
