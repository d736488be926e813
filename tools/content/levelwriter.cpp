/*
 * Writes level data in the binary form the game parses and stores it gzip-compressed under its
 * hashed path. SerializeLevel appends the fields one after another to a byte buffer, CompressLevel
 * packs the result, and WriteLevel does both before writing the file. No field carries a tag or an
 * offset, so the order of the calls is the format itself.
 */
#include "content/levelwriter.h"

#include <cstring>
#include <filesystem>

#include "core/atomicfile.h"
#include "content/packwriter.h"
#include "worlddata/levelpath.h"

namespace Velkor::Content {

namespace {

class LevelBytes {
public:
  // Appends the value's bytes in the host's order and without padding, so T sets the field's width
  // in the file. Callers name it to keep that width fixed.
  template <typename T>
  void put(T value) {
    char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    bytes_.append(raw, sizeof(T));
  }

  // The NUL is the sole end mark, as no length is stored; a NUL inside the text would cut the
  // string short.
  void putString(const std::string& text) {
    bytes_ += text;
    bytes_ += '\0';
  }

  void putCount(size_t count) { put<int32_t>(int32_t(count)); }

  std::string bytes_;
};

} // namespace

// The record count goes near the front, but the records themselves come last, after the name
// tables they index.
std::string SerializeLevel(const LevelData& data) {
  LevelBytes out;
  out.put<uint16_t>(data.tag);
  out.put<uint8_t>(data.hasRoomScript ? 1 : 0);
  out.putCount(data.records.size());
  out.put<int32_t>(data.backgroundTrack);
  out.putString(data.levelName);
  out.putString(data.roomScript);
  out.putString(data.backdropName);
  for (float bound : data.bounds) out.put<float>(bound);

  out.putCount(data.resourceNames.size());
  for (const auto& name : data.resourceNames) out.putString(name);
  out.putCount(data.nameList.size());
  for (const auto& name : data.nameList) out.putString(name);
  out.putCount(data.nameGroups.size());
  for (const auto& [key, names] : data.nameGroups) {
    out.putString(key);
    out.putCount(names.size());
    for (const auto& name : names) out.putString(name);
  }

  for (const LevelRecord& r : data.records) {
    // Nine floats, 36 bytes. The unused ones must be written too, or the fields behind them would
    // shift.
    for (float value : {r.x, r.y, r.z, r.scaleX, r.scaleY, r.unused0, r.unused1, r.parallaxAmount, r.cameraSnapHeight}) {
      out.put<float>(value);
    }
    out.put<uint8_t>(r.parallaxEnabled ? 1 : 0);
    out.put<uint8_t>(r.hasInitialTrack ? 1 : 0);
    out.put<int32_t>(r.kind);
    out.put<int32_t>(r.resourceIndex);
    out.put<int32_t>(r.initialTrack);
    // The count comes before the four strings, the arguments after them.
    out.putCount(r.arguments.size());
    out.putString(r.name0);
    out.putString(r.name1);
    out.putString(r.name2);
    out.putString(r.script);
    for (const ParsedArg& argument : r.arguments) {
      out.put<int32_t>(argument.type);
      out.putString(argument.name);
      out.putString(argument.value);
    }
  }
  return out.bytes_;
}

std::string CompressLevel(const std::string& bytes) { return Compress(bytes, Compression::Gzip); }

std::string WriteLevel(const std::string& root, const std::string& level, int state, const LevelData& data) {
  const std::filesystem::path path = std::filesystem::path(root) / LevelFilePath(level, state);
  // The folder is named after the first two hex digits of the hash and may not exist yet.
  std::filesystem::create_directories(path.parent_path());
  IO::WriteFileAtomically(path.string(), CompressLevel(SerializeLevel(data)));
  return path.string();
}

} // namespace Velkor::Content
