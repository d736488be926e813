#include "core/logger.h"

#include "core/utf8.h"

#include <atomic>
#include <boost/filesystem.hpp>
#include <ctime>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unordered_map>
#include <vector>

namespace Velkor::Log {

const std::string LOG_FILE = "engine.log";

namespace {

std::atomic<int> maxLevel{trace};
std::wstring logPath;
std::string logFile = LOG_FILE;
std::mutex fileLock;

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

void writeLines(const std::string& prefix, const std::vector<std::string>& lines) {
  std::lock_guard<std::mutex> lock(fileLock);
  std::ofstream out(filePath().string(), std::ios::app | std::ios::binary);
  if (!out) return;
  for (const auto& line : lines) {
    out << prefix << line << '\n';
    out.flush();
  }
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
  std::ifstream in(path.string(), std::ios::binary | std::ios::ate);
  if (!in) return;
  const std::streamoff size = in.tellg();
  in.close();
  if (size <= static_cast<std::streamoff>(limit)) return;

  const auto dot = file.rfind('.');
  const std::string stem = dot == std::string::npos ? file : file.substr(0, dot);
  const std::string extension = dot == std::string::npos ? "" : file.substr(dot);
  const boost::filesystem::path backup = path.parent_path() / (stem + "." + suffix + extension);

  boost::system::error_code ec;
  boost::filesystem::remove(backup, ec);
  boost::filesystem::rename(path, backup, ec);
  if (ec) Write(error, ec.message());
}

} // namespace Velkor::Log
