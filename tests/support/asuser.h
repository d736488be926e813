#pragma once

#include "support/tempdir.h"

#include <optional>
#include <string>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <utility>

namespace Velkor::Tests {

// Files opened as an ordinary user, for whom modes hold. Under root, who opens anything, that
// is the user nobody, on the calling thread only (its file-system ids) while an AsUser lives;
// otherwise the process's own user, unchanged.
class AsUser {
public:
  AsUser() : active_(::geteuid() == 0) {
    if (!active_) return;
    ::setfsgid(NOBODY);
    ::setfsuid(NOBODY);
  }
  ~AsUser() {
    if (!active_) return;
    ::setfsuid(0);
    ::setfsgid(0);
  }
  AsUser(const AsUser&) = delete;
  AsUser& operator=(const AsUser&) = delete;

  // False when running as root and the file-system user could not be changed.
  bool holds() const { return !active_ || ::setfsuid(static_cast<uid_t>(-1)) == NOBODY; }

  // Makes what stands at path (not a link's file) that user's own.
  static void Give(const std::string& path) {
    if (::geteuid() == 0) (void)::lchown(path.c_str(), NOBODY, NOBODY);
  }
  // Lets that user's group, and not the user, own what stands at path.
  static void GiveGroup(const std::string& path) {
    if (::geteuid() == 0) (void)::lchown(path.c_str(), 0, NOBODY);
  }
  // The test process's per-user folder and its log, which the game's user owns.
  static void GiveUserFolder() {
    Give(UserFolder());
    Give(UserFolder() + "/engine.log");
  }

private:
  static constexpr uid_t NOBODY = 65534;
  bool active_;
};

// A folder that user may read but not write, while it lives: a shared folder. Its files are
// written in it beforehand and given to the user where they should be theirs.
class ClosedFolder {
public:
  explicit ClosedFolder(std::string path) : path_(std::move(path)) { ::chmod(path_.c_str(), 0555); }
  // Open again, so that its files can be removed.
  ~ClosedFolder() { ::chmod(path_.c_str(), 0755); }
  ClosedFolder(const ClosedFolder&) = delete;
  ClosedFolder& operator=(const ClosedFolder&) = delete;

private:
  std::string path_;
};

// A link of the user's in linkFolder to file, whose folder is the user's too or, with closed,
// one they cannot write while the result lives (a shared folder).
inline std::optional<ClosedFolder> ShareThroughLink(const std::string& linkFolder, const std::string& file,
                                                    bool closed) {
  AsUser::GiveUserFolder();
  AsUser::Give(linkFolder);
  AsUser::Give(file);
  const std::string folder = file.substr(0, file.rfind('/'));
  if (closed) return std::optional<ClosedFolder>(std::in_place, folder);
  AsUser::Give(folder);
  return std::nullopt;
}

} // namespace Velkor::Tests
