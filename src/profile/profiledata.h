#pragma once

#include "core/vec.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Velkor {

namespace ProfileNumber {
// A save slot, 0 to 3; None marks "no slot".
enum Profile : int { One = 0, Two = 1, Three = 2, Four = 3, None = 4 };
} // namespace ProfileNumber

enum class CharmType : int32_t { Combat = 0, Magic = 1, Movement = 2 };

constexpr int CHARM_KINDS = 3;
constexpr int CHARMS_PER_KIND = 5;

using CharmFlags = std::array<bool, CHARMS_PER_KIND>;
using LegacyCharms = std::array<std::pair<std::string, std::string>, CHARMS_PER_KIND>;

// Everything one save slot remembers. Arrays indexed by kind follow CharmType order.
struct ProfileData {
  std::string name = "NONAME";
  std::string checkpointArea = "duskspire/c01.level";
  // The format version the record was read from; never written.
  int32_t version = 0;
  uint32_t accountSize = 500;
  uint32_t goldInAccount = 0;
  int32_t equippedIndex = 0;
  // Item i is bit i + 1; bit 0 is never set.
  uint32_t unlockedSecondary = 0;
  uint32_t equipCycle = 0;
  uint32_t gold = 0;
  uint32_t enemiesKilled = 0;
  int32_t sword = 0;
  int32_t armor = 0;
  int32_t maxHitpoints = 6;
  bool specialUnlocked = false;
  Vector2 spawnPosition;
  Vector2 deathPosition;
  std::unordered_map<std::string, double> numbers;
  std::unordered_map<std::string, bool> booleans;
  std::unordered_map<std::string, bool> roomsVisited;
  std::unordered_map<std::string, bool> roomsShown;
  std::unordered_map<std::string, int32_t> levelStates;
  std::unordered_map<std::string, std::unordered_set<int32_t>> objectives;
  std::unordered_set<std::string> portals;
  std::unordered_map<std::string, std::string> roomIcons;
  std::unordered_map<std::string, std::unordered_set<std::string>> mapPortals;
  std::unordered_map<std::string, std::unordered_set<std::string>> doors;
  std::vector<std::string> unlockedQuests;
  // Kept only for old save files; carried through a load and a save unchanged.
  std::array<LegacyCharms, CHARM_KINDS> legacyCharms;
  std::array<CharmFlags, CHARM_KINDS> charmUnlocked{};
  std::unordered_map<CharmType, int32_t> equippedCharms{
      {CharmType::Combat, -1}, {CharmType::Magic, -1}, {CharmType::Movement, -1}};
  std::unordered_set<std::string> questsSeen;
  std::string roomOfDeath;
};

// Equal contents; `version` says where a record came from, not what it holds, so it is not compared.
bool operator==(const ProfileData& a, const ProfileData& b);
inline bool operator!=(const ProfileData& a, const ProfileData& b) { return !(a == b); }

} // namespace Velkor
