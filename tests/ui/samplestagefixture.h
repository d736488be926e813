#pragma once

#include "app/eventaggregator.h"
#include "app/gamecontext.h"
#include "profile/profile.h"
#include "render/surfacecomposer.h"
#include "render/surfacerenderer.h"
#include "resources/atlas.h"
#include "resources/i18n.h"
#include "support/fakes.h"
#include "support/tempdir.h"
#include "ui/uifixture.h"
#include "world/areafactory.h"
#include "world/gamestage.h"

#include <gtest/gtest.h>

#include <memory>

namespace Velkor::Tests {

// The game stage on the sample content, headless with every draw and sound recorded:
// slot one's profile in a folder of its own, the English pack and the real area factory.
// The test makes the stage.
class SampleStageTest : public ::testing::Test {
protected:
  SampleStageTest();
  ~SampleStageTest() override;

  ScopedCwd cwd{DUSK_SAMPLE_CONTENT};
  TempDir user;
  std::unique_ptr<Pak::Atlas> pack;
  SurfaceComposer composer{pack.get(), COMPOSER_HEADLESS};
  RecordingTarget screen;
  SurfaceRenderer renderer{&screen};
  RecordingAudio audio;
  EventAggregator events;
  I18n i18n{I18n::ReadLanguages(), Intl::DEFAULT_LANG};
  GameContext context;
  std::unique_ptr<Profile> profile;
  AreaFactory factory{&context};
  std::unique_ptr<GameStage> stage;
};

} // namespace Velkor::Tests
