#include "core/atomicfile.h"

#include "core/logger.h"

#include <algorithm>
#include <boost/filesystem.hpp>
#include <cctype>
#include <cerrno>
#include <sys/stat.h>
#include <cstring>
#include <fcntl.h>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <random>
#include <set>
#include <stdexcept>
#include <unistd.h>
#include <utility>

namespace Velkor::IO {

namespace {

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// shown is the file as errors name it, quoted.
[[noreturn]] void fail(const std::string& what, const std::string& shown) {
  throw std::runtime_error(what + " " + shown + ": " + std::strerror(errno));
}

// A temporary is "<target>.dusktmp-XXXXXX.part": the marks around its six random
// letters or digits keep a user's own "profile1.bin.backup" or "config.json.old123" safe
// from the clean-up at start.
const std::string TEMP_MARK = ".dusktmp-";
const std::string TEMP_END = ".part";
constexpr std::size_t TEMP_RANDOM = 6;

bool IsTemporaryOf(const std::string& name, const std::string& target) {
  const std::string head = target + TEMP_MARK;
  if (name.size() != head.size() + TEMP_RANDOM + TEMP_END.size()) return false;
  if (name.compare(0, head.size(), head) != 0) return false;
  if (name.compare(name.size() - TEMP_END.size(), TEMP_END.size(), TEMP_END) != 0) return false;
  for (std::size_t i = head.size(); i < head.size() + TEMP_RANDOM; ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

void writeAll(int fd, const std::string& contents, const std::string& path) {
  size_t done = 0;
  while (done < contents.size()) {
    const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail("Failed to write", Quoted(path));
    }
    done += static_cast<size_t>(n);
  }
}

// Where the new contents go: the name itself, or, when the name is a link that leads to a
// regular file, that file, so the link stays (a save kept in a synced folder through a link
// goes on leading there). A link that leads nowhere, round in a loop or to no regular file
// is replaced as any other name.
struct Destination {
  std::string path;
  std::string shown;
  bool throughLink = false;
};

Destination DestinationOf(const std::string& path) {
  const Destination itself{path, Quoted(path), false};
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return itself;
  char* const resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return itself;
  const std::string file(resolved);
  std::free(resolved);
  if (::stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return itself;
  return {file, Quoted(path) + " (a link to " + Quoted(file) + ")", true};
}

// mkstemp would create the file 0600; created 0666 here, it takes the user's umask (or the
// folder's default ACL) as any new file of theirs does.
int CreateTemporary(const std::string& head, std::string& name) {
  static const char LETTERS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, sizeof LETTERS - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = head;
    for (std::size_t i = 0; i < TEMP_RANDOM; ++i) name += LETTERS[pick(random)];
    name += TEMP_END;
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// A link's file that its folder will not let this user replace (a shared folder, a file given
// to the user in a folder kept for others, a writable file mounted into a read-only tree) may
// still take the contents. A full disk and the rest stay errors: a write in place there could
// lose the file.
bool FolderRefusesReplacing(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// Said once a run for each file, not at every autosave.
void SayWrittenInPlace(const Destination& destination, int refused) {
  static std::mutex lock;
  static std::set<std::string> said;
  {
    const std::lock_guard<std::mutex> guard(lock);
    if (!said.insert(destination.path).second) return;
  }
  Log::Write(Log::warn, Quoted(destination.path) + " cannot be replaced through a temporary file beside it (" +
                            std::strerror(refused) + "), so " + destination.shown +
                            " is written in place: a crash while it is written can leave it cut short");
}

// The plain write the temporary stands in for: the file keeps its mode, owner and links.
void WriteInPlace(const Destination& destination, const std::string& contents, int refused) {
  const int fd = ::open(destination.path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) {
    throw std::runtime_error("Failed to write " + destination.shown + ": it cannot be replaced through a temporary "
                             "file beside it (" + std::strerror(refused) + ") and it cannot be opened for writing (" +
                             std::strerror(errno) + ")");
  }
  try {
    writeAll(fd, contents, destination.path);
    if (::fsync(fd) != 0) fail("Failed to sync", Quoted(destination.path));
  } catch (...) {
    ::close(fd);
    throw;
  }
  if (::close(fd) != 0) fail("Failed to close", Quoted(destination.path));
  SayWrittenInPlace(destination, refused);
}

} // namespace

void WriteFileAtomically(const std::string& path, const std::string& contents) {
  const Destination destination = DestinationOf(path);
  const boost::filesystem::path target(destination.path);
  const boost::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  std::string temp;
  const int fd = CreateTemporary((folder / (target.filename().string() + TEMP_MARK)).string(), temp);
  if (fd < 0) {
    if (destination.throughLink && FolderRefusesReplacing(errno)) {
      WriteInPlace(destination, contents, errno);
      return;
    }
    fail("Failed to create a temporary file for", destination.shown);
  }
  try {
    // A replacement keeps the mode its user gave the file it replaces. A folder that keeps
    // no permissions (a FAT stick) refuses this; the save is worth more than its mode.
    struct stat replaced {};
    if (::stat(destination.path.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode))
      (void)::fchmod(fd, replaced.st_mode & 0777);
    writeAll(fd, contents, temp);
    if (::fsync(fd) != 0) fail("Failed to sync", Quoted(temp));
  } catch (...) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw;
  }
  if (::close(fd) != 0) {
    ::unlink(temp.c_str());
    fail("Failed to close", Quoted(temp));
  }
  if (::rename(temp.c_str(), destination.path.c_str()) != 0) {
    const int saved = errno;
    ::unlink(temp.c_str());
    // A sticky folder takes new files but keeps others' from being replaced.
    if (destination.throughLink && FolderRefusesReplacing(saved)) {
      WriteInPlace(destination, contents, saved);
      return;
    }
    errno = saved;
    fail("Failed to replace", destination.shown);
  }
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

namespace {

// Removes from folder the regular files that are temporaries of one of targets; a folder or a
// link of that name is not ours. Names what it removed, as in folder or, with shownFolder,
// with the folder.
void RemoveTemporariesIn(const std::string& folder, const std::vector<std::string>& targets, bool shownFolder,
                         std::vector<std::string>& removed) {
  namespace fs = boost::filesystem;
  boost::system::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const bool ours = std::any_of(targets.begin(), targets.end(),
                                  [&name](const std::string& target) { return IsTemporaryOf(name, target); });
    boost::system::error_code status;
    if (!ours || !fs::is_regular_file(fs::symlink_status(it->path(), status))) continue;
    if (fs::remove(it->path(), status)) removed.push_back(shownFolder ? it->path().string() : name);
  }
}

} // namespace

std::vector<std::string> RemoveStaleTemporaries(const std::string& folder, const std::vector<std::string>& targets) {
  std::vector<std::string> removed;
  RemoveTemporariesIn(folder, targets, false, removed);
  // A target that is a link is written in its file's folder, where a crash leaves the
  // temporary: only that file's own are looked for there.
  for (const std::string& target : targets) {
    const Destination destination = DestinationOf((boost::filesystem::path(folder) / target).string());
    if (!destination.throughLink) continue;
    const boost::filesystem::path file(destination.path);
    RemoveTemporariesIn(file.parent_path().string(), {file.filename().string()}, true, removed);
  }
  return removed;
}

namespace {

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "of an unknown kind";
}

std::string TooLarge(std::size_t limit) { return "larger than " + std::to_string(limit) + " bytes, not read"; }

std::string NotRegular(mode_t mode) { return "not a regular file but " + KindOf(mode); }

// Throws unless the status is that of a regular file of at most limit bytes.
void Admit(const std::string& path, const struct stat& status, std::size_t limit) {
  if (!S_ISREG(status.st_mode)) throw ReadError(path, NotRegular(status.st_mode));
  if (static_cast<std::uint64_t>(status.st_size) > limit) throw ReadError(path, TooLarge(limit));
}

} // namespace

std::string NotARegularFile(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode)) return {};
  return NotRegular(status.st_mode);
}

std::string NotARegularFile(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0 || S_ISREG(status.st_mode)) return {};
  return NotRegular(status.st_mode);
}

