#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "content/levelwriter.h"
#include "physics/phys.h"
#include "render/surface.h"
#include "render/surfacecomposer.h"
#include "resources/atlas.h"
#include "world/binaryloader.h"
#include "world/roomphysics.h"
#include "support/tempdir.h"

namespace Velkor {
namespace {

const std::string LEVEL = "crypt/ossuary.level";

Resource MakeResource(const std::string& name, const std::string& atlasKey, int32_t type = 0) {
  Resource r;
  r.name = name;
  r.atlasKey = atlasKey;
  r.property.type = type;
  return r;
}

LevelRecord Record(int32_t kind, int32_t resourceIndex, float x, float y, float z) {
  LevelRecord r;
  r.kind = kind;
  r.resourceIndex = resourceIndex;
  r.x = x;
  r.y = y;
  r.z = z;
  r.scaleX = 0.04f;
  r.scaleY = 0.06666665f;
  return r;
}

// The surfaces of the room, in file order.
enum : size_t { TILE, INVISIBLE_BOX, PORTAL, SNAP, COLOR, LEVER, CHEST, DECOR, SURFACES };

// One surface of each sort the body rule tells apart, on and off the collision layer.
LevelData Room() {
  LevelData data;
  data.levelName = LEVEL;
  data.backdropName = "BACKDROP";
  data.resourceNames = {"", "#406080", "TILE", "CHEST", "LEVER", "DECOR"};
  data.records.resize(SURFACES);
  data.records[TILE] = Record(1, 2, -0.92f, 0.2f, 0.0f);
  data.records[TILE].scaleX = 0.1f;
  data.records[TILE].scaleY = 0.25f;
  data.records[INVISIBLE_BOX] = Record(2, 0, 0.04f, 0.2f, 0.0f);
  data.records[PORTAL] = Record(7, 0, -1.0f, 0.0f, 0.0f);
  data.records[PORTAL].name0 = "west";
  data.records[PORTAL].name1 = "east";
  data.records[PORTAL].name2 = "crypt/nave.level";
  data.records[SNAP] = Record(8, 0, 0.5f, 0.0f, 0.0f);
  data.records[COLOR] = Record(3, 1, 0.2f, -0.6f, 0.0f);
  data.records[LEVER] = Record(1, 4, 0.3f, 0.1f, 0.3f);
  data.records[LEVER].script = "scripts/lever.lua";
  data.records[CHEST] = Record(1, 3, 0.4f, 0.1f, 0.3f);
  data.records[CHEST].script = "scripts/chest.lua";
  data.records[DECOR] = Record(1, 5, 0.6f, 0.1f, 0.5f);
  return data;
}

// Writes the room as a level file and loads it as the room factory does.
class RoomPhysicsTest : public ::testing::Test {
protected:
  RoomPhysicsTest()
      : atlas_({}, {{"tile", {0, 0, 16, 16}}, {"chest", {16, 0, 16, 16}}, {"lever", {32, 0, 16, 16}},
                    {"decor", {48, 0, 16, 16}}, {"bg", {0, 16, 200, 120}}},
               nullptr, 0),
        composer_(&atlas_, COMPOSER_HEADLESS), cwd_(dir_.path()) {
    index_["TILE"] = MakeResource("TILE", "tile");
    index_["CHEST"] = MakeResource("CHEST", "chest", 11);
    index_["LEVER"] = MakeResource("LEVER", "lever");
    index_["DECOR"] = MakeResource("DECOR", "decor");
    index_["BACKDROP"] = MakeResource("BACKDROP", "bg", 3);
  }

  ~RoomPhysicsTest() override { FreeSurfaces(layout_); }

  const SurfaceLayout& load() {
    Content::WriteLevel(".", LEVEL, 0, Room());
    BinaryLoader loader(&composer_, &index_);
    layout_ = loader.load(LEVEL, 0);
    return layout_;
  }

  PhysicalProperties* body(size_t surface) const { return layout_.surfaces.at(surface)->body; }

