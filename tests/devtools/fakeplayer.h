/*
 * Stands in for the game's player when the console is tested: commands change plain public fields,
 * which a test reads back or sets by hand. The profile is borrowed, so whoever creates the player
 * must keep the profile alive for as long as it is used.
 */
#pragma once

#include "devtools/consoleplayer.h"

#include <algorithm>
#include <string>

namespace Velkor::Tests {

// A player the console can command: its save slot, hit points and debug switches.
class FakePlayer : public ConsolePlayer {
public:
  explicit FakePlayer(Profile* profile) : profile_(profile) {}

  Profile* getProfile() const override { return profile_; }
  HudInfo getHudInfo() override {
    HudInfo info;
    info.maxHitPoints = maxHitPoints;
    info.hitPoints = hitPoints;
    return info;
  }
  // Capped at the top but not at the bottom: 4 + 10 gives 10, while a negative amount may go below
  // 0.
  void heal(int amount) override { hitPoints = std::min(hitPoints + amount, maxHitPoints); }
  void tryKill(bool) override {
    if (hitPoints > 0) hitPoints = 0;
  }
  PlayerStats stats() const override { return PlayerStats{hitPoints, maxHitPoints, 0}; }
  Vector2 position() const override { return Vector2(0.25f, -0.5f); }
  std::string currentlyIn() const override { return level; }
  void debug_setLevelInfoOverlay(bool on) override { levelInfo = on; }
  void debug_setGodMode(bool on) override { godMode = on; }
  void debug_toggleFreeMode() override { ++freeModeToggles; }
  ItemOwner* itemOwner() override { return nullptr; }

  int hitPoints = 4;
  int maxHitPoints = 10;
  std::string level = "duskspire/c01.level";
  bool levelInfo = false;
  bool godMode = false;
  int freeModeToggles = 0;

private:
  Profile* profile_;
};

} // namespace Velkor::Tests