ReadError::ReadError(const std::string& path, const std::string& reason)
    : std::runtime_error("Cannot read '" + path + "': " + reason), path_(path), reason_(reason) {}

InputFile::InputFile(const std::string& path, std::size_t limit) : path_(path), limit_(limit) {
  // Looked at first: opening some devices has effects of its own.
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) throw ReadError(path, std::strerror(errno));
  Admit(path, status, limit);
  // Without O_NONBLOCK a pipe put in its place meanwhile would wait for a writer.
  fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) throw ReadError(path, std::strerror(errno));
  try {
    if (::fstat(fd_, &status) != 0) throw ReadError(path, std::strerror(errno));
    // Looked at again: what was opened may not be what was looked at.
    Admit(path, status, limit);
  } catch (...) {
    ::close(fd_);
    throw;
  }
  size_ = static_cast<std::size_t>(status.st_size);
}

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::size_t InputFile::read(char* target, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::read(fd_, target + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw ReadError(path_, std::strerror(errno));
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  consumed_ += done;
  if (consumed_ > limit_) throw ReadError(path_, TooLarge(limit_));
  return done;
}

int InputFile::release() { return std::exchange(fd_, -1); }

std::string ReadWholeFile(const std::string& path, std::size_t limit) {
  InputFile file(path, limit);
  std::string text(file.size(), '\0');
  text.resize(file.read(text.data(), text.size()));
  // A file that grew since it was opened is read on, up to its limit.
  char more[4096];
  for (std::size_t got; (got = file.read(more, sizeof more)) > 0;) text.append(more, got);
  return text;
}

} // namespace Velkor::IO
