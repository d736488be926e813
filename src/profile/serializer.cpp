/*
 * Turns a ProfileData into one untagged byte stream and back. Since nothing in the stream names a
 * field, readers must consume fields in exactly the order SerializeBytes writes them. Each
 * version's reader calls the one before it and then reads what that version appended, so a new
 * field belongs at the end, under a new version. ByteReader keeps a single offset, checks it
 * before every read and throws ProfileException on bad data. Writing builds all bytes in memory
 * before the file is touched and reports failure as false.
 */
#include "profile/serializer.h"

#include "core/atomicfile.h"
#include "core/exceptions.h"
#include "core/logger.h"
#include "core/utf8.h"

#include <cstring>
#include <stdexcept>

namespace Velkor {

namespace {

// Little-endian, no padding: the host is x86-64, so values are copied as they lie in memory.
class ByteWriter {
public:
  // Callers spell out T, which fixes the width in the file whatever type the field has.
  template <typename T>
  void scalar(T value) {
    static_assert(std::is_arithmetic_v<T>);
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out_.append(bytes, sizeof(T));
  }
  void flag(bool value) { scalar<uint8_t>(value ? 1 : 0); }
  // Counts and lengths take 64 bits, matching COUNT_BYTES and STRING_BYTES on the reading side.
  void count(std::size_t n) { scalar<uint64_t>(n); }
  // The length comes first and no terminator follows, so zero bytes inside a string survive. "ab"
  // takes 8 + 2 = 10 bytes.
  void text(const std::string& s) {
    count(s.size());
    out_ += s;
  }
  void position(const Vector2& v) {
    scalar<float>(v.x);
    scalar<float>(v.y);
  }
  // Moves the buffer out, so this is the writer's last call.
  std::string take() { return std::move(out_); }

private:
  std::string out_;
};

// Keeps references to the bytes and the name, so both must outlive the reader.
class ByteReader {
public:
  ByteReader(const std::string& bytes, const std::string& name) : bytes_(bytes), name_(name) {}

  [[noreturn]] void refuse(const std::string& why) const {
    throw ProfileException("Refusing damaged save file '" + name_ + "' (at byte " +
                           std::to_string(offset_) + "): " + why);
  }

  template <typename T>
  T scalar() {
    static_assert(std::is_arithmetic_v<T>);
    // Checked before the copy, so a truncated file is refused instead of being read past its end.
    need(sizeof(T));
    T value;
    // The offset can fall on any byte, so the value is copied out rather than read through a cast
    // pointer.
    std::memcpy(&value, bytes_.data() + offset_, sizeof(T));
    offset_ += sizeof(T);
    return value;
  }
  bool flag() { return scalar<uint8_t>() != 0; }
  std::string text() {
    const uint64_t length = scalar<uint64_t>();
    // Compared as 64 bits and against what is left: adding a huge length to the offset could wrap
    // around and pass.
    if (length > remaining()) refuse("a string of " + std::to_string(length) + " bytes exceeds the data");
    std::string s = bytes_.substr(offset_, static_cast<std::size_t>(length));
    offset_ += static_cast<std::size_t>(length);
    return s;
  }
  Vector2 position() {
    // x is read in its own statement because the order in which arguments are evaluated is
    // unspecified; two reads in one call could swap x and y.
    const float x = scalar<float>();
    return Vector2(x, scalar<float>());
  }
  // A list count, checked against what its entries need at least.
  std::size_t count(std::size_t minEntryBytes) {
    const uint64_t n = scalar<uint64_t>();
    // Dividing avoids the overflow that n * minEntryBytes could have. With 100 bytes left and
    // entries of at least 16 bytes, 6 is accepted and 7 refused. The divisor must not be zero.
    if (n > remaining() / minEntryBytes)
      refuse("a count of " + std::to_string(n) + " entries exceeds the data");
    return static_cast<std::size_t>(n);
  }
  // A count of a fixed array of CHARMS_PER_KIND entries.
  std::size_t arrayCount(std::size_t minEntryBytes) {
    // A smaller count is accepted; the callers then leave the remaining array entries as they
    // were.
    const std::size_t n = count(minEntryBytes);
    if (n > CHARMS_PER_KIND) refuse("a count of " + std::to_string(n) + " exceeds an array of 5");
    return n;
  }

private:
  // Cannot wrap below zero, because the offset advances only after a check against this value.
  std::size_t remaining() const { return bytes_.size() - offset_; }
  void need(std::size_t n) const {
    if (n > remaining()) refuse("the file ends early");
  }

