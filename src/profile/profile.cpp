/*
 * Keeps the whole state of one save slot in memory and writes it to the slot's file. Getters
 * answer from memory. Setters either save at once through flush() or only call flagDirty(), which
 * leaves the write to tick() after a quiet period. Some changes do neither and travel with
 * whichever save comes next. Where a method takes an event aggregator, passing null makes the
 * change silently.
 */
#include "profile/profile.h"

#include "core/eventaggregator.h"
#include "core/logger.h"
#include "profile/profileapi.h"
#include "profile/profileevents.h"
#include "profile/questdb.h"
#include "profile/serializer.h"
#include "render/gridcoordsystem.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Velkor {

namespace {

// Counted from the last flagged change, not from the last save.
constexpr double AUTOSAVE_SECONDS = 8.0;
constexpr uint32_t GOLD_LIMIT = 999999;
// Highest number that fits: ItemBit() shifts by one more, so item 30 takes bit 31 of a 32-bit
// mask.
constexpr int LAST_ITEM = 30;
const std::string HUB_PORTAL = "Zuzavuva Zevaz";

// Amounts arrive unsigned; one above the signed range is a negative number that was converted.
bool ValidAmount(unsigned n, const char* operation) {
  // For example -5 arrives as 4294967291 and is refused; the log converts it back and prints -5.
  // Zero passes.
  if (n <= static_cast<unsigned>(std::numeric_limits<int32_t>::max())) return true;
  Log::Write(Log::warn, std::string("Refused negative gold amount in ") + operation + " (" +
                            std::to_string(static_cast<int32_t>(n)) + ")");
  return false;
}

// Queries use this check too, so merely asking about a number out of range writes a warning.
bool ValidItem(int item) {
  if (item >= 0 && item <= LAST_ITEM) return true;
  Log::Write(Log::warn, "Refused secondary item number " + std::to_string(item) + " (valid 0 to 30)");
  return false;
}

// The save file holds only the kinds of the table; the reader refuses any other.
bool ValidKind(CharmType kind) {
  // Needed only for the equipped charms, which are stored by kind. The unlocked flags go through
  // KindIndex(), which has a slot for whatever it is given.
  const auto value = static_cast<int32_t>(kind);
  if (value >= 0 && value < CHARM_KINDS) return true;
  Log::Write(Log::warn, "Refused charm kind " + std::to_string(value) + " (valid 0 to 2)");
  return false;
}

bool ValidCharm(int index) {
  if (index >= 0 && index < CHARMS_PER_KIND) return true;
  Log::Write(Log::warn, "Refused charm index " + std::to_string(index) + " (valid 0 to 4)");
  return false;
}

// Item 0 is bit 1 (value 2) and item 3 is bit 4 (value 16). Check the number with ValidItem()
// first, since a shift outside the width of the type is undefined.
uint32_t ItemBit(int item) { return 1u << (item + 1); }

// The slot order of the unlocked flags, which does not follow from the enum's values. Changing it
// would make flags already stored count for another kind.
std::size_t KindIndex(CharmType kind) {
  switch (kind) {
    case CharmType::Movement: return 2;
    case CharmType::Combat: return 0;
    default: return 1;
  }
}

// Rooms of the ending and of cutscenes are never counted for discovery.
bool CountsForDiscovery(const std::string& level) {
  // Compares whole paths. These rooms are still recorded as visited and still count in
  // roomsVisited(); only mapPercentage() leaves them out.
  return level != "town-1/ending.level" && level != "town-1/ending-2.level" && level != "ardur/final.level" &&
         level != "shade/shade-cutscene.level";
}

} // namespace

// Loads the slot if its file exists, otherwise starts with the default numbers below. Those are
// set without saving, so that a new profile causes one write at most. The cooldown reset at the
// end marks even a freshly loaded profile as changed, so an autosave becomes due after the quiet
// period.
Profile::Profile(ProfileNumber::Profile slot, std::string questsFile, const std::string& mapFile, bool saveIfNew)
    : path_(ProfileApi::PathToProfile(slot)), questsFile_(std::move(questsFile)), map_(mapFile), slot_(slot) {
  if (ProfileApi::ProfileExists(slot)) {
    loadProfile();
  } else {
    setNumber(MAX_BOTTLES, 1, false);
    setNumber(FILLED_BOTTLES, 1, false);
    setNumber(BOTTLE_LEVEL, 0, false);
    setNumber(HEALTH_MAX_COOLDOWN, 5, false);
    if (saveIfNew) flush();
  }
  // A healing cooldown never survives a reload.
  setBoolean(HEALTH_COOLDOWN, false, false);
}

