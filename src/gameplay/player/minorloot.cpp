/*
 * Rolls one drop by lining up two fixed-chance steps and the weighed table in a generator, so the
 * table is asked only when both fixed steps fail.
 */
#include "gameplay/player/minorloot.h"

#include "gameplay/player/fixedlootstep.h"
#include "gameplay/player/lootgenerator.h"
#include "gameplay/player/ordinarylootstep.h"
#include "gameplay/player/player.h"
#include "resources/playerkeys.h"

namespace Velkor::MinorLoot {

namespace {
constexpr float RUBY_CHANCE = 0.0005f;
constexpr float EMERALD_CHANCE = 0.005f;
} // namespace

std::string Roll(Player* player) {
  Inventory::FixedLootStep ruby(Keys::RUBY, RUBY_CHANCE);
  Inventory::FixedLootStep emerald(Keys::EMERALD, EMERALD_CHANCE);
  // Built fresh, so an item unlocked since the last drop takes part.
  Inventory::OrdinaryLootStep ordinary(player != nullptr ? player->weighedLootTable()
                                                         : std::vector<Inventory::LootCategory*>{});
  // The generator keeps bare pointers, so the steps must outlive it.
  Inventory::LootGenerator generator{&ruby, &emerald, &ordinary};
  return generator.pickItem();
}

} // namespace Velkor::MinorLoot
