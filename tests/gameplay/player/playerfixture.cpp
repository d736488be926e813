/*
 * Builds the room and the player that the tests start from. The constructor lays out the level and
 * the spawn point as data, and makePlayer turns them into a live player, room and camera, so
 * changes to the profile or level that the player should start with belong before that call. The
 * helpers for placing, measuring, hazards and configuring use the player pointer, which is null
 * until then.
 */
#include "playerfixture.h"

#include "physics/physicsservice.h"
#include "gameplay/objects/interactiveobject.h"
#include "render/fontcache.h"
#include "render/surface.h"

namespace Velkor::Tests {

PlayerTest::PlayerTest() {
  harness.addResource("TILE");
  SurfaceProperty soft;
  soft.type = Physics::SOFT_COLLIDER;
  harness.addResource("SOFT", 16, 16, soft);
  // Floor rows: the top of row gy is 0.1333 gy - 0.0667.
  for (int gx = -13; gx <= 6; ++gx) level.place("TILE", static_cast<float>(gx), -3.0f);
  // Row -6 puts this top at -0.8667, 0.4 below the first floor, which ends with column 6.
  for (int gx = 7; gx <= 25; ++gx) level.place("TILE", static_cast<float>(gx), -6.0f);
  level.place("SOFT", -10.0f, -1.0f, 5.0f, 0.375f);
  // The id is the index of the newest record, so it is read before anything else is placed.
  platformId_ = static_cast<int>(level.data.records.size()) - 1;
  // Wide enough that the camera never meets an edge.
  level.setBounds(-40.0f, 40.0f, -25.0f, 25.0f);
  profile->data().spawnPosition = Vector2(START_X, FLOOR_TOP + 0.2f);
}

void PlayerTest::makePlayer() {
  player = &harness.makePlayer();
  harness.enter(level);
  // The bounds come from the room, so the level has to be entered first.
  camera.setLevelBounds(harness.room->levelBounds());
  camera.setViewBounds(harness.room->viewBounds());
  // Solid from above only, as the soft collider object makes it.
  harness.room->surfaceOf(harness.room->objectById(platformId_))->body->collisionMode = Physics::TOP_FACE;
  const Vector2 ground = player->lastKnownGroundPosition();
  camera.realignForNewScene(Point{ground.x, ground.y});
}

void PlayerTest::placeAt(float x, float bottomY) {
  PhysicalProperties* body = player->getProperty();
  body->bb.x = x;
  // The box's y is its top edge, hence the added height.
  body->bb.y = bottomY + body->bb.height;
  body->velocity = Vector2();
}

float PlayerTest::bottom() const {
  const BoundingBox box = player->getBoundingBox();
  return box.y - box.height;
}

PhysicalProperties* PlayerTest::addHazard(int objectType, float baseDamage, int damage) {
  SurfaceProperty property;
  property.type = objectType;
  property.resolve = false;
  property.baseDamage = baseDamage;
  PhysicalProperties* body = nullptr;
  // Registering fills in the body pointer that the following lines write through.
  PhysicsService::RegisterBody(property, harness.room->physics(), {player->getBoundingBox(), 0.0f, 0, 0, &body});
  body->damagesPlayer = true;
  body->damageMultiplier = damage;
  return body;
}

void PlayerTest::configure(const std::string& key, Scripting::LuaMember* value) {
  std::unique_ptr<Scripting::LuaMember> table(Scripting::CreateLuaTable({{key, value}}));
  player->configure(table.get());
}

Surface* PlayerTest::fontSheet(const std::string& font) const { return Font::Cache::get().font(font).sheet; }

} // namespace Velkor::Tests
