#include "core/logger.h"
#include "core/utf8.h"
#include "core/userdata.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace Velkor::Tests {

namespace {
TempDir* userFolder = nullptr;
}

const std::string& UserFolder() { return userFolder->path(); }

} // namespace Velkor::Tests

// Every test process gets its own per-user folder, so nothing touches the real one.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  Velkor::Tests::TempDir folder;
  Velkor::Tests::userFolder = &folder;
  Velkor::UserData::OverridePath(folder.path());
  Velkor::Log::Path(Velkor::Utf8::ToWide(folder.path()));
  const int result = RUN_ALL_TESTS();
  Velkor::Tests::userFolder = nullptr;
  return result;
}
