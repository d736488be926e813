#pragma once

#include "gameplay/player/playerinfo.h"
#include "profile/profiledata.h"
#include "resources/charmkeys.h"

#include <string>

namespace Velkor {

class Profile;

namespace UI {

// A charm's texts as the player script describes it.
using CharmTexts = Charm;

// What the charm screens read of the player: the profile that holds the charms and the
// texts the player script gives each charm.
class CharmPlayer {
public:
  virtual ~CharmPlayer() = default;
  virtual Profile* getProfile() const = 0;
  // std::out_of_range when the player script describes no such charm.
  virtual CharmTexts charmMeta(CharmType type, int index) const = 0;
};

namespace Charms {
// The kind's icon (the pictures are named in resources/charmkeys.h).
const std::string& IconOf(CharmType type);
// An equipped charm's texts, or empty ones when the player script does not describe it (a
// save may equip a charm the script has no texts for). The failure logs an error naming
// kind and index unless *reported already holds that index; *reported keeps it, so a
// screen that asks every frame logs it once.
CharmTexts EquippedMeta(const CharmPlayer& player, CharmType type, int index, int* reported);
} // namespace Charms

} // namespace UI
} // namespace Velkor
