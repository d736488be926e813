#pragma once

#include <string>
#include <vector>

namespace Velkor {

class ConsolePlayer;
namespace UI {
class MessagePump;
}

// A console command: found by name, run with the words of a line (its own name first),
// answering with output lines. Bad arguments and a missing player are answers, never
// exceptions.
class Command {
public:
  virtual ~Command() = default;

  virtual std::string help() = 0;
  virtual void setPlayer(ConsolePlayer* player) { player_ = player; }
  virtual void setMessagePump(UI::MessagePump* pump) { pump_ = pump; }
  virtual std::vector<std::string> exec(std::vector<std::string> words) = 0;
  virtual bool visibleInHelpList() const { return true; }

protected:
  ConsolePlayer* player_ = nullptr;
  UI::MessagePump* pump_ = nullptr;
};

inline const std::string PROFILE_NOT_SET = "Profile not set (yet).";

} // namespace Velkor
