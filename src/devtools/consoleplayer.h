#pragma once

#include "core/vec.h"
#include "gameplay/player/playerinfo.h"
#include "scripting/scriptedplayer.h"

#include <memory>
#include <string>

namespace Velkor {

class ItemOwner;
class Player;
class Profile;

// What console commands use of the running player. The game hands its Player through
// PlayerLink; tests hand a stand-in of their own.
class ConsolePlayer {
public:
  virtual ~ConsolePlayer() = default;

  virtual Profile* getProfile() const = 0;
  virtual HudInfo getHudInfo() = 0;
  virtual void heal(int hitPoints) = 0;
  virtual void tryKill(bool ignoreGodMode) = 0;
  virtual PlayerStats stats() const = 0;
  virtual Vector2 position() const = 0;
  virtual std::string currentlyIn() const = 0;
  virtual void debug_setLevelInfoOverlay(bool on) = 0;
  virtual void debug_setGodMode(bool on) = 0;
  virtual void debug_toggleFreeMode() = 0;
  // The carrier a healing bottle is made for.
  virtual ItemOwner* itemOwner() = 0;
  // The real player, for the windows that need one; null for a stand-in.
  virtual Player* player() const { return nullptr; }
};

} // namespace Velkor
