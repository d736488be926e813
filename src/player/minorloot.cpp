#include "player/minorloot.h"

namespace Velkor::MinorLoot {

// Placeholder until the loot tables land: no drop.
std::string Roll(Player*) { return {}; }

} // namespace Velkor::MinorLoot
