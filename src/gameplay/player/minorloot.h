#pragma once

#include <string>

namespace Velkor {

class Player;

namespace MinorLoot {

// The resource key of one roll of minor loot (a ruby, an emerald, or what the player's
// weighed loot table gives), or empty for nothing.
std::string Roll(Player* player);

} // namespace MinorLoot
} // namespace Velkor
