// Writes the save reader fuzzer's seeds into the folder given: a new profile and one with
// every kind of record filled in, as the game writes them.
// Usage: make_profileseeds tests/profile/fuzzseeds/profile
#include "profile/serializer.h"
#include "support/seedfile.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
  using namespace Velkor;
  if (argc != 2) {
    std::cerr << "usage: make_profileseeds <folder>\n";
    return 2;
  }
  const std::string folder = argv[1];
  Tests::WriteSeedFile(folder + "/new.bin", SerializeBytes(ProfileData()));

  ProfileData data;
  data.name = "Ann";
  data.checkpointArea = "town-1/a.level";
  data.gold = 47;
  data.sword = 2;
  data.maxHitpoints = 10;
  data.specialUnlocked = true;
  data.spawnPosition = Vector2(0.5f, -0.25f);
  data.numbers = {{"n", 2}};
  data.booleans = {{"b", true}};
  data.roomsVisited = {{"r", true}};
  data.roomsShown = {{"r", true}};
  data.levelStates = {{"r", 2}};
  data.objectives = {{"Q", {0, 7}}};
  data.portals = {"p"};
  data.roomIcons = {{"r", "i"}};
  data.mapPortals = {{"r", {"p"}}};
  data.doors = {{"r", {"d"}}};
  data.unlockedQuests = {"Q"};
  data.legacyCharms[0][1] = {"o", "c"};
  data.charmUnlocked[1] = {true, false, false, false, true};
  data.equippedCharms[CharmType::Magic] = 4;
  data.questsSeen = {"Q"};
  data.roomOfDeath = "r";
  Tests::WriteSeedFile(folder + "/filled.bin", SerializeBytes(data));
  return 0;
}
