#pragma once

#include "profile/profiledata.h"
#include "worlddata/areainfoconfiguration.h"

#include <string>

namespace Velkor {

// The summary of one slot that the save-slot screen shows.
struct ProfileInfo {
  int32_t maxHitpoints = 0;
  uint32_t gold = 0;
  std::string name;
  AreaInfo area;
};

// The four save slots, without a running game. A slot number outside 0..3 raises std::out_of_range.
namespace ProfileApi {

void UsePath(const std::wstring& folder);
void UseConfiguration(const std::string& file);
void ClearConfiguration();
// The slot's file name in the folder, "profile1.bin" to "profile4.bin".
const std::string& ProfileFilename(ProfileNumber::Profile slot);
std::wstring PathToProfile(ProfileNumber::Profile slot);
bool ProfileExists(ProfileNumber::Profile slot);
// A missing file is no error.
void DeleteProfile(ProfileNumber::Profile slot);
// Creates the slot's profile, or renames the one it holds, and saves it; false when the
// file was not written. A damaged slot file is refused with a ProfileException and left as it is.
bool CreateProfile(ProfileNumber::Profile slot, const std::string& name);
// Owned by the caller. Throws AreaConfigurationException before UseConfiguration, and
// ProfileException for a damaged slot file (which stays untouched).
ProfileInfo* LoadProfileInfo(ProfileNumber::Profile slot);

} // namespace ProfileApi

} // namespace Velkor
