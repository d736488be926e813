#pragma once

#include "devtools/command.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Velkor {

class Console;

namespace Progress {

// One story checkpoint. It first runs the checkpoint before it through the console (so
// every checkpoint rebuilds its state from the cleared profile of the first), then its
// own steps on the player's profile. Answers nothing.
class BaseCommand : public Command {
public:
  BaseCommand(Console* console, std::size_t index);

  std::string help() override;
  std::vector<std::string> exec(std::vector<std::string> words) override;

private:
  Console* console_;
  std::size_t index_;
};

// The checkpoints' names in story order.
std::vector<std::string> Names();

} // namespace Progress

// "progress": lists the checkpoints, or puts the save at one and restarts the game in
// its room.
class ProgressCommand : public Command {
public:
  explicit ProgressCommand(Console* console);

  std::string help() override;
  void setPlayer(ConsolePlayer* player) override;
  std::vector<std::string> exec(std::vector<std::string> words) override;
  // A name already entered keeps its first place.
  void insertCommand(const std::string& name, std::unique_ptr<Progress::BaseCommand> checkpoint);

private:
  Console* console_;
  std::vector<std::pair<std::string, std::unique_ptr<Progress::BaseCommand>>> checkpoints_;
  std::map<std::string, std::size_t> byName_;
};

} // namespace Velkor
