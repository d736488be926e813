#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "app/eventaggregator.h"
#include "app/gamecontext.h"
#include "app/utf8.h"
#include "content/levelwriter.h"
#include "profile/profile.h"
#include "profile/profileapi.h"
#include "render/surface.h"
#include "render/surfacecomposer.h"
#include "resources/atlas.h"
#include "support/tempdir.h"
#include "world/gamestage.h"

namespace Velkor {
namespace {

const std::string LEVEL = "crypt/ossuary.level";
constexpr int ROOM_SURFACES = 3;

TEST(GameStageTest, AStageWhoseSceneCannotBeBuiltFreesItsRoom) {
  Tests::TempDir dir;
  Tests::ScopedCwd cwd(dir.path());
  dir.write("data/map.json", R"({"worlds": []})");
  ProfileApi::UsePath(Utf8::ToWide(dir.path()));
  Profile profile(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, false);

  LevelData room;
  room.levelName = LEVEL;
  room.resourceNames = {""};
  room.records.resize(ROOM_SURFACES);
  for (LevelRecord& record : room.records) record.kind = 2; // invisible boxes need no resource
  Content::WriteLevel(".", LEVEL, 0, room);

  Pak::Atlas atlas({}, {}, nullptr, 0);
  SurfaceComposer composer(&atlas, COMPOSER_HEADLESS);
  EventAggregator events;
  GameContext context;
  context.composer = &composer;
  context.events = &events;

  // The surface pool keeps room for the room alone, so the scene's own surface is the one that fails.
  PoolAllocator<Surface>& pool = PoolAllocator<Surface>::get();
  std::vector<Surface*> filler;
  filler.reserve(Surface::POOL_BYTES / sizeof(Surface));
  try {
    for (;;) filler.push_back(composer.createEmpty("", nullptr));
  } catch (const std::bad_alloc&) {
  }
  for (int i = 0; i < ROOM_SURFACES; ++i) {
    delete filler.back();
    filler.pop_back();
  }
  const uint64_t used = pool.bytesUsed();

  EXPECT_THROW(GameStage(nullptr, &profile, &context, LEVEL, nullptr), std::bad_alloc);
  EXPECT_EQ(pool.bytesUsed(), used);
  for (Surface* surface : filler) delete surface;
}

} // namespace
} // namespace Velkor
