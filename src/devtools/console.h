#pragma once

#include "app/inputtypes.h"

#include <string>

namespace Velkor {

struct GameContext;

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

private:
  GameContext* context_;
  bool opened_ = false;
};

} // namespace Velkor