// Replaces everything held in memory; changes not yet saved are lost.
void Profile::loadProfile() { data_ = Deserialize(path_); }

void Profile::flush() {
  // The dirty mark stays as it was, so an owed save is tried again by tick() and succeeds once a
  // name has been set.
  if (data_.name.empty()) {
    Log::Write(Log::warn, "Encountered empty profile data. Avoiding save.");
    return;
  }
  // A save that did not reach the file is still owed, also by an operation that
  // saves at once on a clean profile.
  dirty_ = !Serialize(data_, path_);
}

// Saves once no change has been flagged for 8 seconds. With changes at second 0 and second 5, the
// write comes at about second 13.
void Profile::tick(double dt) {
  clock_ += dt;
  if (clock_ < AUTOSAVE_SECONDS) return;
  // Reset before the attempt, so a failed save is retried after another full interval and not on
  // each tick.
  clock_ = 0.0;
  if (dirty_) flush();
}

// Restarting the clock gathers a run of quick changes into one write, but also puts off the save
// for as long as they keep coming.
void Profile::flagDirty() {
  dirty_ = true;
  clock_ = 0.0;
}

bool Profile::dirty() const { return dirty_; }

void Profile::clear() {
  data_ = ProfileData();
  flush();
}

ProfileNumber::Profile Profile::profileNumber() const { return slot_; }

unsigned Profile::gold() const { return data_.gold; }

void Profile::increaseGold(unsigned n) {
  if (!ValidAmount(n, "increaseGold")) return;
  // Added in 64 bits so the sum cannot wrap before it is compared with the limit: 999990 + 50
  // gives 1000040, stored as 999999.
  const int64_t sum = static_cast<int64_t>(data_.gold) + n;
  data_.gold = sum > GOLD_LIMIT ? GOLD_LIMIT : static_cast<uint32_t>(sum);
  flagDirty();
}

// Asking for more than is held leaves 0, where a plain unsigned subtraction would wrap to a huge
// number: 30 less 50 is 0. Callers get no sign of the shortfall, so they must compare with gold()
// first if it matters.
void Profile::reduceGold(unsigned n) {
  if (!ValidAmount(n, "reduceGold")) return;
  data_.gold = n > data_.gold ? 0 : data_.gold - n;
  flush();
}

unsigned Profile::accountSize() const { return data_.accountSize; }
unsigned Profile::goldInAccount() const { return data_.goldInAccount; }

void Profile::upgradeBankAccountBy(unsigned n) {
  if (!ValidAmount(n, "upgradeBankAccountBy")) return;
  data_.accountSize += n;
  flagDirty();
}

void Profile::depositGold(unsigned n) {
  if (!ValidAmount(n, "depositGold")) return;
  // Relies on the account holding no more than its size, because the subtraction is unsigned. With
  // 300 gold in hand and 400 of 500 in the account, a deposit of 250 finds room for 100 and moves
  // just that.
  const uint32_t room = data_.accountSize - data_.goldInAccount;
  const uint32_t moved = std::min({static_cast<uint32_t>(n), data_.gold, room});
  data_.gold -= moved;
  data_.goldInAccount += moved;
  flagDirty();
}

void Profile::withdrawGold(unsigned n) {
  if (!ValidAmount(n, "withdrawGold")) return;
  // Moves what the account has at most, so the total of both amounts stays the same.
  const uint32_t moved = std::min(static_cast<uint32_t>(n), data_.goldInAccount);
  data_.goldInAccount -= moved;
  data_.gold += moved;
  flagDirty();
}

