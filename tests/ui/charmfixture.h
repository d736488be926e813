#pragma once

#include "ui/tradefixture.h"

#include <string>

namespace Velkor::Tests {

// The trading harness (the player, a message pump, Lua room scripts, fonts that spell
// ASCII) with the pictures of the charm screens and the augmentations page, English texts
// of their keys, and a player script whose get_charm_meta gives the table the test chose.
class CharmHarness : public TradeHarness {
public:
  // Three charms of each kind: combat BLADE, KNOT, EDGE; magic EMBER, MOON, ASH; movement
  // FEATHER, SWIFT, BONE; each described as its title followed by "-D".
  static const char* const FULL_CHARMS;

  CharmHarness();

  // A new player whose script's get_charm_meta returns the Lua table given.
  Player& playerWithCharms(const std::string& table = FULL_CHARMS);
};

} // namespace Velkor::Tests
