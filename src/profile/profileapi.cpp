#include "profile/profileapi.h"

#include "app/exceptions.h"
#include "profile/profile.h"

#include <array>
#include <boost/filesystem.hpp>
#include <memory>
#include <stdexcept>

namespace Velkor::ProfileApi {

namespace {

std::wstring profile_Path;
std::unique_ptr<AreaInfoConfiguration> profile_Config;

const std::wstring& ProfileFilename(ProfileNumber::Profile slot) {
  static const std::array<std::wstring, 4> names{L"profile1.bin", L"profile2.bin", L"profile3.bin",
                                                 L"profile4.bin"};
  return names[static_cast<std::size_t>(slot)];
}

} // namespace

void UsePath(const std::wstring& folder) { profile_Path = folder; }

void UseConfiguration(const std::string& file) {
  profile_Config = std::make_unique<AreaInfoConfiguration>(file);
}

void ClearConfiguration() { profile_Config.reset(); }

std::wstring PathToProfile(ProfileNumber::Profile slot) {
  if (slot < ProfileNumber::One || slot > ProfileNumber::Four)
    throw std::out_of_range("No save slot " + std::to_string(static_cast<int>(slot)));
  return (boost::filesystem::path(profile_Path) / ProfileFilename(slot)).wstring();
}

bool ProfileExists(ProfileNumber::Profile slot) {
  return boost::filesystem::exists(boost::filesystem::path(PathToProfile(slot)));
}

void DeleteProfile(ProfileNumber::Profile slot) {
  boost::filesystem::remove(boost::filesystem::path(PathToProfile(slot)));
}

void CreateProfile(ProfileNumber::Profile slot, const std::string& name) {
  Profile profile(slot, ProfileConst::QUEST_FILE, Map::MAP_FILE, false);
  profile.data().name = name;
  profile.flush();
}

ProfileInfo* LoadProfileInfo(ProfileNumber::Profile slot) {
  if (!profile_Config) throw AreaConfigurationException("Did you forget to call ProfileApi::UseConfiguration?");
  const Profile profile(slot, ProfileConst::QUEST_FILE, Map::MAP_FILE, true);
  auto info = std::make_unique<ProfileInfo>();
  info->maxHitpoints = profile.getMaxHitpoints();
  info->gold = profile.gold();
  info->name = profile.name();
  info->area = profile_Config->resolveFromPath(profile.checkpointArea());
  return info.release();
}

} // namespace Velkor::ProfileApi
