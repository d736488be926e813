// Writes the level fuzzer's seeds into the folder given: small uncompressed levels, as
// ParseLevel reads them, with one record of every kind the loader treats apart.
// Usage: make_levelseeds tests/world/fuzzseeds/level
#include "content/levelwriter.h"
#include "support/seedfile.h"

#include <cstring>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  using namespace Velkor;
  if (argc != 2) {
    std::cerr << "usage: make_levelseeds <folder>\n";
    return 2;
  }
  const std::string folder = argv[1];

  LevelData empty;
  empty.levelName = "a/b.level";
  Tests::WriteSeedFile(folder + "/empty.level", Content::SerializeLevel(empty));

  // The fuzzer's index knows one resource, TILE; the rectangle takes a colour for its name.
  LevelData room;
  room.hasRoomScript = true;
  room.backgroundTrack = 2;
  room.levelName = "town-1/a.level";
  room.roomScript = "scripts/rooms/a.lua";
  room.backdropName = "TILE";
  const float bounds[8] = {-1, 3, -1, 1, -0.5f, 2.5f, -1, 1};
  std::memcpy(room.bounds, bounds, sizeof(bounds));
  room.resourceNames = {"#FF8000", "TILE"};
  room.nameList = {"alpha"};
  room.nameGroups = {{"g", {"x", "y"}}};
  LevelRecord tile;
  tile.kind = 1;
  tile.resourceIndex = 1;
  tile.scaleX = tile.scaleY = 1.0f;
  tile.hasInitialTrack = true;
  tile.arguments = {{"speed", "1.5", ParsedArg::NUMBER}, {"on", "false", ParsedArg::BOOLEAN},
                    {"label", "hi", ParsedArg::STRING}};
  LevelRecord box;
  box.kind = 2;
  LevelRecord rectangle;
  rectangle.kind = 3;
  rectangle.scaleX = rectangle.scaleY = 2.0f;
  LevelRecord portal;
  portal.kind = 7;
  portal.name0 = "east";
  portal.name1 = "west";
  portal.name2 = "town-1/b.level";
  LevelRecord snap;
  snap.kind = 8;
  snap.cameraSnapHeight = 0.5f;
  snap.parallaxEnabled = true;
  snap.parallaxAmount = 0.5f;
  room.records = {tile, box, rectangle, portal, snap};
  Tests::WriteSeedFile(folder + "/room.level", Content::SerializeLevel(room));
  return 0;
}
