#include "ui/samplestagefixture.h"

#include "app/config.h"
#include "app/utf8.h"
#include "profile/profileapi.h"
#include "render/debugwriter.h"
#include "render/fontcache.h"
#include "render/textfixture.h"

namespace Velkor::Tests {

SampleStageTest::SampleStageTest() : pack(Pak::Atlas::Parse("resources.pak")) {
  Config::Store::ConfigureDefault(Config::GenerateDefaultSettings());
  ProfileApi::UsePath(Utf8::ToWide(user.path()));
  ProfileApi::UseConfiguration("data/config.json");
  profile = std::make_unique<Profile>(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, true);
  context.resources = pack->resourceIndex();
  context.composer = &composer;
  context.renderer = &renderer;
  context.audio = &audio;
  context.events = &events;
  context.i18n = &i18n;
  RegisterFonts(&composer, context.resources);
  DebugWriter::Initialize(&context);
}

SampleStageTest::~SampleStageTest() {
  stage.reset();
  DebugWriter::Release();
  profile.reset();
  Font::Cache::get().clear();
  ProfileApi::ClearConfiguration();
}

} // namespace Velkor::Tests
