#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The binary level format as plain records, and the checked reader for it. Level
// files are gzip streams of at most LEVEL_MAX_BYTES, named after the SHA-1 of the
// level's file name (see LevelFilePath in worlddata/levelpath.h). All numbers are little-endian; a string is
// ended by one NUL byte.
namespace Velkor {

constexpr size_t LEVEL_MAX_BYTES = 262144;
// Stored as is or compressed, a level's file is barely larger than its data.
constexpr size_t LEVEL_FILE_MAX_BYTES = 2 * LEVEL_MAX_BYTES;

// One script argument of an object record.
struct ParsedArg {
  enum Type : int32_t { NUMBER = 0, BOOLEAN = 1, STRING = 2 };
  std::string name;
  std::string value; // the text as stored
  int32_t type = NUMBER;
};

// One placed object, in file order.
struct LevelRecord {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float scaleX = 0.0f;
  float scaleY = 0.0f;
  float unused0 = 0.0f;
  float unused1 = 0.0f;
  float parallaxAmount = 1.0f;
  float cameraSnapHeight = 0.0f;
  bool parallaxEnabled = false;
  bool hasInitialTrack = false;
  int32_t kind = 0;
  int32_t resourceIndex = 0; // into LevelData::resourceNames
  int32_t initialTrack = 0;
  std::string name0; // edge portals: own id
  std::string name1; // edge portals: arrival id in the target room
  std::string name2; // edge portals: target level
  std::string script;
  std::vector<ParsedArg> arguments;
};

struct LevelData {
  uint16_t tag = 0; // stored, never read
  bool hasRoomScript = false;
  int32_t backgroundTrack = 0;
  std::string levelName;
  std::string roomScript;
  std::string backdropName;
  // Level min x, max x, min y, max y, then the view bounds in the same order.
  float bounds[8] = {};
  std::vector<std::string> resourceNames;
  std::vector<std::string> nameList;
  std::vector<std::pair<std::string, std::vector<std::string>>> nameGroups; // file order
  std::vector<LevelRecord> records;
};

// Decompresses a level file (gzip, or stored as is), opened through IO::InputFile. A
// missing or unreadable file, one that is not a regular file or is larger than
// LEVEL_FILE_MAX_BYTES, a damaged stream or more than LEVEL_MAX_BYTES of data throws
// EngineException naming level.
std::string ReadLevelFile(const std::string& path, const std::string& level);

// Parses level data with every read checked: data ending early, a string without its
// NUL, a count larger than the data left or a resource index outside the name table
// throw EngineException naming level; a negative count throws std::length_error.
LevelData ParseLevel(const std::string& bytes, const std::string& level);

} // namespace Velkor
