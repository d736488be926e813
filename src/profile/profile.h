#pragma once

#include "core/vec.h"
#include "profile/profiledata.h"
#include "worlddata/mapreader.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace Velkor {

class EventAggregator;

namespace ProfileConst {
inline const std::string QUEST_FILE = "quests.json";
} // namespace ProfileConst

inline const std::string MAX_BOTTLES = "bottle-count-max";
inline const std::string FILLED_BOTTLES = "bottle-count-filled";
inline const std::string BOTTLE_LEVEL = "bottle-level";
inline const std::string HEALTH_MAX_COOLDOWN = "hc_max";
inline const std::string HEALTH_COOLDOWN = "hc";
inline const std::string MAGNUS_AMMO = "magnus-ammo";
inline const std::string MAGNUS_MAX_AMMO = "magnus-ammo-max";
inline const std::string FLINT_AMMO = "flint-ammo";
inline const std::string FLINT_MAX_AMMO = "flint-ammo-max";

// The maximum hit points play works with: one heart at least, and twice the ten hearts the
// game has to find at most. A save holding more or less keeps its value.
inline constexpr int32_t LEAST_MAX_HITPOINTS = 2;
inline constexpr int32_t MOST_MAX_HITPOINTS = 40;

// The current save slot in memory. Milestones save at once; frequent changes only mark
// the profile dirty, and a dirty profile is written once 8 s of ticks pass without a new mark.
// A slot file that cannot be read is refused with a ProfileException and left untouched.
class Profile {
public:
  Profile(ProfileNumber::Profile slot, std::string questsFile, const std::string& mapFile, bool saveIfNew);
  Profile(const Profile&) = delete;
  Profile& operator=(const Profile&) = delete;

  void loadProfile();
  // A failed write is logged and leaves the profile dirty, so the autosave retries it.
  void flush();
  void tick(double dt);
  void flagDirty();
  // Whether there are changes not yet in the file; the owner saves them before letting go.
  bool dirty() const;
  void clear();
  ProfileNumber::Profile profileNumber() const;

  // Money and bank. An amount above 2^31 - 1 is a negative number that was converted and is refused.
  unsigned gold() const;
  void increaseGold(unsigned n);
  void reduceGold(unsigned n);
  unsigned accountSize() const;
  unsigned goldInAccount() const;
  void upgradeBankAccountBy(unsigned n);
  void depositGold(unsigned n);
  void withdrawGold(unsigned n);

  // Health and secondary items; item numbers are 0 to 30, others are refused.
  // The save's maximum held to LEAST_MAX_HITPOINTS to MOST_MAX_HITPOINTS, with a warning once.
  int getMaxHitpoints() const;
  void addHeart();
  void unlockSecondary(int item);
  bool secondaryUnlocked(int item) const;
  void unlockSpecial();
  bool specialUnlocked() const;
  void saveEquipped(int item);
  int getEquippedIndex() const;
  bool hasEquippedSecondaryItem() const;
  bool inEquipCycle(int item) const;
  void setEquipCycleFor(int item, bool on);
  void toggleEquipCycleFor(int item);
  void fillAmmo();
  void enemyKilled();
  int enemiesKilled() const;

  // Charms; indices are 0 to 4, others are refused. Equipping takes only the three kinds
  // of the table; other kinds share the magic flags.
  void unlockCharm(CharmType kind, int index);
  bool charmUnlocked(CharmType kind, int index) const;
  std::vector<bool> charms(CharmType kind) const;
  const CharmFlags& pickCharmIndices(CharmType kind) const;
  void equipCharm(CharmType kind, int index);
  void unequipCharm(CharmType kind);
  int equippedCharm(CharmType kind) const;

  // Sword and armour.
  int sword() const;
  int armor() const;
  void sword(int level, EventAggregator* events);
  void armor(int level, EventAggregator* events);
  std::string swordTrack() const;
  std::string armorTrack() const;
  std::string shieldTrack() const;

  // Named flags, numbers and keys.
  void setBoolean(const std::string& key, bool value, bool save);
  bool getBoolean(const std::string& key) const;
  bool hasBoolean(const std::string& key) const;
  void setNumber(const std::string& key, double value, bool save);
  double getNumber(const std::string& key) const;
  bool hasNumber(const std::string& key) const;
  std::vector<std::string> keys() const;
  void resetKeys();

  // Name, checkpoint and death.
  std::string name() const;
  void name(const std::string& name);
  std::string checkpointArea() const;
  void checkpointArea(const std::string& level, float x, float y);
  void checkpointAreaGrid(const std::string& level, float gx, float gy);
  Vector2 spawnPosition() const;
  Vector2 spawnPositionGrid() const;
  void setRoomOfDeath(const std::string& level, float x, float y);
  std::string getRoomOfDeath() const;
  Vector2 deathPosition() const;

  // Map exploration.
  bool roomVisited(const std::string& level) const;
  std::size_t roomsVisited() const;
  bool roomVisible(const std::string& level) const;
  void showMapRoom(const std::string& level);
  // A world number the map does not have is refused.
  void showMapRooms(const std::string& area, int world, bool save);
  void visitMapRoom(const std::string& level, const std::string& portalId);
  bool mapPortalUsed(const std::string& level, const std::string& portalId);
  std::unordered_map<std::string, float> mapPercentage() const;
  void registerIcon(const std::string& level, const std::string& icon);
  void deregisterIcon(const std::string& level);
  bool roomIcon(const std::string& level, std::string* icon);
  void unlockPortal(const std::string& name);
  bool portalUnlocked(const std::string& name) const;
  std::size_t unlockedPortals() const;
  void openDoor(const std::string& level, const std::string& door, const std::string& otherLevel,
                const std::string& otherDoor);
  bool doorOpened(const std::string& level, const std::string& door) const;
  int getLevelState(const std::string& level);
  void setLevelState(const std::string& level, int state, EventAggregator* events);

  // Quests.
  void unlockQuest(const std::string& id, EventAggregator* events);
  bool questUnlocked(const std::string& id) const;
  std::vector<std::string> unlockedQuestIDs() const;
  void completeObjective(const std::string& id, int objective, EventAggregator* events);
  bool objectiveStatus(const std::string& id, int objective) const;
  bool objectivesCompleted(const std::string& id, const std::vector<int>& objectives) const;
  bool questSeen(const std::string& id) const;
  void markQuestInLog(const std::string& id);

  // The whole record, for the slot functions and for tests.
  ProfileData& data();
  const ProfileData& data() const;

private:
  CharmFlags& flagsOf(CharmType kind);

  double clock_ = 0.0;
  bool dirty_ = false;
  mutable bool warnedHitpoints_ = false;
  std::wstring path_;
  std::string questsFile_;
  Map::MapReader map_;
  ProfileNumber::Profile slot_;
  ProfileData data_;
};

} // namespace Velkor
