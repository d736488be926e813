#pragma once

#include "ui/hud/infopane.h"
#include "ui/hud/statequipment.h"

#include <string>
#include <vector>

namespace Velkor {

class Profile;

namespace UI {

// What a jewel's cell shows by level: the jewel's name and lore, the icon track
// "<track>_<level>", and the stat line with a bonus of the level plus one.
struct JewelTable {
  std::vector<std::string> names;
  std::vector<std::string> lore;
  std::string track;
  std::string stat;
  // How a warning about a level outside the table names it.
  std::string what;
  int (*level)(const Profile& profile);
};

extern const JewelTable SwordJewels;
extern const JewelTable ArmorJewels;

// The items page's cell of the sword or the armour: its jewel's name and lore by level, its
// icon and its bonus.
class JewelEquipment : public PaneEquipment<InfoPane> {
public:
  JewelEquipment(const JewelTable& table, InventoryPlayer* player, GameContext* context, float cellX, float cellY,
                 float paneX, float paneY, float paneWidth, float depth);

  void update(double dt) override;

private:
  const JewelTable& table_;
  bool warned_ = false;
};

} // namespace UI
} // namespace Velkor
