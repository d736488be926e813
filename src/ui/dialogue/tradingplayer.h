#pragma once

#include "scripting/scriptedplayer.h"

#include <string>

namespace Velkor {

class ItemOwner;
class Profile;

namespace UI {

// What the healer, the vendor with its bank and the portal picker read of the player, and
// the one thing they tell it.
class TradingPlayer {
public:
  virtual ~TradingPlayer() = default;
  virtual Profile* getProfile() const = 0;
  virtual PlayerStats stats() const = 0;
  // The carrier of the healing bottles.
  virtual ItemOwner* itemOwner() = 0;
  // An input to the player script's state machine, with no arguments.
  virtual void fsmInput(const std::string& name) = 0;
};

} // namespace UI
} // namespace Velkor
