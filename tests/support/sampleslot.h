#pragma once

#include "core/config.h"
#include "core/eventaggregator.h"
#include "core/gamecontext.h"
#include "core/utf8.h"
#include "profile/profile.h"
#include "profile/profileapi.h"
#include "resources/atlas.h"
#include "resources/i18n.h"
#include "support/fakes.h"
#include "support/tempdir.h"
#include "worlddata/mapreader.h"

#include <gtest/gtest.h>

#include <memory>

namespace Velkor::Tests {

// The generated sample content as the working folder with its pack and English texts, and
// slot one's profile in a user folder of its own; the context knows the pack's resources,
// the recorded sound and the events. Test targets that use it define DUSK_SAMPLE_CONTENT.
class SampleSlotTest : public ::testing::Test {
protected:
  SampleSlotTest() : pack(Pak::Atlas::Parse("resources.pak")) {
    Config::Store::ConfigureDefault(Config::GenerateDefaultSettings());
    ProfileApi::UsePath(Utf8::ToWide(user.path()));
    ProfileApi::UseConfiguration("data/config.json");
    profile = std::make_unique<Profile>(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, true);
    context.resources = pack->resourceIndex();
    context.audio = &audio;
    context.events = &events;
    context.i18n = &i18n;
  }

  ~SampleSlotTest() override {
    profile.reset();
    ProfileApi::ClearConfiguration();
  }

  ScopedCwd cwd{DUSK_SAMPLE_CONTENT};
  TempDir user;
  std::unique_ptr<Pak::Atlas> pack;
  RecordingAudio audio;
  EventAggregator events;
  I18n i18n{I18n::ReadLanguages(), Intl::DEFAULT_LANG};
  GameContext context;
  std::unique_ptr<Profile> profile;
};

} // namespace Velkor::Tests
