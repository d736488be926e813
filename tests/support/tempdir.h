#pragma once

#include <string>

namespace Velkor::Tests {

// A fresh folder under the system's temporary folder, removed with its contents.
class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void write(const std::string& name, const std::string& contents) const;
  std::string read(const std::string& name) const;

private:
  std::string path_;
};

// Changes the working directory for the lifetime of the object.
class ScopedCwd {
public:
  explicit ScopedCwd(const std::string& path);
  ~ScopedCwd();

private:
  std::string previous_;
};

// The per-user folder every test process runs with (never the real one).
const std::string& UserFolder();

} // namespace Velkor::Tests
