/*
 * Describes game progress as data: one table names the checkpoints in story order, and another
 * lists the steps that belong to each, tied to it by the checkpoint's id. Small constexpr helpers
 * build the steps, so a row shows just the operands its operation uses. Nothing here carries a
 * step out; callers get both tables as ranges and interpret the operations themselves. The order
 * of the rows matters, because later rows overwrite or build on earlier ones. A third function
 * scans the step table for the distinct places where a checkpoint puts the player.
 */
#include "profile/checkpointsteps.h"

#include <algorithm>
#include <iterator>

namespace Velkor::Progress {

namespace {

// Takes no operands, so the other members keep their defaults. It is used once, as the first row
// of `first`, ahead of the starting numbers; later checkpoints have no reset of their own, and
// their rows add to the progress already there.
constexpr Step Clear() { return {Op::Clear}; }
// The bool lands in the same numeric slot that Number uses, true as 1 and false as 0. Flag(key,
// true) and Number(key, 1) therefore differ only in their op, and a reader has to look at that
// first.
constexpr Step Flag(const char* key, bool value) { return {Op::Flag, key, "", value}; }
// The value is a total and not an increment: "bottle-level" is 0 in `first`, 2 in `jungle1` and 3
// in `icepeak3`. Use NumberAdd for a change relative to what is stored.
constexpr Step Number(const char* key, int value) { return {Op::Number, key, "", value}; }
// Gives a counter its starting value ahead of a NumberAdd on the same key. In `ivystone2` a
// missing "ouro_level" goes to 0 and then to 1, while one already at 2 stays 2 and then becomes 3.
constexpr Step NumberIfAbsent(const char* key, int value) { return {Op::NumberIfAbsent, key, "", value}; }
// Here the value is the amount to add, so the outcome depends on what is stored, and applying the
// row twice counts twice. Keep it after the NumberIfAbsent row for its key.
constexpr Step NumberAdd(const char* key, int value) { return {Op::NumberAdd, key, "", value}; }
// The level path goes in the text slot and the state in the number slot. A room may appear again
// with a higher state: "shade/shade-04.level" gets 1 in `ivystone1` and 2 in `first-charm`, so
// those groups must keep their order.
constexpr Step RoomState(const char* level, int state) { return {Op::RoomState, level, "", state}; }
// Where a quest has both kinds of row, its Quest row stands before its first Objective row, often
// several checkpoints earlier. Some ids, such as NECRO_QUEST_1, have Objective rows alone.
constexpr Step Quest(const char* id) { return {Op::Quest, id}; }
// Objectives are numbered from 0 and get one row each; a higher number does not stand for the
// lower ones. GRAVEYARD_QUEST_1 lists 0 to 3 within `bone1`, while MAIN_QUEST_4 spreads its 0 to 3
// over `poison2`, `bone-post-boss`, `icepeak1` and `sanctum`.
constexpr Step Objective(const char* id, int objective) { return {Op::Objective, id, "", objective}; }
// Takes a portal's name, not a level path. The names follow no single style of capitals
// ("duskspire", "Poison Pavilion", "icepeak mountain"), so copy one exactly when adding a row.
constexpr Step Portal(const char* name) { return {Op::Portal, name}; }
// Independent of where the player is put: `bluehaven1` marks "blue-haven/village1.level" as
// visited but restarts in "deep-jungle/exit-room.level". A checkpoint that needs both has to list
// both.
constexpr Step Visited(const char* level) { return {Op::Visited, level}; }
// Named with "At" because Checkpoint is already the type of the table below. Restarts() reads x
// and y back from the step's a and b, so the order of the operands here must match the order
// there. Coordinates may be negative.
constexpr Step CheckpointAt(const char* level, int x, int y) { return {Op::Checkpoint, level, "", x, y}; }
// The two empty strings only fill the text slots, so that the item reaches the number slot. Items
// 1, 3 and 4 come this way; items 0 and 2 come from a Send row, "unlock 0" and "unlock 2".
constexpr Step Secondary(int item) { return {Op::Secondary, "", "", item}; }
// Uses the same item numbers as Secondary and the "unlock" lines. In each checkpoint that has one,
// it follows the row that gives the item, so the item is there before it is equipped; keep that
// order for new items.
constexpr Step EquipCycle(int item) { return {Op::EquipCycle, "", "", item}; }
// The kind goes in a and the charm in b. Both are plain ints, so swapping them still compiles: (2,
// 1) in `jungle1` and (1, 2) in `icepeak4` are different charms. Each of these rows comes after a
// Send row with the same pair, such as "charm 2 1" before EquipCharm(2, 1).
constexpr Step EquipCharm(int kind, int charm) { return {Op::EquipCharm, "", "", kind, charm}; }
// A level, not a step up: the rows go 1, 2, 3 in `necro1`, `sunken1` and `icepeak3`. Keys::ARMORS
// lists four looks, so the levels that have one run from 0 to 3.
constexpr Step Armor(int level) { return {Op::Armor, "", "", level}; }
// Also an absolute level: `bone1` has 1 and `icepeak2` has 2. No row sets level 0.
constexpr Step Sword(int level) { return {Op::Sword, "", "", level}; }
// Carries a whole command line as text, with its arguments separated by spaces, as in "charm 2 1".
// The compiler cannot check the words or numbers inside it, so a typing mistake shows up only when
// the line is run.
constexpr Step Send(const char* line) { return {Op::Send, line}; }
// The key identifies one particular heart, and there is no amount to give. Two hearts need two
// rows with different keys; no heart key is repeated in the table.
constexpr Step HeartOnce(const char* key) { return {Op::HeartOnce, key}; }
// Works by key like HeartOnce, so several bottles take several rows, as with the three in
// `ardur3`. The quality of the bottles is a separate matter, set through the "bottle-level"
// number.
constexpr Step BottleOnce(const char* key) { return {Op::BottleOnce, key}; }
// One row per pickup key; `pre-boss1` has two. The Number row that sets "magnus-ammo-max" to 5
// comes before the first of them, and since that row writes a total, it should stay ahead.
constexpr Step MagnusAmmoOnce(const char* key) { return {Op::MagnusAmmoOnce, key}; }
// The counterpart for the other ammunition: "flint-ammo-max" is set to 5 in `icepeak4`, and the
// two pickup rows follow later, in `ardur3`.
constexpr Step FlintAmmoOnce(const char* key) { return {Op::FlintAmmoOnce, key}; }
// Trigger names are unique only within a level, and "TRG0" occurs in many of them, so level and
// name together pick the trigger. False is a real setting and not a missing one:
// "poison/poison-charmpath-01.level" has TRG0 false and TRG1 true, and dropping the false rows
// would lose information.
constexpr Step Trigger(const char* level, const char* trigger, bool value) {
  // This is the one helper that puts something in the second text slot; the others leave it empty.
  return {Op::Trigger, level, trigger, value};
}
// Names a single cell, and there is no form for an area. A rectangle is written out cell by cell:
// in `necro1`, x from 8 to 10 and y from -30 to -33 make 3 * 4 = 12 rows.
constexpr Step Block(const char* level, int x, int y) { return {Op::Block, level, "", x, y}; }
// Has the same operands as Block, so only the op keeps the two apart. `icepeak4` uses it for two
// cells of one level, at x -2 and 0 on y -5.
constexpr Step Crystal(const char* level, int x, int y) { return {Op::Crystal, level, "", x, y}; }
// The id alone names the light, with no level or position beside it.
constexpr Step DragonLight(const char* id) { return {Op::DragonLight, id}; }

// The id in the first column is what ties an entry to its rows in STEPS, by spelling alone. Both
// tables hold the same 28 ids in the same order, and no compile-time check keeps them in line, so
// a new or renamed checkpoint has to be changed in both. The second column is a title for people
// to read. One title is put together with std::string, so the table may need initialising at
// startup; do not read it from another file's static initialiser.
const Checkpoint CHECKPOINTS[] = {
    {"first", "The very beginning"},
    {"pre-boss1", "Just before the Duskspire Guardian eye"},
    {"post-boss1", "Just after killing the Duskspire Guardian eye"},
    {"ivystone1", "After waking up in Ivystone"},
    {"first-charm", "Soul acquired, about to pick up first charm"},
    {"ivystone2", "Telepathy acquired. Shade shortcut unlocked. Back in Ivystone."},
    {"library1", "Ivystone library, after reading about the orbs"},
    {"poison1", "Poison Pavilion Entrance"},
    {"necro1", "Necromancer's Den Entrance"},
    {"necro-boss", "Necromancer boss fight"},
    {"poison2", "Poison Pavilion, after finishing the Necromancer's Den"},
    {"graveyard1", std::string("Graveyard, The hub, after talking to") + " " + "Ysolde Marrowfield"},
    {"bone1", "Bone church, right after finishing graveyard"},
    {"bone-pre-boss", "Only the boss fight remaining"},
    {"bone-post-boss", "After killing the bone church boss"},
    {"jungle1", "Jungle entrance after retrieving the dash charm"},
    {"bluehaven1", "Jungle entrance after retrieving the dash charm"},
    {"sunken1", "Just by the sunken temple entrance"},
    {"sunken-boss", "Just before the boss in Sunken Temple"},
    {"icepeak1", "Icepeak entrance"},
    {"icepeak2", "Finished the main quest in vozadider"},
    {"icepeak3", "Last armor and sword, last castle"},
    {"icepeak4", "Just before the Nidlong fight"},
    {"sanctum", "Inner sanctum, after collecting all orbs"},
    {"conduit", "Just before the conduit"},
    {"ardur1", "After beating the conduit"},
    {"ardur2", "After collecting all keys in Ardur's domain"},
    {"ardur3", "Just before the final boss"},
};

// Every step of every checkpoint, one row each, in order.
const Row STEPS[] = {
  // first
  {"first", Clear()},
  {"first", Number("bottle-count-max", 1)},
  {"first", Number("bottle-count-filled", 1)},
  {"first", Number("bottle-level", 0)},
  {"first", Number("hc_max", 5)},
  {"first", CheckpointAt("duskspire/c01.level", 0, 0)},
  // pre-boss1
  {"pre-boss1", Flag("fa098372-9166-437a-a128-69e846414686", true)},
  {"pre-boss1", Send("unlock 0")},
  {"pre-boss1", Number("magnus-ammo-max", 5)},
  {"pre-boss1", EquipCycle(0)},
  {"pre-boss1", Send("shield")},
  {"pre-boss1", Flag("a93e94ab-ca9c-4f10-91f0-fa855e9ac817", true)},
  {"pre-boss1", RoomState("duskspire/duskspire-inside-08.level", 1)},
  {"pre-boss1", HeartOnce("g1-heart")},
  {"pre-boss1", MagnusAmmoOnce("67bb99f8-3f4a-4053-9c7e-dcfcf6c7bf1e")},
  {"pre-boss1", MagnusAmmoOnce("15cb80cc-4963-4c36-8771-ae6bc02100d3")},
  {"pre-boss1", Flag("has_d63c58ea-4137-43a0-a460-e1d83b4839e8_key", true)},
  {"pre-boss1", Flag("9fba77ea-9e7f-4cdc-9190-1056cfcaccd5", true)},
  {"pre-boss1", Flag("95d37733-1f1b-4461-a280-67078ebb0789", true)},
  {"pre-boss1", Flag("f99e3da6-5fa7-4d95-be80-7af7e4945707-continue", true)},
  {"pre-boss1", Flag("f99e3da6-5fa7-4d95-be80-7af7e4945707-skip", true)},
  {"pre-boss1", Quest("MAIN_QUEST_1")},
  {"pre-boss1", Quest("ITEM_QUEST_GAUNTLET")},
  {"pre-boss1", CheckpointAt("duskspire/duskspire-11.level", 0, -3)},
  // post-boss1
  {"post-boss1", RoomState("duskspire/duskspire-13-boss.level", 1)},
  // ivystone1
  {"ivystone1", Visited("town-1/town-1-square.level")},
  {"ivystone1", RoomState("duskspire/duskspire-14.level", 1)},
  {"ivystone1", RoomState("shade/shade-04.level", 1)},
  {"ivystone1", RoomState("town-1/town-healer-house.level", 2)},
  {"ivystone1", Objective("MAIN_QUEST_1", 0)},
  {"ivystone1", CheckpointAt("town-1/town-1-square.level", -4, -3)},
  // first-charm
  {"first-charm", Flag("first-orb-placed", true)},
  {"first-charm", RoomState("shade/shade-04.level", 2)},
  {"first-charm", Flag("soul-obtained", true)},
  {"first-charm", RoomState("duskspire/duskspire-15-orb.level", 1)},
  {"first-charm", CheckpointAt("shade/shade-18.level", -7, -3)},
  {"first-charm", Quest("MAIN_QUEST_2")},
  {"first-charm", Objective("MAIN_QUEST_2", 0)},
  {"first-charm", Quest("MAIN_QUEST_3")},
  // ivystone2
  {"ivystone2", Portal("Zuzavuva Zevaz")},
  {"ivystone2", RoomState("shade/shade-17.level", 1)},
  {"ivystone2", RoomState("shade/shade-18.level", 1)},
  {"ivystone2", Objective("ITEM_QUEST_GAUNTLET", 0)},
  {"ivystone2", Quest("ITEM_QUEST_GAUNTLET_2")},
  {"ivystone2", Flag("shade-shortcut-1", true)},
  {"ivystone2", Flag("35022153-25a3-460f-bd32-00a76fe2dab8", true)},
  {"ivystone2", Portal("duskspire")},
  {"ivystone2", CheckpointAt("town-1/town-1-square.level", -4, -3)},
  {"ivystone2", Send("charm 1 0")},
  {"ivystone2", Flag("charm_ui_first_use", true)},
  {"ivystone2", EquipCharm(1, 0)},
  {"ivystone2", NumberIfAbsent("ouro_level", 0)},
  {"ivystone2", NumberAdd("ouro_level", 1)},
  {"ivystone2", Flag("ouro_1", true)},
  // library1
  {"library1", Objective("ITEM_QUEST_GAUNTLET_2", 0)},
  {"library1", Quest("ITEM_QUEST_GAUNTLET_3")},
  {"library1", Quest("ITEM_QUEST_GAUNTLET_4")},
  {"library1", Quest("BOOK_QUEST")},
  {"library1", Quest("MAIN_QUEST_4")},
  {"library1", Objective("MAIN_QUEST_3", 0)},
  {"library1", Flag("has_library_key", true)},
  {"library1", Flag("library-unlocked", true)},
  {"library1", CheckpointAt("town-1/library-2.level", 6, -3)},
  // poison1
  {"poison1", Visited("poison/poison-01.level")},
  {"poison1", CheckpointAt("poison/poison-01.level", -2, -6)},
  // necro1
  {"necro1", HeartOnce("953a69ac-a57f-406d-aaa8-acb02db8b97a")},
  {"necro1", BottleOnce("bottle-01-poison")},
  {"necro1", Armor(1)},
  {"necro1", Number("heart_extra", 1)},
  {"necro1", Visited("necromancer/necro-01-entrance.level")},
  {"necro1", Flag("loot_magnet", true)},
  {"necro1", Trigger("poison/poison-02.level", "TRG0", false)},
  {"necro1", Trigger("poison/poison-charmpath-01.level", "TRG0", false)},
  {"necro1", Trigger("poison/poison-charmpath-01.level", "TRG1", true)},
  {"necro1", Trigger("poison/poison-charmpath-01.level", "TRG2", false)},
  {"necro1", Trigger("poison/poison-charmpath-01.level", "TRG3", true)},
  {"necro1", Trigger("poison/poison-charmpath-01.level", "TRG4", false)},
  {"necro1", Trigger("poison/poison-charmpath-01.level", "TRG5", false)},
  {"necro1", Trigger("poison/poison-charmpath-01.level", "TRG6", false)},
  {"necro1", Trigger("poison/poison-charmpath-02.level", "TRG0", false)},
  {"necro1", Send("charm 2 0")},
  {"necro1", EquipCharm(2, 0)},
  {"necro1", Block("poison/poison-mappath-04.level", 6, -11)},
  {"necro1", Trigger("poison/poison-mappath-04.level", "TRG0", false)},
  {"necro1", Block("poison/poison-mappath-04.level", -2, -29)},
  {"necro1", Block("poison/poison-mappath-04.level", 8, -30)},
  {"necro1", Block("poison/poison-mappath-04.level", 8, -31)},
  {"necro1", Block("poison/poison-mappath-04.level", 8, -32)},
  {"necro1", Block("poison/poison-mappath-04.level", 8, -33)},
  {"necro1", Block("poison/poison-mappath-04.level", 9, -30)},
  {"necro1", Block("poison/poison-mappath-04.level", 9, -31)},
  {"necro1", Block("poison/poison-mappath-04.level", 9, -32)},
  {"necro1", Block("poison/poison-mappath-04.level", 9, -33)},
  {"necro1", Block("poison/poison-mappath-04.level", 10, -30)},
  {"necro1", Block("poison/poison-mappath-04.level", 10, -31)},
  {"necro1", Block("poison/poison-mappath-04.level", 10, -32)},
  {"necro1", Block("poison/poison-mappath-04.level", 10, -33)},
  {"necro1", Send("charm 0 0")},
  {"necro1", EquipCharm(0, 0)},
  {"necro1", Trigger("poison/poison-mappath-05.level", "TRG0", false)},
  {"necro1", Trigger("poison/poison-keypath-03.level", "TRG0", false)},
  {"necro1", Trigger("poison/poison-keypath-03.level", "TRG1", false)},
  {"necro1", Trigger("poison/poison-keypath-03.level", "TRG4", false)},
  {"necro1", Trigger("poison/poison-keypath-left-01.level", "TRG0", false)},
  {"necro1", Trigger("poison/poison-keypath-right-01.level", "TRG0", true)},
  {"necro1", Trigger("poison/poison-keypath-right-02.level", "TRG0", false)},
  {"necro1", Trigger("poison/poison-teleport-room.level", "TRG0", false)},
  {"necro1", Trigger("poison/poison-keypath-keyroom.level", "TRG0", false)},
  {"necro1", Trigger("poison/poison-keypath-keyroom.level", "TRG1", false)},
  {"necro1", Flag("8b3793cb-8c42-4d41-b267-9405fdb8ac60", true)},
  {"necro1", Portal("Poison Pavilion")},
  {"necro1", Portal("Shade Forest")},
  {"necro1", CheckpointAt("poison/poison-necro-01.level", -19, 25)},
  // necro-boss
  {"necro-boss", Flag("necromancer-opened", true)},
  {"necro-boss", Flag("e495b108-c5bf-420e-8f6d-139dbbc4587e", true)},
  {"necro-boss", Flag("eye-of-truth-acquired", true)},
  {"necro-boss", HeartOnce("6ec2c2c4-5cea-4789-a494-c503dba7e93b")},
  {"necro-boss", Flag("necro-part-skull", true)},
  {"necro-boss", Objective("NECRO_QUEST_1", 0)},
  {"necro-boss", Flag("necro-part-torso", true)},
  {"necro-boss", Objective("NECRO_QUEST_1", 1)},
  {"necro-boss", Flag("necro-part-legs", true)},
  {"necro-boss", Objective("NECRO_QUEST_1", 2)},
  {"necro-boss", Flag("necro-part-arms", true)},
  {"necro-boss", Objective("NECRO_QUEST_1", 3)},
  {"necro-boss", Portal("Necromancer's Den")},
  {"necro-boss", Secondary(1)},
  {"necro-boss", EquipCycle(1)},
  {"necro-boss", CheckpointAt("necromancer/bosspath-07.level", 13, -11)},
  // poison2
  {"poison2", Flag("orange-orb-acquired", true)},
  {"poison2", Objective("MAIN_QUEST_4", 0)},
  {"poison2", CheckpointAt("poison/poison-necro-01.level", -19, 25)},
  // graveyard1
  {"graveyard1", Quest("GRAVEYARD_QUEST_1")},
  {"graveyard1", CheckpointAt("graveyard/grave-hub.level", -5, 13)},
  // bone1
  {"bone1", Flag("has_gargoyle_key_1_key", true)},
  {"bone1", Sword(1)},
  {"bone1", Portal("Graveyard")},
  {"bone1", Visited("bone-church/bone-01.level")},
  {"bone1", Objective("GRAVEYARD_QUEST_1", 0)},
  {"bone1", Objective("GRAVEYARD_QUEST_1", 1)},
  {"bone1", Objective("GRAVEYARD_QUEST_1", 2)},
  {"bone1", Objective("GRAVEYARD_QUEST_1", 3)},
  {"bone1", Flag("GRAVEYARD_QUEST_1_GATE_OPENED", true)},
  {"bone1", Block("graveyard/grave-stone3-10.level", -4, 5)},
  {"bone1", MagnusAmmoOnce("5193dfbd-06fd-46b2-a3c3-dc58da5f4d11")},
  {"bone1", Trigger("graveyard/grave-stone1-02.level", "TRG0", true)},
  {"bone1", Trigger("graveyard/grave-stone2-08.level", "TRG0", true)},
  {"bone1", Trigger("graveyard/grave-stone3-09.level", "TRG0", true)},
  {"bone1", Trigger("graveyard/grave-stone4-07.level", "TRG0", true)},
  {"bone1", Flag("has_graveyard_key", true)},
  {"bone1", Flag("graveyard-unlocked", true)},
  {"bone1", CheckpointAt("bone-church/bone-01.level", -18, -9)},
  // bone-pre-boss
  {"bone-pre-boss", Send("unlock 2")},
  {"bone-pre-boss", EquipCycle(2)},
  {"bone-pre-boss", Flag("skeleton-wand", true)},
  {"bone-pre-boss", Flag("has_bone_church_key", true)},
  {"bone-pre-boss", Flag("bone_church-unlocked", true)},
  {"bone-pre-boss", Trigger("bone-church/bone-boss-path-01.level", "TRG2", true)},
  {"bone-pre-boss", Trigger("bone-church/bone-boss-path-04.level", "TRG0", true)},
  {"bone-pre-boss", Trigger("bone-church/bone-boss-path-05.level", "TRG0", true)},
  {"bone-pre-boss", Trigger("bone-church/bone-boss-path-05.level", "TRG1", true)},
  {"bone-pre-boss", Trigger("bone-church/bone-boss-path-05.level", "TRG2", true)},
  {"bone-pre-boss", Trigger("bone-church/bone-boss-path-05.level", "TRG4", true)},
  {"bone-pre-boss", Trigger("bone-church/bone-boss-path-05.level", "TRG6", true)},
  {"bone-pre-boss", Trigger("bone-church/bone-boss-path-05.level", "TRG3", false)},
  {"bone-pre-boss", Trigger("bone-church/bone-boss-path-05.level", "TRG5", false)},
  {"bone-pre-boss", Trigger("bone-church/bone-boss-path-07.level", "TRG0", true)},
  {"bone-pre-boss", Trigger("bone-church/bone-boss-path-08.level", "TRG0", false)},
  {"bone-pre-boss", Trigger("bone-church/bone-boss-path-08.level", "TRG1", false)},
  {"bone-pre-boss", Trigger("bone-church/bone-boss-path-08.level", "TRG2", false)},
  {"bone-pre-boss", Trigger("bone-church/bone-boss-path-08.level", "TRG3", false)},
  {"bone-pre-boss", HeartOnce("bf2c5ed8-b676-497f-8c99-c7af2a307192")},
  {"bone-pre-boss", Portal("Bone Church")},
  {"bone-pre-boss", CheckpointAt("bone-church/bone-boss-path-hallway.level", 16, -3)},
  // bone-post-boss
  {"bone-post-boss", Flag("anubis-dead", true)},
  {"bone-post-boss", Flag("purple-orb-acquired", true)},
  {"bone-post-boss", Objective("MAIN_QUEST_4", 1)},
  {"bone-post-boss", CheckpointAt("bone-church/bone-boss-room.level", 13, -11)},
  // jungle1
  {"jungle1", HeartOnce("7bd116c9-c58e-45d1-b869-9772d58a5346")},
  {"jungle1", BottleOnce("30599b58-419e-4a65-bb34-5cedf4b37b2a")},
  {"jungle1", Number("bottle-level", 2)},
  {"jungle1", Send("charm 2 1")},
  {"jungle1", Send("charm 0 1")},
  {"jungle1", EquipCharm(2, 1)},
  {"jungle1", EquipCharm(0, 1)},
  {"jungle1", Portal("Brightwind")},
  {"jungle1", CheckpointAt("djungle/entrance.level", -23, -4)},
  {"jungle1", Visited("djungle/entrance.level")},
  // bluehaven1
  {"bluehaven1", Send("charm 1 1")},
  {"bluehaven1", EquipCharm(1, 1)},
  {"bluehaven1", CheckpointAt("deep-jungle/exit-room.level", 2, -12)},
  {"bluehaven1", Visited("blue-haven/village1.level")},
  // sunken1
  {"sunken1", Objective("BLUE_HAVEN_QUEST_1", 0)},
  {"sunken1", Objective("BLUE_HAVEN_QUEST_2", 0)},
  {"sunken1", Objective("BLUE_HAVEN_QUEST_3", 0)},
  {"sunken1", Objective("ITEM_QUEST_GAUNTLET_4", 0)},
  {"sunken1", Quest("ITEM_QUEST_GAUNTLET_5")},
  {"sunken1", Flag("ea599b5c-20d4-4446-898b-d6482dcd4073", true)},
  {"sunken1", Flag("e27c4f5d-7c8d-4507-9d39-5af39ae06304", true)},
  {"sunken1", Flag("847c1e0c-4a54-4a9e-b82e-8474d91e95dd", true)},
  {"sunken1", Flag("9eae63a8-b073-418c-a508-c51a74339de6", true)},
  {"sunken1", Portal("blue haven")},
  {"sunken1", Visited("sunken/inside-001.level")},
  {"sunken1", Armor(2)},
  {"sunken1", Send("charm 2 2")},
  {"sunken1", EquipCharm(2, 2)},
  {"sunken1", CheckpointAt("djungle/sunken-entrance.level", -24, -5)},
  // sunken-boss
  {"sunken-boss", Secondary(3)},
  {"sunken-boss", EquipCycle(3)},
  {"sunken-boss", HeartOnce("92b5ce37-4bd6-4f56-93fa-55cc8cca6a12")},
  {"sunken-boss", CheckpointAt("sunken/boss-006.level", -11, 0)},
  // icepeak1
  {"icepeak1", Objective("MAIN_QUEST_4", 2)},
  {"icepeak1", Flag("green-orb-acquired", true)},
  {"icepeak1", CheckpointAt("icepeak/big-tree.level", 4, -4)},
  {"icepeak1", Visited("icepeak/big-tree.level")},
  {"icepeak1", Portal("Sunken Temple")},
  // icepeak2
  {"icepeak2", Sword(2)},
  {"icepeak2", MagnusAmmoOnce("710b86af-ebab-4560-830d-3ce995e1c6f0")},
  {"icepeak2", Quest("MAIN_QUEST_VOZADIDER_1")},
  {"icepeak2", Objective("MAIN_QUEST_VOZADIDER_1", 0)},
  {"icepeak2", Objective("MAIN_QUEST_VOZADIDER_1", 1)},
  {"icepeak2", Objective("ITEM_QUEST_GAUNTLET_5", 0)},
  {"icepeak2", Flag("vozadider-shrine-opened", true)},
  {"icepeak2", Flag("has_dark_mines_key", true)},
  {"icepeak2", Flag("has_gargoyle_key_2_key", true)},
  {"icepeak2", Flag("has_dark_mines_end_key", true)},
  {"icepeak2", Objective("VOZADIDER_CUNNING_QUEST", 0)},
  {"icepeak2", Objective("VOZADIDER_CUNNING_QUEST", 1)},
  {"icepeak2", Objective("VOZADIDER_BRAVERY_QUEST", 0)},
  {"icepeak2", Objective("VOZADIDER_BRAVERY_QUEST", 1)},
  {"icepeak2", Objective("VOZADIDER_BRAVERY_QUEST", 2)},
  {"icepeak2", Flag("elof-left", true)},
  {"icepeak2", Block("poison/poison-mappath-secret-01.level", -5, -6)},
  {"icepeak2", Block("poison/poison-mappath-secret-01.level", -5, -7)},
  {"icepeak2", Portal("Vozadider")},
  {"icepeak2", Portal("icepeak mountain")},
  {"icepeak2", Visited("vozadider/vozadider-05.level")},
  {"icepeak2", CheckpointAt("vozadider/house-mayor.level", -2, -13)},
  // icepeak3
  {"icepeak3", Number("bottle-level", 3)},
  {"icepeak3", Armor(3)},
  {"icepeak3", Objective("ITEM_QUEST_GAUNTLET_3", 0)},
  {"icepeak3", Objective("ITEM_QUEST_GAUNTLET_3", 1)},
  {"icepeak3", Quest("ITEM_QUEST_GAUNTLET_6")},
  {"icepeak3", Objective("ITEM_QUEST_GAUNTLET_6", 0)},
  {"icepeak3", Flag("0d5d3052-c3ca-4dce-8ecb-9a2e8bc61cb7", true)},
  {"icepeak3", Objective("MAIN_QUEST_VOZADIDER_1", 2)},
  {"icepeak3", Flag("572facc6-3b53-4925-9a4f-6822a64584aa", true)},
  {"icepeak3", CheckpointAt("icepeak-castle/entrance-01.level", 0, -3)},
  {"icepeak3", Visited("icepeak-castle/entrance-01.level")},
  // icepeak4
  {"icepeak4", Send("charm 1 2")},
  {"icepeak4", EquipCharm(1, 2)},
  {"icepeak4", Secondary(4)},
  {"icepeak4", Number("flint-ammo-max", 5)},
  {"icepeak4", EquipCycle(4)},
  {"icepeak4", Flag("icepeak-stone-fell", true)},
  {"icepeak4", DragonLight("f5563cdb-d801-4b1d-8d2a-eeb76539daab")},
  {"icepeak4", DragonLight("ed06ae5f-601b-4783-9de8-bcec28947b10")},
  {"icepeak4", HeartOnce("2f984183-3114-4322-b8ac-b3c7bc0d1fca")},
  {"icepeak4", Crystal("icepeak-castle/stone.level", -2, -5)},
  {"icepeak4", Crystal("icepeak-castle/stone.level", 0, -5)},
  {"icepeak4", CheckpointAt("icepeak-castle/entrance-02.level", -5, 5)},
  // sanctum
  {"sanctum", Flag("blue-orb-acquired", true)},
  {"sanctum", Objective("MAIN_QUEST_4", 3)},
  {"sanctum", CheckpointAt("duskspire/duskspire-15-orb.level", -6, -4)},
  {"sanctum", Visited("inner-sanctum/entrance-01.level")},
  {"sanctum", Quest("MAIN_QUEST_5")},
  {"sanctum", Portal("The Sewers")},
  // conduit
  {"conduit", Portal("Inner sanctum")},
  {"conduit", CheckpointAt("inner-sanctum/inner-008.level", -3, -4)},
  // ardur1
  {"ardur1", Flag("1fa81f17-8e8f-447b-906c-3aa19bdccf9e", true)},
  {"ardur1", Flag("4d582d1d-538f-4f18-b206-81c52f6023a0", true)},
  {"ardur1", CheckpointAt("inner-sanctum/inner-009.level", 0, -9)},
  {"ardur1", Quest("MAIN_QUEST_6")},
  // ardur2
  {"ardur2", Flag("f43d298e-84d0-49fa-9c1e-261e210afefe", true)},
  {"ardur2", Flag("66f79ffc-06e7-463f-be92-de567a62c996", true)},
  {"ardur2", Flag("99723d43-1fc6-40eb-9c89-96b6e2c403f7", true)},
  {"ardur2", Flag("938ca901-a276-4ef3-aa08-362e613ba213", true)},
  {"ardur2", Flag("872d085f-ecaa-447e-9a4e-613634e9fc82", true)},
  {"ardur2", CheckpointAt("ardur/machine-01.level", -12, -9)},
  // ardur3
  {"ardur3", BottleOnce("2b333975-5853-49e4-931a-a676c7d839be")},
  {"ardur3", BottleOnce("e60860f2-1ed8-45c6-af1b-29c194d5fa0c")},
  {"ardur3", BottleOnce("780dcc48-ea43-4966-b187-a624f2f5919d")},
  {"ardur3", FlintAmmoOnce("be8020e5-0a66-4aaa-8ce3-5323f59c97e3")},
  {"ardur3", FlintAmmoOnce("b7320187-7a42-4873-8c00-8ea826be0ac9")},
  {"ardur3", Flag("f3e5f52e-a700-44aa-be92-2b721a3288a8", true)},
  {"ardur3", Flag("f8a83c81-3be9-4e40-acc5-ec01f4a692e3", true)},
  {"ardur3", Flag("c99f9ecb-35d5-4166-a9bb-6af0f760b3f5", true)},
  {"ardur3", Flag("033d5fd8-c260-414f-829b-4539e268a8f9", true)},
  {"ardur3", Flag("44cc0572-61a5-45e6-bd23-65cd8d33fe56", true)},
  {"ardur3", Flag("fdf9a539-fffa-479f-8cfc-3d19bff1fdd3", true)},
  {"ardur3", Flag("bfd080e9-fe99-4cdf-bf9e-0abdc30c1ca4", true)},
  {"ardur3", Flag("ec9f22b3-3be6-4e54-ade5-a92bf932d497", true)},
  {"ardur3", Flag("852b4bd3-a245-45a0-9b27-8861b427783", true)},
  {"ardur3", Number("29b18f74-bc9b-408e-95fa-d6df95b91b82", 0)},
  {"ardur3", Number("b761a96b-06f0-4852-95c4-31f6c0023ea9", 1)},
  {"ardur3", Number("1e70ae8e-c906-4ea3-bd21-42a0d82ed26f", 2)},
  {"ardur3", Number("38337a97-81c0-4563-9ca6-8fb6b1ad0689", 3)},
  {"ardur3", Number("a6d14687-1cde-474a-8389-0e4a8792161f", 4)},
  {"ardur3", Flag("ddd6209f-124f-469b-b00f-96e0cb06c634", true)},
  {"ardur3", Flag("76925c7a-06bc-46fb-a4ea-195a9d25b22a", true)},
  {"ardur3", Flag("f43d298e-84d0-49fa-9c1e-261e210afefe", true)},
  {"ardur3", Flag("66f79ffc-06e7-463f-be92-de567a62c996", true)},
  {"ardur3", Flag("99723d43-1fc6-40eb-9c89-96b6e2c403f7", true)},
  {"ardur3", Flag("938ca901-a276-4ef3-aa08-362e613ba213", true)},
  {"ardur3", Flag("872d085f-ecaa-447e-9a4e-613634e9fc82", true)},
  {"ardur3", CheckpointAt("ardur/bosspath-01.level", -4, -3)},
};

} // namespace

// The bounds come from the array itself, so a new entry is picked up without a count to maintain.
// The table has static storage and lasts as long as the program.
Rows<Checkpoint> Checkpoints() { return {std::begin(CHECKPOINTS), std::end(CHECKPOINTS)}; }

// Hands out the rows of all checkpoints as one flat range. Rows of one checkpoint stand together,
// so a caller that wants a single checkpoint filters by id and keeps the order it finds.
Rows<Row> Steps() { return {std::begin(STEPS), std::end(STEPS)}; }

// Collects every distinct place a checkpoint can put the player, in the order of first appearance.
// The list is derived from STEPS on each call, so it cannot drift from the table. The 27
// Checkpoint rows give 25 places, because `ivystone2` repeats the spot of `ivystone1` and
// `poison2` that of `necro1`.
std::vector<Restart> Restarts() {
  std::vector<Restart> restarts;
  // Walks the rows and not CHECKPOINTS, since a checkpoint need not have a restart: `post-boss1`
  // consists of one RoomState row and adds nothing here.
  for (const Row& row : STEPS) {
    // The meaning of text, a and b depends on the op, so other rows must be skipped before those
    // members are read as a level and a position. A Block row, for example, also holds a level
    // with x and y.
    if (row.step.op != Op::Checkpoint) continue;
    // Undoes the packing done by CheckpointAt: text is the level, a is x and b is y.
    const Restart at{row.step.text, row.step.a, row.step.b};
    // All three parts have to match. `necro-boss` and `bone-post-boss` both use (13, -11) but in
    // different levels, so both places are kept. Capturing by reference is fine because the lambda
    // is used only within this pass of the loop.
    const auto same = [&at](const Restart& r) { return r.level == at.level && r.x == at.x && r.y == at.y; };
    // Adds the place only if it is not in the list yet; on an empty list none_of is true, so the
    // first one always goes in. The linear search keeps the table's order, which sorting to remove
    // duplicates would lose, and costs little for a few dozen rows.
    if (std::none_of(restarts.begin(), restarts.end(), same)) restarts.push_back(at);
  }
  // The caller gets a vector of its own and may reorder or trim it without touching the table.
  return restarts;
}

} // namespace Velkor::Progress
