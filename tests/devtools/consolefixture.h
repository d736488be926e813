#pragma once

#include "app/eventaggregator.h"
#include "devtools/console.h"
#include "devtools/consoleplayer.h"
#include "profile/profile.h"
#include "support/tempdir.h"
#include "ui/uifixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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

// A console on a small pack (the fonts and its backdrop), run in the sample content
// folder (its quests, map and rooms), with the save slots in a temporary folder.
class ConsoleTest : public ::testing::Test {
protected:
  ConsoleTest();
  ~ConsoleTest() override;

  // A profile of that slot, written at once, and a player on it handed to the console.
  FakePlayer& play(ProfileNumber::Profile slot = ProfileNumber::One);
  // The lines a sent line adds to the output.
  std::vector<std::string> run(const std::string& line);
  std::string slotBytes(int slot) const;

  TempDir saves;
  ScopedCwd cwd{DUSK_SAMPLE_CONTENT};
  EventAggregator events;
  std::unique_ptr<UiContext> ui;
  std::unique_ptr<Console> console;
  std::unique_ptr<Profile> profile;
  std::unique_ptr<FakePlayer> player;
};

} // namespace Velkor::Tests
