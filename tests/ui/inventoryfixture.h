#pragma once

#include "profile/profile.h"
#include "ui/playeradapter.h"
#include "ui/screenfixture.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Velkor::Tests {

// The profile flag that marks the compass as found.
inline const std::string COMPASS_FLAG = "e982c10d-745c-40f6-8941-03dad6afc009";
inline const std::string GRAVEYARD_KEY = "RESOURCES\\GRAVEYARD\\GRAVEYARD-KEY-16X16";
inline const std::string BONE_KEY = "RESOURCES\\BONE-CHURCH\\BONE-KEY-16X16";

// The real player as the items page sees it, with secondary items in the slots the test
// gives (icon track "item_<slot>"), kept in the cycle as the equip cycle keeps them: in
// the profile, only for an unlocked slot that holds an item.
class CarriedItems : public UI::PlayerAdapter {
public:
  explicit CarriedItems(Player* player) : PlayerAdapter(player) {}

  void toggleCycle(int slot) override;
  std::string iconTrackFor(int slot) const override;
  std::vector<std::string> cycleTracks() const override;

  std::array<bool, 8> held{true, true, true, true, true, true, true, true};
};

// The screens' harness with the real player and what the items page needs besides: every
// icon track of the HUD sheet it names, two key icons, the pause menu's pictures and
// English texts of its keys.
class InventoryTest : public ::testing::Test {
protected:
  InventoryTest();

  // The HUD icons of that track drawn since the last clear.
  std::vector<Draw> icons(const std::string& track) const;
  // The glyph draws at that grid row.
  std::vector<Draw> glyphsAt(float y) const;
  // Button glyphs (the overlay sheet) drawn since the last clear.
  std::vector<Draw> buttonGlyphs() const;

  ScreenHarness harness;
  RecordingTarget& screen = harness.screen;
  Profile* profile = harness.profile.get();
  Player* player = nullptr;
  std::unique_ptr<CarriedItems> items;
};

} // namespace Velkor::Tests
