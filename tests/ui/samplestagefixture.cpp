/*
 * Sets up the fixture's context and fonts before the debug writer starts, and destroys the stage
 * before the writer and font cache go.
 */
#include "ui/samplestagefixture.h"

#include "render/debugwriter.h"
#include "render/fontcache.h"
#include "support/textfixture.h"

namespace Velkor::Tests {

SampleStageTest::SampleStageTest() {
  context.composer = &composer;
  context.renderer = &renderer;
  RegisterFonts(&composer, context.resources);
  DebugWriter::Initialize(&context);
}

SampleStageTest::~SampleStageTest() {
  stage.reset();
  DebugWriter::Release();
  Font::Cache::get().clear();
}

} // namespace Velkor::Tests
