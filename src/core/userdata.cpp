/*
 * Finds the per-user folder: the override once OverridePath() has set one, otherwise a fixed
 * subfolder of the home in the password database, looked up on each call.
 */
#include "core/userdata.h"

#include "core/utf8.h"

#include <boost/filesystem.hpp>
#include <pwd.h>
#include <stdexcept>
#include <unistd.h>

std::wstring GetUserPath() {
  const passwd* entry = getpwuid(getuid());
  // An empty home would turn the path below into one at the file system root.
  if (entry == nullptr || entry->pw_dir == nullptr || entry->pw_dir[0] == '\0')
    throw std::runtime_error("No home folder: user id " + std::to_string(getuid()) +
                             " has no entry in the password database");
  const std::string path = std::string(entry->pw_dir) + "/.local/share/Quorvhollow/Duskspire";
  return Velkor::Utf8::ToWide(path);
}

namespace Velkor::UserData {

namespace {
bool isOverridden = false;
std::string overriddenPath;
} // namespace

std::wstring Path() {
  // The flag decides, not the text, so an empty override counts too.
  if (isOverridden) return Utf8::ToWide(overriddenPath);
  return GetUserPath();
}

void OverridePath(const std::string& path) {
  overriddenPath = path;
  isOverridden = true;
}

void CreatePath() {
  boost::filesystem::create_directories(Utf8::FromWide(GetUserPath()));
}

} // namespace Velkor::UserData
