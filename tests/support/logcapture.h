#pragma once

#include <string>
#include <vector>

namespace Velkor::Tests {

// The engine.log lines written since the capture began (the text after the time stamp).
// Turns the log level up to trace.
class LogCapture {
public:
  LogCapture();
  std::vector<std::string> lines() const;
  bool contains(const std::string& line) const;
  // How many lines hold the text anywhere.
  int count(const std::string& text) const;

private:
  std::string path_;
  size_t start_ = 0;
};

} // namespace Velkor::Tests
