/*
 * Gives a test a throw-away folder and a working directory that is put back afterwards, both tied
 * to an object's lifetime. Constructors, write and read throw when the file system refuses; the
 * destructors take an error code and ignore it, so a failing clean-up cannot end the test process.
 */
#include "support/tempdir.h"

#include <boost/filesystem.hpp>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Velkor::Tests {

TempDir::TempDir() {
  // Each % becomes a random hex digit, so test processes running side by side get folders of their
  // own.
  auto p = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("dusk-test-%%%%-%%%%-%%%%");
  boost::filesystem::create_directories(p);
  path_ = p.string();
}

TempDir::~TempDir() {
  boost::system::error_code ec;
  boost::filesystem::remove_all(path_, ec);
}

void TempDir::write(const std::string& name, const std::string& contents) const {
  const boost::filesystem::path p = boost::filesystem::path(path_) / name;
  // The name may hold sub-folders, and ofstream creates none: "a/b.txt" needs the folder a first.
  boost::filesystem::create_directories(p.parent_path());
  std::ofstream out(p.string(), std::ios::binary);
  out << contents;
  if (!out) throw std::runtime_error("cannot write " + p.string());
}

std::string TempDir::read(const std::string& name) const {
  std::ifstream in(file(name), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file(name));
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The old directory must be read before the body changes it; nested objects then unwind in reverse
// order, each to the directory it found.
ScopedCwd::ScopedCwd(const std::string& path) : previous_(boost::filesystem::current_path().string()) {
  boost::filesystem::current_path(path);
}

ScopedCwd::~ScopedCwd() {
  boost::system::error_code ec;
  boost::filesystem::current_path(previous_, ec);
}

} // namespace Velkor::Tests
