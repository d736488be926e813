#pragma once

#include "core/inputtypes.h"

#include <deque>
#include <memory>
#include <string>

namespace Velkor {

class ConsolePlayer;
class ConsoleImpl;
class Player;
struct GameContext;
namespace UI {
class MessagePump;
}

// The developer console: a one-line prompt over the game that runs the commands of
// its table and shows their answers. Built in every edition; only a development build
// opens it and hands it keys. Construction needs "RESOURCES\BG\BG-BLACK" in the pack and
// reads "quests.json" and "data/map.json" of the working folder.
class Console {
public:
  explicit Console(GameContext* context);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  void toggle();
  bool opened() const;
  // A closed console draws nothing.
  void render();
  void press(KeyInput key);
  void release(KeyInput key);
  // Runs a line as if typed, without entering the history or touching the input line.
  // Commands may send lines while they run.
  void send(const std::string& line);

  // The running game's player and UI hub; the stage hands null before it destroys them.
  void setPlayer(Player* player);
  void setMessagePump(UI::MessagePump* pump);
  // The player as the commands see it (tests hand a stand-in here).
  void setPlayerLink(ConsolePlayer* player);
  Player* player() const;
  UI::MessagePump* messagePump() const;

  // What the editor and the output hold, for the frame's tests and tools.
  std::string inputLine() const;
  int cursor() const;
  int historyIndex() const;
  const std::deque<std::string>& history() const;
  const std::deque<std::string>& output() const;

private:
  std::unique_ptr<ConsoleImpl> impl_;
};

} // namespace Velkor
