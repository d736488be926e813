/*
 * Compares two save records field by field, stopping at the first difference, and backs operator!=
 * as well; a field added to ProfileData counts only once it is listed here.
 */
#include "profile/profiledata.h"

namespace Velkor {

bool operator==(const ProfileData& a, const ProfileData& b) {
  // Coordinates must match exactly, with no tolerance, and a NaN coordinate makes a record unequal
  // even to itself.
  const auto same = [](const Vector2& u, const Vector2& v) { return u.x == v.x && u.y == v.y; };
  // unlockedQuests is a vector, so the same quests in another order compare unequal; the unordered
  // maps and sets ignore order.
  return a.name == b.name && a.checkpointArea == b.checkpointArea && a.accountSize == b.accountSize &&
         a.goldInAccount == b.goldInAccount && a.equippedIndex == b.equippedIndex &&
         a.unlockedSecondary == b.unlockedSecondary && a.equipCycle == b.equipCycle && a.gold == b.gold &&
         a.enemiesKilled == b.enemiesKilled && a.sword == b.sword && a.armor == b.armor &&
         a.maxHitpoints == b.maxHitpoints && a.specialUnlocked == b.specialUnlocked &&
         same(a.spawnPosition, b.spawnPosition) && same(a.deathPosition, b.deathPosition) &&
         a.numbers == b.numbers && a.booleans == b.booleans && a.roomsVisited == b.roomsVisited &&
         a.roomsShown == b.roomsShown && a.levelStates == b.levelStates && a.objectives == b.objectives &&
         a.portals == b.portals && a.roomIcons == b.roomIcons && a.mapPortals == b.mapPortals &&
         a.doors == b.doors && a.unlockedQuests == b.unlockedQuests && a.legacyCharms == b.legacyCharms &&
         a.charmUnlocked == b.charmUnlocked && a.equippedCharms == b.equippedCharms &&
         a.questsSeen == b.questsSeen && a.roomOfDeath == b.roomOfDeath;
}

} // namespace Velkor
