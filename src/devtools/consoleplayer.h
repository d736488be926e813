#pragma once

#include "core/vec.h"
#include "gameplay/player/player.h"

#include <memory>
#include <string>

namespace Velkor {

class ItemOwner;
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

// The game's player seen by the console.
class PlayerLink : public ConsolePlayer {
public:
  explicit PlayerLink(Player* player) : player_(player) {}

  Profile* getProfile() const override { return player_->getProfile(); }
  HudInfo getHudInfo() override { return player_->getHudInfo(); }
  void heal(int hitPoints) override { player_->heal(hitPoints); }
  void tryKill(bool ignoreGodMode) override { player_->tryKill(ignoreGodMode); }
  PlayerStats stats() const override { return player_->stats(); }
  Vector2 position() const override { return player_->position(); }
  std::string currentlyIn() const override { return player_->currentlyIn(); }
  void debug_setLevelInfoOverlay(bool on) override { player_->debug_setLevelInfoOverlay(on); }
  void debug_setGodMode(bool on) override { player_->debug_setGodMode(on); }
  void debug_toggleFreeMode() override { player_->debug_toggleFreeMode(); }
  ItemOwner* itemOwner() override { return player_; }
  Player* player() const override { return player_; }

private:
  Player* player_;
};

} // namespace Velkor
