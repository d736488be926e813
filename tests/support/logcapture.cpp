/*
 * Remembers how long the log file was at construction and reads only what follows. The file is
 * read again on each query, so lines written between two calls are seen by the second.
 */
#include "support/logcapture.h"

#include "core/logger.h"
#include "support/tempdir.h"

#include <boost/filesystem.hpp>
#include <fstream>

namespace Velkor::Tests {

LogCapture::LogCapture() : path_(UserFolder() + "/" + Log::LOG_FILE) {
  Log::MaxLevel(Log::trace);
  boost::system::error_code ec;
  const auto size = boost::filesystem::file_size(path_, ec);
  // A log that does not exist yet counts as empty, so it is read from its start.
  start_ = ec ? 0 : static_cast<size_t>(size);
}

std::vector<std::string> LogCapture::lines() const {
  std::ifstream in(path_, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(start_));
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) {
    const auto stamp = line.find("] ");
    // "[12:00] ready" becomes "ready"; a line without "] " is kept whole.
    out.push_back(stamp == std::string::npos ? line : line.substr(stamp + 2));
  }
  return out;
}

bool LogCapture::contains(const std::string& line) const {
  for (const auto& l : lines())
    if (l == line) return true;
  return false;
}

int LogCapture::count(const std::string& text) const {
  int n = 0;
  for (const auto& l : lines())
    if (l.find(text) != std::string::npos) ++n;
  return n;
}

} // namespace Velkor::Tests
