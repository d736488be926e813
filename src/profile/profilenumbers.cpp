/*
 * Wraps a profile's number lookup in a callable that fetches the current value at each call.
 */
#include "profile/profilenumbers.h"

#include "profile/profile.h"

namespace Velkor {

IO::ProfileNumbers ProfileNumbersOf(const Profile* profile) {
  if (profile == nullptr) return {};
  return [profile](const std::string& key) { return profile->getNumber(key); };
}

} // namespace Velkor
