#pragma once

#include "profile/profiledata.h"

#include <array>
#include <cstddef>
#include <string>

namespace Velkor {

constexpr std::array<unsigned char, 4> MAGIC_HEADER{0x5E, 0x71, 0xA4, 0x2C};
constexpr int32_t CURRENT_VERSION = 3;

// The bytes of a version-3 save file.
std::string SerializeBytes(const ProfileData& data);

// A finished game's save holds a few hundred rooms in each room list and the values its
// scripts keep, well under 1 MiB: a larger file is no save of this game.
constexpr std::size_t MAX_SAVE_BYTES = std::size_t{16} << 20;

// Replaces the file at path whole (never in place), so a failed or interrupted save
// leaves the previous file as it was. A record whose file would exceed MAX_SAVE_BYTES is
// not written. Logs the reason and returns false on failure.
bool Serialize(const ProfileData& data, const std::wstring& path);

// Reads a save file of version 0 to 3. A file that is not a regular one or is larger than
// MAX_SAVE_BYTES, and a damaged one (wrong magic, unknown version, ending early, a count
// larger than the data or the array it fills, an index out of range), is refused with a
// ProfileException that names the file.
ProfileData Deserialize(const std::wstring& path);
// The same for bytes already in memory; name is used in the error messages.
ProfileData DeserializeBytes(const std::string& bytes, const std::string& name);

} // namespace Velkor
