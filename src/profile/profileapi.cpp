/*
 * Maps the four save slots to files in one folder, and creates, deletes or summarises them. The
 * folder and the area configuration are shared by all calls, so UsePath comes before work on a
 * slot file and UseConfiguration before LoadProfileInfo. Creating and summarising each go through
 * a short-lived Profile, which holds the slot's record meanwhile.
 */
#include "profile/profileapi.h"

#include "core/exceptions.h"
#include "core/utf8.h"
#include "profile/profile.h"

#include <array>
#include <boost/filesystem.hpp>
#include <memory>
#include <stdexcept>

namespace Velkor::ProfileApi {

namespace {

std::wstring profile_Path;
std::unique_ptr<AreaInfoConfiguration> profile_Config;

// The slot's file as UTF-8, like every other path of the game: a wide path handed to
// the filesystem library would be converted through the user's locale instead.
std::string SlotFile(ProfileNumber::Profile slot) {
  return (boost::filesystem::path(Utf8::FromWide(profile_Path)) / ProfileFilename(slot)).string();
}

} // namespace

const std::string& ProfileFilename(ProfileNumber::Profile slot) {
  static const std::array<std::string, 4> names{"profile1.bin", "profile2.bin", "profile3.bin", "profile4.bin"};
  // The check comes before the cast to an index, so None (4) throws instead of reading past the
  // four names; Two (1) gives profile2.bin.
  if (slot < ProfileNumber::One || slot > ProfileNumber::Four)
    throw std::out_of_range("No save slot " + std::to_string(static_cast<int>(slot)));
  return names[static_cast<std::size_t>(slot)];
}

void UsePath(const std::wstring& folder) { profile_Path = folder; }

void UseConfiguration(const std::string& file) {
  profile_Config = std::make_unique<AreaInfoConfiguration>(file);
}

void ClearConfiguration() { profile_Config.reset(); }

std::wstring PathToProfile(ProfileNumber::Profile slot) { return Utf8::ToWide(SlotFile(slot)); }

bool ProfileExists(ProfileNumber::Profile slot) { return boost::filesystem::exists(SlotFile(slot)); }

void DeleteProfile(ProfileNumber::Profile slot) { boost::filesystem::remove(SlotFile(slot)); }

bool CreateProfile(ProfileNumber::Profile slot, const std::string& name) {
  if (name.empty()) return false;
  Profile profile(slot, ProfileConst::QUEST_FILE, Map::MAP_FILE, false);
  profile.data().name = name;
  profile.flush();
  // A failed write does not throw out of flush but leaves the profile dirty, so the flag tells
  // whether the file was written.
  return !profile.dirty();
}

ProfileInfo* LoadProfileInfo(ProfileNumber::Profile slot) {
  if (!profile_Config) throw AreaConfigurationException("Did you forget to call ProfileApi::UseConfiguration?");
  const Profile profile(slot, ProfileConst::QUEST_FILE, Map::MAP_FILE, true);
  // Held by a unique_ptr until release, so an exception from the area lookup does not leak it.
  auto info = std::make_unique<ProfileInfo>();
  info->maxHitpoints = profile.getMaxHitpoints();
  info->gold = profile.gold();
  info->name = profile.name();
  info->area = profile_Config->resolveFromPath(profile.checkpointArea());
  return info.release();
}

} // namespace Velkor::ProfileApi
