#pragma once

#include "render/surfacecomposer.h"
#include "render/surfacerenderer.h"
#include "support/fakes.h"
#include "support/sampleslot.h"
#include "ui/uifixture.h"
#include "world/areafactory.h"
#include "world/gamestage.h"

#include <gtest/gtest.h>

#include <memory>

namespace Velkor::Tests {

// The game stage on the sample content, headless with every draw and sound recorded:
// slot one's profile in a folder of its own, the English pack and the real area factory.
// The test makes the stage.
class SampleStageTest : public SampleSlotTest {
protected:
  SampleStageTest();
  ~SampleStageTest() override;

  SurfaceComposer composer{pack.get(), COMPOSER_HEADLESS};
  RecordingTarget screen;
  SurfaceRenderer renderer{&screen};
  AreaFactory factory{&context};
  std::unique_ptr<GameStage> stage;
};

} // namespace Velkor::Tests