  Tests::TempDir dir_;
  ResourceIndex index_;
  Pak::Atlas atlas_;
  SurfaceComposer composer_;
  Tests::ScopedCwd cwd_;
  SurfaceLayout layout_;
};

TEST_F(RoomPhysicsTest, LoadedRoomGetsItsBodies) {
  const auto engine = PhysicsService::CreatePhysicsEngine(load());
  ASSERT_EQ(layout_.surfaces.size(), size_t(SURFACES));

  // Collision layer: a static body over the surface's box, pushing and without gravity.
  ASSERT_NE(body(TILE), nullptr);
  EXPECT_EQ(engine->staticBodies().count(body(TILE)), 1u);
  EXPECT_EQ(body(TILE)->interactionType, 0);
  EXPECT_EQ(body(TILE)->bb, (BoundingBox{-0.92f, 0.2f, 0.2f, 0.5f}));
  EXPECT_TRUE(body(TILE)->resolveDynamic);
  EXPECT_FALSE(body(TILE)->gravity);
  // A colour rectangle is drawable and takes the default property filed under its empty key.
  ASSERT_NE(body(COLOR), nullptr);
  EXPECT_EQ(engine->staticBodies().count(body(COLOR)), 1u);

  // Kind 2: a body a hair smaller about the same centre; the surface keeps its size.
  const PhysicalProperties* shrunk = body(INVISIBLE_BOX);
  ASSERT_NE(shrunk, nullptr);
  EXPECT_NEAR(shrunk->bb.width, 0.079f, 1e-6);
  EXPECT_NEAR(shrunk->bb.height, 0.1323333f, 1e-6);
  EXPECT_NEAR(shrunk->bb.center().first, 0.08f, 1e-6);
  EXPECT_NEAR(shrunk->bb.center().second, 0.2f - 0.06666665f, 1e-6);
  EXPECT_FLOAT_EQ(layout_.surfaces[INVISIBLE_BOX]->scaling().first, 0.04f);

  // Kinds 7 and 8 make the zones.
  ASSERT_NE(body(PORTAL), nullptr);
  ASSERT_NE(body(SNAP), nullptr);
  EXPECT_EQ(body(PORTAL)->interactionType, Physics::EDGE_PORTAL);
  EXPECT_EQ(body(SNAP)->interactionType, Physics::CAMERA_SNAP);
  EXPECT_EQ(engine->zoneBodies(), (std::vector<PhysicalProperties*>{body(PORTAL), body(SNAP)}));

  // Off the collision layer: a scripted surface without a type becomes a scripted map
  // object, one with a type keeps it, and one with neither gets no body.
  ASSERT_NE(body(LEVER), nullptr);
  ASSERT_NE(body(CHEST), nullptr);
  EXPECT_EQ(body(LEVER)->interactionType, Physics::SCRIPTED_OBJECT);
  EXPECT_EQ(body(CHEST)->interactionType, 11);
  EXPECT_EQ(body(DECOR), nullptr);

  // The backdrop keeps its own type and never collides.
  ASSERT_NE(layout_.backdrop->body, nullptr);
  EXPECT_EQ(layout_.backdrop->body->interactionType, 3);
  EXPECT_EQ(engine->interactionBodies().size(), 3u);
  EXPECT_EQ(engine->interactionBodies().count(layout_.backdrop->body), 1u);
  EXPECT_TRUE(engine->dynamicBodies().empty());
}

TEST_F(RoomPhysicsTest, UntypedBackdropGetsNoBodyEvenAsACollider) {
  index_["BACKDROP"].property.type = 0;
  index_["BACKDROP"].property.treatAsCollider = true;
  const auto engine = PhysicsService::CreatePhysicsEngine(load());
  EXPECT_EQ(layout_.backdrop->body, nullptr);
  EXPECT_EQ(engine->interactionBodies().size(), 2u);
  EXPECT_EQ(engine->staticBodies().size(), 5u);
}

TEST_F(RoomPhysicsTest, OnlyDrawableSurfacesAreLookedUpAndStrictly) {
  // The colour rectangle and the surfaces without a resource share the empty key.
  SurfaceLayout layout = load();
  layout.properties.at("").type = 5;
  const auto engine = PhysicsService::CreatePhysicsEngine(layout);
  EXPECT_EQ(body(COLOR)->interactionType, 5);
  EXPECT_EQ(body(INVISIBLE_BOX)->interactionType, 0);

  layout.properties.erase("decor");
  EXPECT_THROW(PhysicsService::CreatePhysicsEngine(layout), std::out_of_range);
}

TEST(RoomPhysics, SpawnedSurfacesTakeTheGivenPropertyAsItIs) {
  Pak::Atlas atlas({}, {{"crate", {0, 0, 16, 16}}}, nullptr, 0);
  SurfaceComposer composer(&atlas, COMPOSER_HEADLESS);
  TilePhysicsEngine engine;

  // No type 38 for a scripted surface made during play.
  std::unique_ptr<Surface> scripted(composer.createEmpty("scripts/lever.lua", nullptr));
  scripted->translate(0.1f, 0.2f, 0.3f);
  PhysicsService::RegisterItem(SurfaceProperty(), &engine, scripted.get());
  EXPECT_EQ(scripted->body, nullptr);

  // The override of the surface beats the resource's physics type.
  std::unique_ptr<Surface> crate(composer.create(MakeResource("CRATE", "crate"), nullptr));
  crate->translate(0.5f, 0.5f, 0.0f);
  crate->scale(0.1f, 0.2f);
  crate->physicsOverride = 1;
  PhysicsService::RegisterItem(SurfaceProperty(), &engine, crate.get());
  ASSERT_NE(crate->body, nullptr);
  EXPECT_EQ(engine.dynamicBodies().count(crate->body), 1u);
  EXPECT_EQ(crate->body->bb, (BoundingBox{0.5f, 0.5f, 0.2f, 0.4f}));
}

} // namespace
} // namespace Velkor
