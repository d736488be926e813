#include "core/logger.h"

#include "core/atomicfile.h"
#include "core/utf8.h"

#include <atomic>
#include <boost/filesystem.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace Velkor::Log {

const std::string LOG_FILE = "engine.log";

namespace {

std::atomic<int> maxLevel{trace};
std::wstring logPath;
std::string logFile = LOG_FILE;
std::mutex fileLock;
std::mutex noticeLock;
std::string noticedPath;

const std::unordered_map<std::string, Level> LogLevelMappings = {
    {"error", error}, {"warn", warn}, {"info", info}, {"debug", debug}, {"trace", trace}};

const char* getLevel(Level level) {
  switch (level) {
  case error: return "[error]";
  case warn: return "[warn]";
  case info: return "[info]";
  case debug: return "[debug]";
  case trace: return "[trace]";
  }
  return "";
}

boost::filesystem::path filePath() {
  return boost::filesystem::path(Utf8::FromWide(logPath)) / logFile;
}

std::string timeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[81];
  // The C locale is never changed by the program, so names stay English.
  const size_t n = std::strftime(buffer, sizeof buffer, "[%a %b %d %H:%M:%S %Y]", &local);
  return std::string(buffer, n);
}

// Stream semantics: a final line feed starts no new line, an empty text gives none.
template <typename Char>
std::vector<std::basic_string<Char>> splitLines(const std::basic_string<Char>& text) {
  std::vector<std::basic_string<Char>> lines;
  std::basic_istringstream<Char> in(text);
  std::basic_string<Char> line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// The log has no other place to say that it cannot be written; once for each path.
void sayOnce(const std::string& path, const std::string& line) {
  std::lock_guard<std::mutex> lock(noticeLock);
  if (noticedPath == path) return;
  noticedPath = path;
  std::fprintf(stderr, "%s\n", line.c_str());
}

void leftAlone(const std::string& path, const std::string& why) {
  sayOnce(path, "The log '" + path + "' is " + why + ": it is left as it is and not written to.");
}

// A link that leads nowhere is named with where it leads, which is what the user must fix.
void cannotOpen(const std::string& path, int error) {
  std::string name = "'" + path + "'";
  char target[4096];
  const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
  if (length >= 0) name += ", a link to '" + std::string(target, static_cast<size_t>(length)) + "',";
  sayOnce(path, "The log " + name + " cannot be opened for writing: " + std::strerror(error) +
                    ". Messages are not logged while it cannot be.");
}

// Set by a rotation: the log it moved aside had this mode, which the new log takes when the
// next message creates it, rather than the umask's, with the owner's reading and writing
// added: the log is opened for each message, and a read-only one would take only the first.
// Guarded by fileLock.
struct KeptMode {
  std::string path;
  mode_t mode = 0;
};
std::optional<KeptMode> keptMode;

// Only a regular file (or none yet) is appended to: a named pipe would hold the game on its
// first line until something reads it, and a device or a folder is no place for a log. The
// kind is looked at before the open and again after it, as something else may have taken
// the name in between; the open cannot wait on a pipe.
int openLog(const std::string& path) {
  std::string why = IO::NotARegularFile(path);
  if (!why.empty()) {
    leftAlone(path, why);
    return -1;
  }
  constexpr int FLAGS = O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC;
  int fd = -1;
  if (keptMode && keptMode->path == path) {
    const mode_t mode = keptMode->mode;
    keptMode.reset();
    fd = ::open(path.c_str(), FLAGS | O_EXCL, mode);
    if (fd >= 0) (void)::fchmod(fd, mode);
  }
  if (fd < 0) fd = ::open(path.c_str(), FLAGS, 0666);
  if (fd < 0) {
    cannotOpen(path, errno);
    return -1;
  }
  why = IO::NotARegularFile(fd);
  if (why.empty()) return fd;
  ::close(fd);
  leftAlone(path, why);
  return -1;
}

void writeLines(const std::string& prefix, const std::vector<std::string>& lines) {
  std::lock_guard<std::mutex> lock(fileLock);
  const int fd = openLog(filePath().string());
  if (fd < 0) return;
  for (const auto& line : lines) {
    const std::string text = prefix + line + '\n';
    for (size_t done = 0; done < text.size();) {
      const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
  }
  ::close(fd);
}

} // namespace

void Write(Level level, const std::string& text) {
  if (level > maxLevel.load()) return;
  writeLines(timeStamp() + " " + getLevel(level) + " ", splitLines(text));
}

void Write(Level level, const std::wstring& text) {
  if (level > maxLevel.load()) return;
  // Wide text is stored as UTF-8, like every narrow message.
  std::vector<std::string> lines;
  for (const auto& line : splitLines(text)) lines.push_back(Utf8::FromWide(line));
  writeLines(timeStamp() + " " + getLevel(level) + " ", lines);
}

void Path(const std::wstring& folder) { logPath = folder; }

void File(const std::string& name) { logFile = name; }

void MaxLevel(Level level) { maxLevel = level; }

Level ToLevel(const std::string& name) {
  const auto it = LogLevelMappings.find(name);
  return it == LogLevelMappings.end() ? info : it->second;
}

void RemoveOldLog() {
  if (boost::filesystem::exists(LOG_FILE)) boost::filesystem::remove(LOG_FILE);
}

void Rotate(int limit, const std::string& suffix, const std::wstring& folder, const std::string& file) {
  const boost::filesystem::path path = boost::filesystem::path(Utf8::FromWide(folder)) / file;
  // Only a regular file is moved aside; a folder's "size" is none to go by.
  const std::string why = IO::NotARegularFile(path.string());
  if (!why.empty()) {
    leftAlone(path.string(), why);
    return;
  }
  std::size_t size = 0;
  try {
    size = IO::InputFile(path.string(), IO::ANY_SIZE).size();
  } catch (const IO::ReadError&) {
    return; // no log yet, or none this user may read
  }
  if (static_cast<long long>(size) <= limit) return;

  const auto dot = file.rfind('.');
  const std::string stem = dot == std::string::npos ? file : file.substr(0, dot);
  const std::string extension = dot == std::string::npos ? "" : file.substr(dot);
  const boost::filesystem::path backup = path.parent_path() / (stem + "." + suffix + extension);

  struct stat status {};
  const bool known = ::stat(path.c_str(), &status) == 0;
  boost::system::error_code ec;
  boost::filesystem::remove(backup, ec);
  boost::filesystem::rename(path, backup, ec);
  if (ec) {
    // Something of the user's in the backup's place stays; they are told which names to look at.
    Write(error, "The log '" + path.string() + "' cannot be moved aside to '" + backup.string() + "': " + ec.message() +
                     ". It is kept and written on.");
    return;
  }
  if (known) {
    std::lock_guard<std::mutex> lock(fileLock);
    keptMode = KeptMode{path.string(), static_cast<mode_t>((status.st_mode & 0777) | S_IRUSR | S_IWUSR)};
  }
}

} // namespace Velkor::Log
