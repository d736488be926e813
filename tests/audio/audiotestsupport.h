#pragma once

#include "audio/soundengine.h"
#include "support/logcapture.h"

#include <memory>
#include <string>
#include <vector>

namespace Velkor::Tests {

// A real manager that remembers the sources it handed out, so a test can watch them
// while a player owns it.
class WatchedManager : public SoundEngine::Manager {
public:
  WatchedManager() : real_(SoundEngine::CreateManager()) {}
  SoundEngine::Source* play2D(const std::string& file, bool loop, bool startPaused) override {
    SoundEngine::Source* source = real_->play2D(file, loop, startPaused);
    if (source) sources.push_back(source);
    return source;
  }
  bool hasOutput() const override { return real_->hasOutput(); }
  void shutDown() override { real_->shutDown(); }
  SoundEngine::Logger& logger() override { return real_->logger(); }

  std::vector<SoundEngine::Source*> sources;

private:
  std::unique_ptr<SoundEngine::Manager> real_;
};

} // namespace Velkor::Tests
