/*
 * Level loading runs in two steps that share no state: one function decompresses a level file into
 * a string under a size limit, the other parses that string into records. The parser moves a
 * single cursor forward through the bytes, so the order of the read calls is the file format and
 * cannot be changed freely. Each count is compared with the data left before space is reserved for
 * it. Errors carry the level's name, and those found by the cursor also carry its byte position.
 */
#include "worlddata/levelfile.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

#include <unistd.h>
#include <zlib.h>

#include "core/atomicfile.h"
#include "core/exceptions.h"

namespace Velkor {

namespace {

// The fixed part of an object record: nine floats, two flag bytes, four integers and
// four strings of at least their NUL each.
constexpr size_t MIN_RECORD_BYTES = 9 * 4 + 2 + 4 * 4 + 4;

// Reads values from level data in place, checking every read against the end.
class LevelReader {
public:
  // Both strings are kept by reference and must outlive the reader.
  LevelReader(const std::string& bytes, const std::string& level) : bytes_(bytes), level_(level) {}

  // Copies with memcpy because a value may start at an unaligned position after a string of odd
  // length. The bytes are taken in the machine's own order, which matches the format on
  // little-endian machines.
  template <typename T>
  T read(const char* what) {
    need(sizeof(T), what);
    T value;
    std::memcpy(&value, bytes_.data() + position_, sizeof(T));
    position_ += sizeof(T);
    return value;
  }

  // The NUL is stepped over but not returned, so an empty string still uses one byte.
  std::string readString(const char* what) {
    const size_t end = bytes_.find('\0', position_);
    if (end == std::string::npos) fail(std::string(what) + " has no terminating NUL");
    std::string text = bytes_.substr(position_, end - position_);
    position_ = end + 1;
    return text;
  }

  // A count of items that take at least minBytes each; negative counts are the caller's.
  int32_t readCount(const char* what, size_t minBytes) {
    const int32_t count = read<int32_t>(what);
    checkCount(count, minBytes, what);
    return count;
  }

  // Divides rather than multiplies, so a huge count cannot overflow the comparison. With 100 bytes
  // left and 58 per record, 100 / 58 = 1, so a count of 2 fails. Zero and negative counts pass.
  void checkCount(int32_t count, size_t minBytes, const char* what) const {
    if (count > 0 && size_t(count) > remaining() / minBytes) {
      fail(std::string(what) + " " + std::to_string(count) + " is larger than the data left");
    }
  }

  // One byte per item is the least possible, since even an empty string has its NUL. A negative
  // count raises a different exception type than damaged data does.
  int32_t readListCount(const char* what) {
    const int32_t count = readCount(what, 1);
    if (count < 0) throw std::length_error("Level " + level_ + ": negative " + what);
    return count;
  }

  // A negative count gives an empty list; the guard keeps it from becoming a huge reserve.
  std::vector<std::string> readStrings(const char* what, int32_t count) {
    std::vector<std::string> strings;
    if (count > 0) strings.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) strings.push_back(readString(what));
    return strings;
  }

  [[noreturn]] void fail(const std::string& problem) const {
    throw EngineException("Level " + level_ + " is damaged: " + problem + " (at byte " +
                          std::to_string(position_) + ")");
  }

private:
  // Cannot wrap below zero, because position_ moves only after a check or a found NUL and so never
  // passes the end.
  size_t remaining() const { return bytes_.size() - position_; }

  void need(size_t size, const char* what) const {
    if (remaining() < size) fail(std::string("data ends inside ") + what);
  }

  const std::string& bytes_;
  const std::string& level_;
  size_t position_ = 0;
};

LevelRecord ReadRecord(LevelReader& in, size_t resourceCount) {
  LevelRecord r;
  // The pointers stand in file order, which the loop below relies on.
  float* floats[] = {&r.x, &r.y, &r.z, &r.scaleX, &r.scaleY, &r.unused0, &r.unused1, &r.parallaxAmount,
                     &r.cameraSnapHeight};
  for (float* value : floats) *value = in.read<float>("an object record");
  // Placement turns these into boxes and grid cells (ints); none has a meaning when not finite.
  for (const float value : {r.x, r.y, r.z, r.scaleX, r.scaleY}) {
    if (!std::isfinite(value)) in.fail("an object record's place or scale is not a finite number");
  }
  // Read as a byte and compared, so that values other than 0 and 1 also count as true.
  r.parallaxEnabled = in.read<uint8_t>("an object record") != 0;
  r.hasInitialTrack = in.read<uint8_t>("an object record") != 0;
  r.kind = in.read<int32_t>("an object record");
  r.resourceIndex = in.read<int32_t>("an object record");
  // Checked here so that later code can use the index on the name table directly.
  if (r.resourceIndex < 0 || size_t(r.resourceIndex) >= resourceCount) {
    in.fail("resource index " + std::to_string(r.resourceIndex) + " is outside the name table of " +
            std::to_string(resourceCount));
  }
  r.initialTrack = in.read<int32_t>("an object record");
  // An argument holds an i32 type and two strings.
  const int32_t argumentCount = in.readCount("argument count", 6);
  r.name0 = in.readString("an object name");
  r.name1 = in.readString("an object name");
  r.name2 = in.readString("an object name");
  r.script = in.readString("an object script");
  for (int32_t i = 0; i < argumentCount; ++i) {
    ParsedArg argument;
    argument.type = in.read<int32_t>("an argument");
    argument.name = in.readString("an argument name");
    argument.value = in.readString("an argument value");
    r.arguments.push_back(std::move(argument));
  }
  return r;
}

} // namespace

