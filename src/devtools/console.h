#pragma once

#include "app/inputtypes.h"

#include <string>

namespace Velkor {

class Player;
struct GameContext;
namespace UI {
class MessagePump;
}

// The developer console. It opens only in development builds, and this build is not
// one, so for now it never opens and runs no commands.
class Console {
public:
  explicit Console(GameContext* context) : context_(context) {}

  bool opened() const { return opened_; }
  void toggle() { opened_ = !opened_; }
  void press(KeyInput) {}
  void release(KeyInput) {}
  void render() {}
  void send(const std::string&) {}

  // The running game's player and UI hub for the commands; the stage hands null
  // before it destroys them.
  void setPlayer(Player* player) { player_ = player; }
  void setMessagePump(UI::MessagePump* pump) { pump_ = pump; }
  Player* player() const { return player_; }
  UI::MessagePump* messagePump() const { return pump_; }

private:
  GameContext* context_;
  bool opened_ = false;
  Player* player_ = nullptr;
  UI::MessagePump* pump_ = nullptr;
};

} // namespace Velkor