  const std::string& bytes_;
  const std::string& name_;
  std::size_t offset_ = 0;
};

// The least a string can take: an empty one is just its length. COUNT_BYTES is likewise the size
// of an empty list.
constexpr std::size_t STRING_BYTES = 8;
constexpr std::size_t COUNT_BYTES = 8;

// Maps and sets keep the first occurrence of a repeated key.
template <typename Value, typename ReadValue>
void ReadMap(ByteReader& in, std::unordered_map<std::string, Value>& map, std::size_t minValueBytes,
             ReadValue readValue) {
  // The minimum covers key and value together: a map of flags needs 8 + 1 = 9 bytes per entry.
  const std::size_t n = in.count(STRING_BYTES + minValueBytes);
  for (std::size_t i = 0; i < n; ++i) {
    // Key and value are read in separate statements to keep the file's order. A repeated key still
    // has its value read, or the offset would be wrong for the next entry.
    std::string key = in.text();
    Value value = readValue();
    map.emplace(std::move(key), std::move(value));
  }
}

void ReadStringSet(ByteReader& in, std::unordered_set<std::string>& set) {
  const std::size_t n = in.count(STRING_BYTES);
  for (std::size_t i = 0; i < n; ++i) set.insert(in.text());
}

void ReadBoolMap(ByteReader& in, std::unordered_map<std::string, bool>& map) {
  ReadMap(in, map, 1, [&] { return in.flag(); });
}

void ReadStringSetMap(ByteReader& in, std::unordered_map<std::string, std::unordered_set<std::string>>& map) {
  // The smallest inner set is a bare count, hence COUNT_BYTES as the least size of a value.
  ReadMap(in, map, COUNT_BYTES, [&] {
    std::unordered_set<std::string> set;
    ReadStringSet(in, set);
    return set;
  });
}

void ReadArray(ByteReader& in, LegacyCharms& charms) {
  // Each entry is two strings, so at least 16 bytes.
  const std::size_t n = in.arrayCount(2 * STRING_BYTES);
  for (std::size_t i = 0; i < n; ++i) {
    charms[i].first = in.text();
    charms[i].second = in.text();
  }
}

void ReadFlags(ByteReader& in, CharmFlags& flags) {
  const std::size_t n = in.arrayCount(1);
  for (std::size_t i = 0; i < n; ++i) flags[i] = in.flag();
}

// Entries come out in hash order, so equal sets may give different bytes. Readers do not depend on
// the order.
void WriteStringSet(ByteWriter& out, const std::unordered_set<std::string>& set) {
  out.count(set.size());
  for (const auto& s : set) out.text(s);
}

void WriteBoolMap(ByteWriter& out, const std::unordered_map<std::string, bool>& map) {
  out.count(map.size());
  for (const auto& [key, value] : map) {
    out.text(key);
    out.flag(value);
  }
}

void WriteStringSetMap(ByteWriter& out, const std::unordered_map<std::string, std::unordered_set<std::string>>& map) {
  out.count(map.size());
  for (const auto& [key, set] : map) {
    out.text(key);
    WriteStringSet(out, set);
  }
}

} // namespace

namespace v0 {
// The base layout that all later versions start with. Adding, removing or reordering a read here
// would shift everything after it for every version.
void Deserialize(ByteReader& in, ProfileData& data) {
  data.name = in.text();
  data.checkpointArea = in.text();
  data.accountSize = in.scalar<uint32_t>();
  data.goldInAccount = in.scalar<uint32_t>();
  data.equippedIndex = in.scalar<int32_t>();
  data.unlockedSecondary = in.scalar<uint32_t>();
  data.equipCycle = in.scalar<uint32_t>();
  data.gold = in.scalar<uint32_t>();
  data.enemiesKilled = in.scalar<uint32_t>();
  data.sword = in.scalar<int32_t>();
  data.armor = in.scalar<int32_t>();
  data.maxHitpoints = in.scalar<int32_t>();
  data.specialUnlocked = in.flag();
  data.spawnPosition = in.position();
  // The literal minimum is the size of the value read: 8 for a double here, 4 for the int32_t of
  // levelStates.
  ReadMap(in, data.numbers, 8, [&] { return in.scalar<double>(); });
  ReadBoolMap(in, data.booleans);
  ReadBoolMap(in, data.roomsVisited);
  ReadBoolMap(in, data.roomsShown);
  ReadMap(in, data.levelStates, 4, [&] { return in.scalar<int32_t>(); });
  // Each value is itself a counted list, so it needs at least its count. The inner count is then
  // checked against 4 bytes per entry.
  ReadMap(in, data.objectives, COUNT_BYTES, [&] {
    std::unordered_set<int32_t> done;
    const std::size_t n = in.count(4);
    for (std::size_t i = 0; i < n; ++i) done.insert(in.scalar<int32_t>());
    return done;
  });
  ReadStringSet(in, data.portals);
  ReadMap(in, data.roomIcons, STRING_BYTES, [&] { return in.text(); });
  ReadStringSetMap(in, data.mapPortals);
  ReadStringSetMap(in, data.doors);
  // Kept as a list, so the file's order and any repeated ids are preserved.
  const std::size_t quests = in.count(STRING_BYTES);
  for (std::size_t i = 0; i < quests; ++i) data.unlockedQuests.push_back(in.text());
  for (auto& charms : data.legacyCharms) ReadArray(in, charms);
  // The file's entries replace the defaults entirely.
  data.equippedCharms.clear();
  // Each pair is two 4-byte integers.
  const std::size_t equipped = in.count(8);
  for (std::size_t i = 0; i < equipped; ++i) {
    const int32_t kind = in.scalar<int32_t>();
    const int32_t index = in.scalar<int32_t>();
    // Checked before the cast, so no CharmType is made from a number outside 0 to CHARM_KINDS - 1.
    // For the index, -1 is accepted as well.
    if (kind < 0 || kind >= CHARM_KINDS) in.refuse("unknown charm kind " + std::to_string(kind));
    if (index < -1 || index >= CHARMS_PER_KIND) in.refuse("charm index " + std::to_string(index) + " out of range");
    data.equippedCharms.emplace(static_cast<CharmType>(kind), index);
  }
}
} // namespace v0

namespace v1 {
// Versions 2 and 3 run through this derivation too, but the flags they store are read afterwards
// and replace it. Entries past the third keep the value ProfileData gave them.
void Deserialize(ByteReader& in, ProfileData& data) {
  v0::Deserialize(in, data);
  ReadStringSet(in, data.questsSeen);
  // Old files knew three charms per kind, unlocked when their legacy record is filled in.
  for (int kind = 0; kind < CHARM_KINDS; ++kind)
    for (int i = 0; i < 3; ++i) data.charmUnlocked[kind][i] = !data.legacyCharms[kind][i].first.empty();
}
} // namespace v1

namespace v2 {
// Must run after v1, whose derived flags would otherwise overwrite the stored ones. If a stored
// list is shorter than the array, the entries it does not reach keep v1's result.
void Deserialize(ByteReader& in, ProfileData& data) {
  v1::Deserialize(in, data);
  for (auto& flags : data.charmUnlocked) ReadFlags(in, flags);
}
} // namespace v2

namespace v3 {
void Deserialize(ByteReader& in, ProfileData& data) {
  v2::Deserialize(in, data);
  data.roomOfDeath = in.text();
  data.deathPosition = in.position();
}
} // namespace v3

// Writes CURRENT_VERSION whatever data.version says, so saving a profile loaded from an older file
// upgrades it.
std::string SerializeBytes(const ProfileData& data) {
  ByteWriter out;
  // The magic goes out byte by byte, so its order in the file is that of the array.
  for (unsigned char byte : MAGIC_HEADER) out.scalar<uint8_t>(byte);
  out.scalar<int32_t>(CURRENT_VERSION);
  out.text(data.name);
  out.text(data.checkpointArea);
  out.scalar<uint32_t>(data.accountSize);
  out.scalar<uint32_t>(data.goldInAccount);
  out.scalar<int32_t>(data.equippedIndex);
  out.scalar<uint32_t>(data.unlockedSecondary);
  out.scalar<uint32_t>(data.equipCycle);
  out.scalar<uint32_t>(data.gold);
  out.scalar<uint32_t>(data.enemiesKilled);
  out.scalar<int32_t>(data.sword);
  out.scalar<int32_t>(data.armor);
  out.scalar<int32_t>(data.maxHitpoints);
  out.flag(data.specialUnlocked);
  out.position(data.spawnPosition);
  out.count(data.numbers.size());
  for (const auto& [key, value] : data.numbers) {
    out.text(key);
    out.scalar<double>(value);
  }
  WriteBoolMap(out, data.booleans);
  WriteBoolMap(out, data.roomsVisited);
  WriteBoolMap(out, data.roomsShown);
  out.count(data.levelStates.size());
  for (const auto& [key, state] : data.levelStates) {
    out.text(key);
    out.scalar<int32_t>(state);
  }
  out.count(data.objectives.size());
  for (const auto& [quest, done] : data.objectives) {
    out.text(quest);
    out.count(done.size());
    for (int32_t objective : done) out.scalar<int32_t>(objective);
  }
  WriteStringSet(out, data.portals);
  out.count(data.roomIcons.size());
  for (const auto& [level, icon] : data.roomIcons) {
    out.text(level);
    out.text(icon);
  }
  WriteStringSetMap(out, data.mapPortals);
  WriteStringSetMap(out, data.doors);
  out.count(data.unlockedQuests.size());
  for (const auto& quest : data.unlockedQuests) out.text(quest);
  for (const auto& charms : data.legacyCharms) {
    // The full array is written with its count, empty entries included, which is the largest count
    // arrayCount accepts.
    out.count(CHARMS_PER_KIND);
    for (const auto& [first, second] : charms) {
      out.text(first);
      out.text(second);
    }
  }
  out.count(data.equippedCharms.size());
  for (const auto& [kind, index] : data.equippedCharms) {
    // The enum's numeric value is stored, so renumbering CharmType would change the meaning of
    // existing saves.
    out.scalar<int32_t>(static_cast<int32_t>(kind));
    out.scalar<int32_t>(index);
  }
  // The version 0 layout ends above. What follows is appended per version: questsSeen for 1,
  // charmUnlocked for 2, and the place of death for 3.
  WriteStringSet(out, data.questsSeen);
  for (const auto& flags : data.charmUnlocked) {
    out.count(CHARMS_PER_KIND);
    for (bool flag : flags) out.flag(flag);
  }
  out.text(data.roomOfDeath);
  out.position(data.deathPosition);
  return out.take();
}

bool Serialize(const ProfileData& data, const std::wstring& path) {
  try {
    // Inside the try block, so an exception from converting the path also becomes a logged false.
    const std::string name = Utf8::FromWide(path);
    const std::string bytes = SerializeBytes(data);
    // The reader refuses a larger file: writing it would lose the save it replaces.
    if (bytes.size() > MAX_SAVE_BYTES)
      throw std::runtime_error("'" + name + "' would be " + std::to_string(bytes.size()) + " bytes, more than the " +
                               std::to_string(MAX_SAVE_BYTES) + " a save may hold; the file is kept as it was");
    IO::WriteFileAtomically(name, bytes);
    return true;
  } catch (const std::exception& e) {
    Log::Write(Log::warn, std::string("Failed to write save: ") + e.what());
    return false;
  }
}

ProfileData DeserializeBytes(const std::string& bytes, const std::string& name) {
  ByteReader in(bytes, name);
  // The magic is checked before the version, so a foreign file is reported as such and not as an
  // unknown version.
  for (unsigned char expected : MAGIC_HEADER)
    if (in.scalar<uint8_t>() != expected) in.refuse("not a save file (wrong magic)");
  // Filled locally and returned only when complete: a refusal part-way throws, and the caller
  // never sees a half-read profile.
  ProfileData data;
  data.version = in.scalar<int32_t>();
  switch (data.version) {
    case 0: v0::Deserialize(in, data); break;
    case 1: v1::Deserialize(in, data); break;
    case 2: v2::Deserialize(in, data); break;
    case 3: v3::Deserialize(in, data); break;
    // refuse does not return, so reaching the return below means one of the readers ran to its
    // end.
    default: in.refuse("unknown version " + std::to_string(data.version));
  }
  return data;
}

ProfileData Deserialize(const std::wstring& path) {
  const std::string name = Utf8::FromWide(path);
  std::string bytes;
  try {
    bytes = IO::ReadWholeFile(name, MAX_SAVE_BYTES);
  } catch (const IO::ReadError& e) {
    // Translated so that a file that cannot be read and a damaged one reach the caller as the same
    // exception type.
    throw ProfileException("Cannot read save file '" + name + "': " + e.reason());
  }
  return DeserializeBytes(bytes, name);
}

} // namespace Velkor