std::string ReadLevelFile(const std::string& path, const std::string& level) {
  int descriptor = -1;
  try {
    // After release() this function has to close the descriptor. gzdopen takes it over when it
    // succeeds and gzclose then closes it; when gzdopen fails it is closed by hand.
    descriptor = IO::InputFile(path, LEVEL_FILE_MAX_BYTES).release();
  } catch (const IO::ReadError& e) {
    throw EngineException("Level " + level + ": cannot open " + path + ": " + e.reason());
  }
  gzFile file = gzdopen(descriptor, "rb");
  if (file == nullptr) {
    ::close(descriptor);
    throw EngineException("Level " + level + ": cannot open " + path);
  }

  // One byte more than allowed tells an oversized level from one that fills the buffer.
  std::string bytes(LEVEL_MAX_BYTES + 1, '\0');
  size_t filled = 0;
  int status = Z_OK;
  while (filled < bytes.size()) {
    // Each pass asks only for the space still free, so the buffer cannot be overrun.
    const int got = gzread(file, &bytes[filled], unsigned(bytes.size() - filled));
    if (got <= 0) {
      if (got < 0) gzerror(file, &status);
      break;
    }
    filled += size_t(got);
  }
  // A stream that is cut off can end with a plain 0 from gzread, and only gzerror tells it from a
  // proper end. It has to be asked before gzclose frees the handle.
  if (status == Z_OK) gzerror(file, &status);
  gzclose(file);

  if (status != Z_OK) throw EngineException("Level " + level + ": " + path + " is not a readable gzip stream");
  if (filled > LEVEL_MAX_BYTES) {
    throw EngineException("Level " + level + ": " + path + " holds more than " + std::to_string(LEVEL_MAX_BYTES) +
                          " bytes of data");
  }
  // Drops the unused zero bytes, which the parser would otherwise take for data and string ends.
  bytes.resize(filled);
  return bytes;
}

LevelData ParseLevel(const std::string& bytes, const std::string& level) {
  LevelReader in(bytes, level);
  LevelData data;
  data.tag = in.read<uint16_t>("the header");
  data.hasRoomScript = in.read<uint8_t>("the header") != 0;
  // The count stands in the header but the records come last, so it is only checked once
  // everything between has been read.
  const int32_t surfaceCount = in.read<int32_t>("the header");
  data.backgroundTrack = in.read<int32_t>("the header");
  data.levelName = in.readString("the level name");
  data.roomScript = in.readString("the room script");
  data.backdropName = in.readString("the backdrop name");
  for (float& bound : data.bounds) bound = in.read<float>("the bounds");

  data.resourceNames = in.readStrings("a resource name", in.readListCount("resource name count"));
  data.nameList = in.readStrings("a name list entry", in.readListCount("name list count"));
  const int32_t groupCount = in.readListCount("name group count");
  for (int32_t g = 0; g < groupCount; ++g) {
    std::string key = in.readString("a name group key");
    // A group holds an i32 count; a negative count reads no names.
    const int32_t count = in.readCount("name group size", 1);
    data.nameGroups.emplace_back(std::move(key), in.readStrings("a name group entry", count));
  }

  // Must come before the cast for reserve, where a negative number would turn into an enormous
  // size.
  if (surfaceCount < 0) throw std::length_error("Level " + level + ": negative surface count");
  // Checked here, where the records begin.
  in.checkCount(surfaceCount, MIN_RECORD_BYTES, "surface count");
  data.records.reserve(size_t(surfaceCount));
  for (int32_t i = 0; i < surfaceCount; ++i) data.records.push_back(ReadRecord(in, data.resourceNames.size()));
  return data;
}

} // namespace Velkor
