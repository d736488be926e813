#pragma once

#include <cstdint>
#include <string>

namespace Velkor {

class Profile;

// What the credits show of a finished game.
struct CreditsStats {
  // A null profile gives all zeros and an empty name.
  explicit CreditsStats(Profile* profile);

  int32_t booksTurnedIn = 0;
  int32_t bottles = 0;
  int32_t augmentations = 0;
  int32_t mapPieces = 0;
  int32_t arrowUpgrades = 0;
  int32_t ouroborosLevel = 0;
  int32_t hearts = 0;
  int32_t bulletUpgrades = 0;
  int32_t deaths = 0;
  int32_t roomsVisited = 0;
  int32_t enemiesKilled = 0;
  std::string name;
};

} // namespace Velkor
