#pragma once

#include "ui/dialogue/tradingplayer.h"
#include "ui/hud/charmplayer.h"
#include "ui/hud/hudplayer.h"
#include "ui/hud/inventoryplayer.h"
#include "ui/map/mapplayer.h"

#include <memory>
#include <string>
#include <vector>

namespace Velkor {

class Player;
class ScriptedPlayer;

namespace UI {

// The game's player as the screens see it; the one place in the UI that knows Player.
class PlayerAdapter : public MapPlayer,
                      public InventoryPlayer,
                      public CharmPlayer,
                      public HudPlayer,
                      public TradingPlayer {
public:
  explicit PlayerAdapter(Player* player) : player_(player) {}

  // An adapter over the player a script runs with when that is the game's Player, else null.
  static std::unique_ptr<PlayerAdapter> Of(ScriptedPlayer* player);

  Profile* getProfile() const override;
  ItemOwner* itemOwner() override;

  std::string currentlyIn() const override;
  float levelTraversalInX() const override;
  float levelTraversalInY() const override;
  Point screenCoords() const override;

  bool hasCompass() const override;
  bool canWarp() const override;
  void toggleCycle(int slot) override;
  bool isAddedToCycle(int slot) const override;
  std::string iconTrackFor(int slot) const override;
  std::vector<std::string> cycleTracks() const override;

  CharmTexts charmMeta(CharmType type, int index) const override;

  HudStatus hudStatus() override;
  std::string currentHudItemTrack() const override;
  std::string specialHudItemTrack() const override;

  PlayerStats stats() const override;
  void fsmInput(const std::string& name) override;

private:
  Player* player_;
};

} // namespace UI
} // namespace Velkor