int Profile::getMaxHitpoints() const {
  // A save edited or damaged outside the game may hold any number: a billion hearts would
  // take the HUD a billion draws a frame.
  const int32_t held = std::clamp(data_.maxHitpoints, LEAST_MAX_HITPOINTS, MOST_MAX_HITPOINTS);
  // Warns once per object, as this may be read very often. The stored number is left as it is;
  // only the returned one is clamped.
  if (held != data_.maxHitpoints && !warnedHitpoints_) {
    warnedHitpoints_ = true;
    Log::Write(Log::warn, "The profile's maximum hit points " + std::to_string(data_.maxHitpoints) + " are outside " +
                              std::to_string(LEAST_MAX_HITPOINTS) + " to " + std::to_string(MOST_MAX_HITPOINTS) +
                              "; the game uses " + std::to_string(held));
  }
  return held;
}

// Adds to the stored number, not the clamped one, so it may rise above the maximum that
// getMaxHitpoints() returns.
void Profile::addHeart() {
  // A damaged save's huge value must not overflow.
  if (data_.maxHitpoints <= std::numeric_limits<int32_t>::max() - 2) data_.maxHitpoints += 2;
  flush();
}

// Does not put the item in the equip cycle, which has a mask of its own with the same bit layout.
void Profile::unlockSecondary(int item) {
  if (!ValidItem(item)) return;
  data_.unlockedSecondary |= ItemBit(item);
  flush();
}

bool Profile::secondaryUnlocked(int item) const {
  return ValidItem(item) && (data_.unlockedSecondary & ItemBit(item)) != 0;
}

void Profile::unlockSpecial() {
  data_.specialUnlocked = true;
  flush();
}

bool Profile::specialUnlocked() const { return data_.specialUnlocked; }

void Profile::saveEquipped(int item) {
  data_.equippedIndex = item;
  flagDirty();
}

int Profile::getEquippedIndex() const { return data_.equippedIndex; }

bool Profile::hasEquippedSecondaryItem() const { return data_.equipCycle != 0; }

bool Profile::inEquipCycle(int item) const { return ValidItem(item) && (data_.equipCycle & ItemBit(item)) != 0; }

void Profile::setEquipCycleFor(int item, bool on) {
  if (!ValidItem(item)) return;
  Log::Write(Log::trace, std::string(on ? "Added item to equip cycle (index " : "Removed item from equip cycle (index ") +
                             std::to_string(item) + ")");
  if (on) data_.equipCycle |= ItemBit(item);
  else data_.equipCycle &= ~ItemBit(item);
  flagDirty();
}

void Profile::toggleEquipCycleFor(int item) {
  // Checked here first because both calls below check as well, and a bad number would be logged
  // twice.
  if (!ValidItem(item)) return;
  setEquipCycleFor(item, !inEquipCycle(item));
}

// Does nothing until item 0 is unlocked. A maximum that was never stored reads as 0 and leaves
// that ammunition at 0. The new counts are not flagged, so they reach the file with the next save.
void Profile::fillAmmo() {
  if (!secondaryUnlocked(0)) return;
  data_.numbers[MAGNUS_AMMO] = getNumber(MAGNUS_MAX_AMMO);
  data_.numbers[FLINT_AMMO] = getNumber(FLINT_MAX_AMMO);
}

// Not flagged either: a kill alone causes no write and is saved along with a later change.
void Profile::enemyKilled() { ++data_.enemiesKilled; }
int Profile::enemiesKilled() const { return static_cast<int>(data_.enemiesKilled); }

CharmFlags& Profile::flagsOf(CharmType kind) { return data_.charmUnlocked[KindIndex(kind)]; }

const CharmFlags& Profile::pickCharmIndices(CharmType kind) const { return data_.charmUnlocked[KindIndex(kind)]; }

// The index is checked because it addresses a fixed array.
void Profile::unlockCharm(CharmType kind, int index) {
  if (!ValidCharm(index)) return;
  flagsOf(kind)[static_cast<std::size_t>(index)] = true;
  flush();
}

bool Profile::charmUnlocked(CharmType kind, int index) const {
  return ValidCharm(index) && pickCharmIndices(kind)[static_cast<std::size_t>(index)];
}

std::vector<bool> Profile::charms(CharmType kind) const {
  const CharmFlags& flags = pickCharmIndices(kind);
  return std::vector<bool>(flags.begin(), flags.end());
}

// A charm still locked is ignored without a message. Each kind holds one charm, so equipping
// replaces the previous one.
void Profile::equipCharm(CharmType kind, int index) {
  if (!ValidKind(kind) || !charmUnlocked(kind, index)) return;
  data_.equippedCharms[kind] = index;
  flagDirty();
}

