#pragma once

#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace Velkor::IO {

// Replaces path whole: writes a temporary file in the same folder, syncs it,
// renames it over path and syncs the folder, so a crash leaves the old or the
// new file, never a broken one. A new file is created 0666 less the umask; a
// replacement keeps the mode of the file it replaces. When path is a link (or a chain
// of links) to a regular file, that file is replaced in its own folder and the link
// stays; when that folder refuses the temporary or its rename over the file for want of
// permission (EACCES, EPERM, EROFS), the file is written in place instead, as a plain
// write, and the log says so once a run for each file. Throws std::runtime_error naming the file on failure.
void WriteFileAtomically(const std::string& path, const std::string& contents);

// Removes the temporary files that WriteFileAtomically leaves behind when the process
// dies before its rename: regular files in folder named after one of targets plus
// ".dusktmp-", six letters or digits and ".part", and, for a target that is a link (or a
// chain) to a regular file, those named so after that file in that file's folder. Nothing
// else is touched, a user's own copies beside the targets included, and a link found there
// is not followed. Returns what it removed: names in folder, paths elsewhere.
std::vector<std::string> RemoveStaleTemporaries(const std::string& folder, const std::vector<std::string>& targets);

// Why what stands at path is no file to open as one: "not a regular file but a named pipe"
// (a folder, a device, ...). Empty for a regular file, for nothing there and for a path
// that cannot be looked at, where opening it tells why.
std::string NotARegularFile(const std::string& path);
// The same for what a descriptor has open.
std::string NotARegularFile(int fd);

// Why a file was not read: what() names the file and gives the reason.
class ReadError : public std::runtime_error {
public:
  ReadError(const std::string& path, const std::string& reason);
  const std::string& path() const { return path_; }
  const std::string& reason() const { return reason_; }

private:
  std::string path_;
  std::string reason_;
};

// No limit: for files that have none of their own (scripts and the modules they
// require, and what tests and tools read).
constexpr std::size_t ANY_SIZE = std::numeric_limits<std::size_t>::max();

// A regular file of at most limit bytes, open for reading: the one guarded way in for every
// file the game reads. Its kind is looked at before it is opened, and it is opened without
// blocking, so a named pipe, a device or a folder in its place is refused at once instead
// of being waited on or read for ever; a larger file is refused unread, and one that grows
// past the limit while it is read is refused then. Every refusal throws ReadError.
class InputFile {
public:
  InputFile(const std::string& path, std::size_t limit);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  const std::string& path() const { return path_; }
  // The size when it was opened.
  std::size_t size() const { return size_; }
  // Up to count bytes into target; fewer only at the end of the file.
  std::size_t read(char* target, std::size_t count);
  // Hands the descriptor to a reader that closes it itself (zlib's gzdopen).
  int release();

private:
  std::string path_;
  std::size_t limit_;
  std::size_t size_ = 0;
  std::size_t consumed_ = 0;
  int fd_ = -1;
};

// A whole file read through InputFile.
std::string ReadWholeFile(const std::string& path, std::size_t limit = ANY_SIZE);

} // namespace Velkor::IO
