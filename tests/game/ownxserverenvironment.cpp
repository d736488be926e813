// Each process of this binary runs on an X server of its own: ctest runs every test in a
// process of its own, so the whole-game tests, which type into a window and read it back,
// run beside each other and beside the other binaries on the shared display.
#include "support/display.h"
#include "support/ownxserver.h"

#include <gtest/gtest.h>
#include <iostream>
#include <memory>

namespace Velkor::Tests {
namespace {

class OwnXServerEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    server_ = std::make_unique<OwnXServer>(1280, 1024);
    if (!server_->running()) {
      // Elsewhere the tests fall back to the display they were given, where two of them
      // may type into each other's windows.
      if (InCi()) FAIL() << server_->error();
      std::cerr << "No X server of its own: " << server_->error() << "\n";
      return;
    }
    display_ = std::make_unique<ScopedDisplay>(server_->name());
  }

  void TearDown() override {
    display_.reset();
    server_.reset();
  }

private:
  std::unique_ptr<OwnXServer> server_;
  std::unique_ptr<ScopedDisplay> display_;
};

[[maybe_unused]] ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new OwnXServerEnvironment);

} // namespace
} // namespace Velkor::Tests