void Profile::unequipCharm(CharmType kind) {
  if (!ValidKind(kind)) return;
  // The same value equippedCharm() returns for a kind without an entry, so callers need to test
  // for -1 alone.
  data_.equippedCharms[kind] = -1;
  flagDirty();
}

int Profile::equippedCharm(CharmType kind) const {
  // A save file may list fewer kinds than there are; a kind without entry has nothing equipped.
  const auto found = data_.equippedCharms.find(kind);
  return found == data_.equippedCharms.end() ? -1 : found->second;
}

int Profile::sword() const { return data_.sword; }
int Profile::armor() const { return data_.armor; }

// Level 5 becomes 2, and the event carries the clamped level. It is published before the save.
void Profile::sword(int level, EventAggregator* events) {
  data_.sword = std::clamp(level, 0, 2);
  if (events) events->publish(Event::SwordChanged{data_.sword});
  flush();
}

// Works like sword(), with 3 as the highest level.
void Profile::armor(int level, EventAggregator* events) {
  data_.armor = std::clamp(level, 0, 3);
  if (events) events->publish(Event::ArmorChanged{data_.armor});
  flush();
}

std::string Profile::swordTrack() const { return "sword_" + std::to_string(data_.sword); }
std::string Profile::armorTrack() const { return "armor_" + std::to_string(data_.armor); }
// The shield has no level of its own and looks like the armour.
std::string Profile::shieldTrack() const { return "shield_" + std::to_string(data_.armor); }

void Profile::setBoolean(const std::string& key, bool value, bool save) {
  data_.booleans[key] = value;
  // Flagged even when a save follows, so that the change is still owed if flush() refuses or
  // fails.
  flagDirty();
  if (save) flush();
}

// Missing and false look alike here; hasBoolean() tells them apart.
bool Profile::getBoolean(const std::string& key) const {
  const auto found = data_.booleans.find(key);
  return found != data_.booleans.end() && found->second;
}

bool Profile::hasBoolean(const std::string& key) const { return data_.booleans.count(key) != 0; }

void Profile::setNumber(const std::string& key, double value, bool save) {
  data_.numbers[key] = value;
  flagDirty();
  if (save) flush();
}

// A missing number reads as 0.0; hasNumber() tells it from a stored zero.
double Profile::getNumber(const std::string& key) const {
  const auto found = data_.numbers.find(key);
  return found == data_.numbers.end() ? 0.0 : found->second;
}

bool Profile::hasNumber(const std::string& key) const { return data_.numbers.count(key) != 0; }

