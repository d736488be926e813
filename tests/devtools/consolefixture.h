#pragma once

#include "core/eventaggregator.h"
#include "devtools/console.h"
#include "devtools/fakeplayer.h"
#include "profile/profile.h"
#include "support/tempdir.h"
#include "ui/uifixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Velkor::Tests {

// A console on a small pack (the fonts and its backdrop), run in the sample content
// folder (its quests, map and rooms), with the save slots in a temporary folder.
class ConsoleTest : public ::testing::Test {
protected:
  ConsoleTest();
  ~ConsoleTest() override;

  // A profile of that slot, written at once, and a player on it handed to the console.
  FakePlayer& play(ProfileNumber::Profile slot = ProfileNumber::One);
  // The lines a sent line adds to the output.
  std::vector<std::string> run(const std::string& line);
  std::string slotBytes(int slot) const;

  TempDir saves;
  ScopedCwd cwd{DUSK_SAMPLE_CONTENT};
  EventAggregator events;
  std::unique_ptr<UiContext> ui;
  std::unique_ptr<Console> console;
  std::unique_ptr<Profile> profile;
  std::unique_ptr<FakePlayer> player;
};

} // namespace Velkor::Tests
