/*
 * Copies the figures for the credits out of a profile once, while the object is constructed, and
 * keeps no link to the profile afterwards. Most come from numbers stored under string keys; the
 * rest are counted or asked of the profile directly. Later changes to the profile need a new
 * object.
 */
#include "profile/creditsstats.h"

#include "profile/profile.h"
#include "scriptvalues/luatypes.h"

#include <algorithm>
#include <array>

namespace Velkor {

namespace {

constexpr int32_t MAP_PIECES = 13;

// The persistent ids under which the level objects record the augmentations found.
const std::array<const char*, 23> AUGMENTATIONS{
    "ad92811a-2f70-4eda-aab4-fedcbb78f6a8", "ed28c237-fe78-46e6-ba2a-1e55d424679e",
    "3fdd83f9-ee0d-4ca5-8e50-b8ffa0e2d3b1", "841ee696-fae3-4db0-880b-12fccae81dd1",
    "1cfe53f4-ffcd-4860-aea7-97aba328b0ed", "70b54464-ae39-4fba-9a49-fc90d0d37938",
    "32f468d8-08e5-4f19-8118-170304065e50", "02634f8d-4ea5-41d9-85e9-e3ce255f5139",
    "74d44ef4-e2c7-43dd-9dc7-589365ff19c6", "2cfcb9de-b58f-4c9c-8102-6800a42d43fc",
    "8b50b7ea-b1f4-4eea-9bcf-2215ebdab84c", "8d324e48-b4a2-44c5-8b92-bc52ddbe3d25",
    "1d1fd11e-6230-4aec-81f0-eed2b56f5042", "41ce6b35-8e66-465f-9a9a-9ff7475d1c3c",
    "2e1c58b3-4256-484a-8fd7-d33316f85754", "132ce25c-115b-42fb-a927-1f9d3ac4267b",
    "8e4e184a-beda-43ab-bb71-e29a7deacaaa", "70741a6b-b64e-4640-aec7-cabb875fdd4b",
    "c5b1ff93-5585-4a34-a7fa-a5a820361565", "e311232e-1265-452b-bc61-fd2247ee0758",
    "ef7bbf9c-0b14-41fa-950e-8d1bba14a32f", "9e3b703a-3365-4c65-9f9e-f6841741af38",
    "e78a5c36-afad-4f4f-b721-d073ccee41db"};

} // namespace

CreditsStats::CreditsStats(Profile* profile) {
  if (!profile) return;
  // A key the profile does not hold reads as 0, so an untouched counter shows as zero.
  const auto number = [profile](const char* key) { return Scripting::ToInt(profile->getNumber(key)); };
  booksTurnedIn = number("books_turned_in");
  bottles = number(MAX_BOTTLES.c_str());
  // A flag that is missing counts the same as one stored as false.
  augmentations = static_cast<int32_t>(std::count_if(AUGMENTATIONS.begin(), AUGMENTATIONS.end(),
                                                     [profile](const char* key) { return profile->getBoolean(key); }));
  // Caps the stored number from above: 15 would be shown as 13.
  mapPieces = std::min(number("f70d3a76-25d6-4b56-b13a-fc341d268137"), MAP_PIECES);
  arrowUpgrades = number("d5514dea-7575-4744-8ea6-3aa81d2b2d82");
  ouroborosLevel = number("ouro_level");
  // Each heart is two hit points, so 10 points give 5 hearts. The profile has already clamped the
  // value to its allowed range.
  hearts = profile->getMaxHitpoints() / 2;
  bulletUpgrades = number("120c6109-ce0c-4436-a48d-d5b183d4858f");
  deaths = number("4c4477d8-1598-4994-81cd-911202aa7bfd");
  roomsVisited = static_cast<int32_t>(profile->roomsVisited());
  enemiesKilled = profile->enemiesKilled();
  name = profile->name();
}

} // namespace Velkor