// Lists the middle part of the flag names of the form has_..._key: has_crypt_key gives crypt.
std::vector<std::string> Profile::keys() const {
  static const std::string prefix = "has_";
  static const std::string suffix = "_key";
  std::vector<std::string> found;
  for (const auto& flag : data_.booleans) {
    const std::string& key = flag.first;
    // Keeps prefix and suffix from sharing a character. The name has_key passes both comparisons
    // below, but has 7 characters where 8 are needed, and the length passed to substr would wrap.
    if (key.size() < prefix.size() + suffix.size()) continue;
    if (key.compare(0, prefix.size(), prefix) != 0) continue;
    if (key.compare(key.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
    found.push_back(key.substr(prefix.size(), key.size() - prefix.size() - suffix.size()));
  }
  // Makes the result independent of the order in which the flags are stored.
  std::sort(found.begin(), found.end());
  return found;
}

// Empties all booleans and numbers, not just the flags keys() lists, so the bottle and ammunition
// counts read as 0 afterwards. Nothing is flagged or saved here.
void Profile::resetKeys() {
  data_.booleans.clear();
  data_.numbers.clear();
}

std::string Profile::name() const { return data_.name; }

// The name must be set before the save, since flush() refuses a profile without one.
void Profile::name(const std::string& name) {
  data_.name = name;
  flush();
}

std::string Profile::checkpointArea() const { return data_.checkpointArea; }

// Room and position change together in one save, so the file never pairs a new room with an old
// position.
void Profile::checkpointArea(const std::string& level, float x, float y) {
  data_.checkpointArea = level;
  data_.spawnPosition = Vector2(x, y);
  flush();
}

// Only the converted position is stored; spawnPositionGrid() turns it back into a cell.
void Profile::checkpointAreaGrid(const std::string& level, float gx, float gy) {
  const GridCoordSystem::NdcElement p = GridCoordSystem::TranslateGridToNdc({gx, gy});
  checkpointArea(level, p.x, p.y);
}

Vector2 Profile::spawnPosition() const { return data_.spawnPosition; }
Vector2 Profile::spawnPositionGrid() const {
  const GridCoordSystem::GridElement cell =
    GridCoordSystem::TranslateNdcToGrid({data_.spawnPosition.x, data_.spawnPosition.y});
  return Vector2(cell.x, cell.y);
}

void Profile::setRoomOfDeath(const std::string& level, float x, float y) {
  data_.roomOfDeath = level;
  data_.deathPosition = Vector2(x, y);
  flush();
}

std::string Profile::getRoomOfDeath() const { return data_.roomOfDeath; }
Vector2 Profile::deathPosition() const { return data_.deathPosition; }

bool Profile::roomVisited(const std::string& level) const { return data_.roomsVisited.count(level) != 0; }
std::size_t Profile::roomsVisited() const { return data_.roomsVisited.size(); }

// A visited room is visible even if it was never shown on the map explicitly.
bool Profile::roomVisible(const std::string& level) const {
  return data_.roomsShown.count(level) != 0 || roomVisited(level);
}

void Profile::showMapRoom(const std::string& level) {
  data_.roomsShown.emplace(level, true);
  flagDirty();
}

void Profile::showMapRooms(const std::string& area, int world, bool save) {
  if (world < 0 || static_cast<std::size_t>(world) >= map_.worldCount()) {
    Log::Write(Log::warn, "Refused to show the rooms of area " + area + " in world " + std::to_string(world) +
                              ": the map has " + std::to_string(map_.worldCount()) + " worlds");
    return;
  }
  // The slash keeps an area from matching another whose name merely starts the same: poison/ does
  // not match poison-2/.
  const std::string prefix = area + "/";
  for (const auto& room : map_.rooms(world))
    if (room.first.compare(0, prefix.size(), prefix) == 0) data_.roomsShown.emplace(room.first, true);
  flagDirty();
  if (save) flush();
}

void Profile::visitMapRoom(const std::string& level, const std::string& portalId) {
  // Going back through a known portal changes nothing and so does not restart the autosave clock.
  // A known room entered by a new portal is still recorded.
  if (roomVisited(level) && mapPortalUsed(level, portalId)) return;
  data_.roomsVisited.emplace(level, true);
  data_.mapPortals[level].insert(portalId);
  flagDirty();
}

bool Profile::mapPortalUsed(const std::string& level, const std::string& portalId) {
  // Uses find, because operator[] would add an empty entry to the save just by asking.
  const auto found = data_.mapPortals.find(level);
  return found != data_.mapPortals.end() && found->second.count(portalId) != 0;
}

// Gives each area on the map a fraction from 0 to 1, not a percentage. Visited rooms are first
// counted by the part of the path before the slash, then divided by the map's room count.
std::unordered_map<std::string, float> Profile::mapPercentage() const {
  std::unordered_map<std::string, unsigned long> visited;
  for (const auto& room : data_.roomsVisited)
    if (CountsForDiscovery(room.first)) ++visited[room.first.substr(0, room.first.find('/'))];
  std::unordered_map<std::string, float> result;
  for (std::size_t world = 0; world < map_.worldCount(); ++world) {
    for (const auto& [area, rooms] : map_.roomCount(static_cast<int>(world))) {
      const auto found = visited.find(area);
      const float count = found == visited.end() ? 0.0f : static_cast<float>(found->second);
      // With 3 of 12 rooms the result is 0.25. The cap covers saves that list more visited rooms
      // than the map has, such as 13 of 12.
      result[area] = std::min(1.0f, count / static_cast<float>(rooms));
    }
  }
  return result;
}

void Profile::registerIcon(const std::string& level, const std::string& icon) {
  data_.roomIcons[level] = icon;
  flagDirty();
}

void Profile::deregisterIcon(const std::string& level) {
  data_.roomIcons.erase(level);
  flagDirty();
}

// Pass null to ask only whether there is an icon. Without one, the target string is left
// untouched.
bool Profile::roomIcon(const std::string& level, std::string* icon) {
  const auto found = data_.roomIcons.find(level);
  if (found == data_.roomIcons.end()) return false;
  if (icon) *icon = found->second;
  return true;
}

// The hub portal comes with any other, and the set absorbs repeats. The first portal unlocked
// therefore normally makes unlockedPortals() return 2.
void Profile::unlockPortal(const std::string& name) {
  data_.portals.insert(HUB_PORTAL);
  data_.portals.insert(name);
  flush();
}

bool Profile::portalUnlocked(const std::string& name) const { return data_.portals.count(name) != 0; }
std::size_t Profile::unlockedPortals() const { return data_.portals.size(); }

// Records both sides, so that the door is found open from either room.
void Profile::openDoor(const std::string& level, const std::string& door, const std::string& otherLevel,
                       const std::string& otherDoor) {
  data_.doors[level].insert(door);
  data_.doors[otherLevel].insert(otherDoor);
  flagDirty();
}

bool Profile::doorOpened(const std::string& level, const std::string& door) const {
  const auto found = data_.doors.find(level);
  return found != data_.doors.end() && found->second.count(door) != 0;
}

int Profile::getLevelState(const std::string& level) {
  const auto found = data_.levelStates.find(level);
  return found == data_.levelStates.end() ? 0 : found->second;
}

void Profile::setLevelState(const std::string& level, int state, EventAggregator* events) {
  data_.levelStates[level] = state;
  // Saved before the event, so the state is already stored when listeners hear of it.
  flush();
  if (events) events->publish(Event::LevelStateChanged{level, state});
}

void Profile::unlockQuest(const std::string& id, EventAggregator* events) {
  // A repeated unlock would otherwise add the quest twice to the list, which keeps the order of
  // unlocking, and announce it again.
  if (questUnlocked(id)) return;
  data_.unlockedQuests.push_back(id);
  flush();
  if (events) events->publish(Event::QuestUnlocked{id});
}

bool Profile::questUnlocked(const std::string& id) const {
  return std::find(data_.unlockedQuests.begin(), data_.unlockedQuests.end(), id) != data_.unlockedQuests.end();
}

std::vector<std::string> Profile::unlockedQuestIDs() const { return data_.unlockedQuests; }

void Profile::completeObjective(const std::string& id, int objective, EventAggregator* events) {
  // Comes first so that a completed objective always belongs to an unlocked quest; its event also
  // precedes the one for the objective.
  unlockQuest(id, events);
  auto& done = data_.objectives[id];
  // An objective already done stops here, before the quest file is opened.
  if (!done.insert(objective).second) return;
  flush();
  const Quests::QuestDB quests(questsFile_);
  // The objective of an unknown quest stays recorded and saved; only the event is left out.
  if (!quests.questExist(id)) {
    Log::Write(Log::debug, "Tried to unlock unknown quest (" + id + ")");
    return;
  }
  // Compares counts, not numbers: a quest with 3 objectives is done when 3 different ones are
  // recorded.
  const bool questDone = quests.getQuest(id).objectives.size() == done.size();
  // Shown as changed in the quest log; this reaches the file with the next save.
  data_.questsSeen.erase(id);
  if (events) events->publish(Event::ObjectiveCompleted{id, questDone});
}

bool Profile::objectiveStatus(const std::string& id, int objective) const {
  const auto found = data_.objectives.find(id);
  return found != data_.objectives.end() && found->second.count(objective) != 0;
}

// An empty list counts as completed.
bool Profile::objectivesCompleted(const std::string& id, const std::vector<int>& objectives) const {
  return std::all_of(objectives.begin(), objectives.end(), [&](int n) { return objectiveStatus(id, n); });
}

bool Profile::questSeen(const std::string& id) const { return data_.questsSeen.count(id) != 0; }

void Profile::markQuestInLog(const std::string& id) {
  // Only the first marking is a change. completeObjective() removes the mark, so the quest can be
  // marked again later.
  if (data_.questsSeen.insert(id).second) flagDirty();
}

// Changes made through this reference are not flagged, so they are written only when something
// else causes a save.
ProfileData& Profile::data() { return data_; }
const ProfileData& Profile::data() const { return data_; }

} // namespace Velkor
