/*
 * Builds a room in which creatures can be spawned, watched and measured against a player who is
 * held still. The constructor registers the sheets and puts the player near the left end of the
 * floor. A test then takes a level from level() and calls spawn, whose id leads through the room
 * to the object and its surface. framesUntil and drawnNextFrame move the game on, while the hold
 * methods write straight into the player's body between frames. Shields are owned here but lent to
 * the room's physics by pointer, so the room has to go before they do.
 */
#include "support/creatureharness.h"

#include "gameplay/enemies/creaturekit.h"
#include "gameplay/player/itemspawner.h"
#include "physics/phys.h"
#include "physics/tilephysicsengine.h"
#include "gameplay/player/player.h"
#include "gameplay/player/smallshield.h"
#include "render/animation.h"
#include "render/gridcoordsystem.h"
#include "render/surface.h"

#include <cmath>
#include <memory>

namespace Velkor::Tests {

namespace {

// Each sheet made through here gets the same body settings, so two kinds differ by behaviour
// number, tracks and frame size alone.
SurfaceProperty Native(int32_t behaviour) {
  SurfaceProperty property;
  property.type = 6;
  property.behaviour = behaviour;
  property.physics = Physics::DYNAMIC;
  property.resolve = false;
  return property;
}

// Player::center lies this far above the centre of the player's box.
constexpr float CENTRE_RAISE = 0.034f;

} // namespace

CreatureHarness::CreatureHarness() {
  addResource("TILE");
  // Frames of 16 x 16 pixels, 8 to a row; tracks at 4 frames a second unless said otherwise.
  addResource(BAT, 64, 16, Native(11), {{"default", 0, 1, 4}, {"hurt", 2, 2, 1}, {"dies", 3, 3, 4}}, 16, 16);
  addResource(RED_BAT, 32, 16, Native(59), {{"hangs", 0, 0, 1}, {"default", 1, 1, 1}}, 16, 16);
  addResource(ANEMONE, 64, 16, Native(16), {{"default", 0, 0, 1}, {"wobble", 1, 2, 4}, {"dies", 3, 3, 4}}, 16, 16);
  addResource(JELLY, 64, 16, Native(23), {{"default", 0, 0, 1}, {"bobbing", 1, 2, 4}, {"panicking", 3, 3, 4}}, 16,
              16);
  addResource(EYE_V, 32, 32, Native(39), {{"default", 0, 0, 1}}, 32, 32);
  addResource(EYE_H, 32, 32, Native(40), {{"default", 0, 0, 1}}, 32, 32);
  addResource(EYE_B, 32, 32, Native(41), {{"default", 0, 0, 1}}, 32, 32);
  // A track is a name, its first and last frame and its frames a second: "spawn" shows frames 0
  // and 1 at 4 a second, so it lasts 2 / 4 = 0.5 s. Changing a range or a rate changes the timings
  // tests count in frames.
  addResource(PROJECTILE, 96, 16, Native(64), {{"spawn", 0, 1, 4}, {"default", 2, 3, 4}, {"block", 4, 4, 4}}, 16, 16);
  addResource(BOLT, 16, 16, Native(64), {{"default", 0, 0, 1}}, 16, 16);
  addResource(BARE_SHOT, 16, 16, Native(64));
  // With frames 16 wide, 96 pixels hold frames 0 to 5, so a track here may not run past 5.
  addResource(SPIKE, 96, 32, Native(28),
              {{"rumble", 0, 0, 1}, {"go_up", 1, 2, 4}, {"up", 3, 3, 1}, {"go_down", 4, 5, 4}}, 16, 32);
  addResource(ZOMBIE, 96, 32, Native(33), {{"appear", 0, 1, 4}, {"walk", 2, 3, 4}, {"dies", 4, 5, 4}}, 16, 32);
  addResource(LARVA, 64, 16, Native(34), {{"moving", 0, 0, 1}, {"writhe", 1, 1, 1}}, 32, 16);
  addResource(BIRD, 96, 16, Native(35), {{"default", 0, 0, 1}, {"fly", 1, 1, 1}, {"look", 2, 5, 4}, {"walk", 2, 2, 1}},
              16, 16);
  addResource(DROP, 16, 16, Native(61), {{"default", 0, 0, 1}}, 16, 16);
  addResource(ARM, 64, 16, Native(53), {{"idle", 0, 0, 1}, {"prepare", 1, 1, 1}, {"attack", 2, 3, 4}, {"dummy", 0, 0, 1}},
              16, 16);
  addResource(GLOW_FISH, 32, 16, Native(70), {{"default", 0, 0, 1}, {"materialize", 1, 1, 1}}, 16, 16);
  addResource(SMALL_EYE, 96, 16, Native(78),
              {{"invisible", 0, 0, 1}, {"phase_in", 1, 2, 4}, {"default", 3, 3, 1}, {"dies", 4, 5, 4}}, 16, 16);
  addResource(GEAR_WALKER, 16, 16, Native(76), {{"default", 0, 0, 1}}, 16, 16);
  addResource(NECRO_FIRE, 128, 16, Native(75), {{"burn_up", 0, 1, 4}, {"burn", 2, 3, 4}, {"burn_down", 4, 7, 8}}, 16, 16);
  addResource(BUBBLE, 16, 16, Native(77), {{"default", 0, 0, 1}}, 16, 16);
  addResource(SPEW, 32, 16, Native(79), {{"default", 0, 0, 1}, {"block", 1, 1, 4}}, 16, 16);
  addResource(Res::Enemies::Sanctum::Conduit::Bullet, 64, 16, Native(37), {{"default", 0, 0, 1}, {"fade_out", 0, 3, 8}},
              16, 16);
  addResource(Res::Enemies::Sunken::BulbFish, 16, 16, Native(69), {{"swimming", 0, 0, 1}}, 16, 16);
  std::vector<Track> notes;
  // One single-frame track per note, "_0" showing frame 0 up to "_6" showing frame 6; the sheet's
  // eighth frame belongs to no track.
  for (int i = 0; i < 7; ++i) notes.push_back({"_" + std::to_string(i), i, i, 1});
  addResource(Res::Enemies::Sunken::Note, 128, 16, Native(36), notes, 16, 16);
  addResource(Res::Special::LanternFlames);
  SurfaceProperty shield;
  shield.behaviour = 14;
  shield.resolve = false;
  addResource(SHIELD, 16, 16, shield);

  // Shared by three sheets of two frames each (192 / 96 and 64 / 32), so "post_explode" rests on
  // frame 1, the last one there is.
  const std::vector<Track> burst = {{"explode", 0, 1, 8}, {"post_explode", 1, 1, 8}};
  addResource(Res::Enemies::Common::Fireball, 64, 32, Native(42), {{"appear", 0, 0, 4}, {"burn", 1, 1, 4}}, 32, 32);
  addResource(Res::Enemies::Graveyard::Splatter, 192, 64, Native(62), burst, 96, 64);
  addResource(Res::Particles::Explosion::Fire, 64, 32, Native(62), burst, 32, 32);
  addResource(Res::Particles::Explosion::Water, 64, 32, Native(62), burst, 32, 32);

  addPlayer(0.0f, 0.0f);
  // FLOOR + 1 is row -5, directly above the tiles in row -6, and column -25 lies within the
  // floor's span of -30 to 30.
  placePlayerInCell(-25.0f, FLOOR + 1.0f);
}

// The room goes first: its physics holds the shields.
CreatureHarness::~CreatureHarness() { leave(); }

// The physics keeps the address of the new element and the caller gets a reference to it. Both
// outlast later calls because a deque does not move its elements when it grows at the end; a
// vector would.
PhysicalProperties& CreatureHarness::raiseShieldAt(float gx, float gy) {
  PhysicalProperties& shield = shields_.emplace_back();
  const auto corner = GridCoordSystem::TranslateGridToNdc({gx, gy, 0.0f, 0.0f, 0.0f});
  shield.bb = BoundingBox{corner.x, corner.y, Equippable::SmallShield::SHIELD_WIDTH,
                          Equippable::SmallShield::SHIELD_HEIGHT};
  shield.behaviour = Equippable::SmallShield::PLAYER_SHIELD;
  shield.physicsType = Physics::DYNAMIC;
  shield.signal = 0;
  shield.gravity = false;
  shield.resolveStatic = false;
  shield.resolveDynamic = false;
  shield.interactsWithPlayer = false;
  shield.interactsWithPlayerSword = false;
  shield.activated = true;
  room->physics()->addNonOwnedProperty(&shield);
  return shield;
}

// The floor is 61 tiles wide, both ends included, and reaches the side bounds. The builder is
// returned by value, so a test can place more in it before loading.
Content::LevelBuilder CreatureHarness::level(const std::string& name) const {
  Content::LevelBuilder level(name);
  // Tall enough that a player held far above or below a creature is still in the room.
  level.setBounds(-30, 30, -30, 30);
  for (int x = -30; x <= 30; ++x) level.place("TILE", static_cast<float>(x), FLOOR);
  return level;
}

// Looks at 4096 ids starting with `from`, so an object whose id is `from` + 4096 or higher is not
// found. Passing an id noted earlier as `from` leaves out what was made before it.
std::vector<int> CreatureHarness::idsMade(const std::string& resource, int from) const {
  std::vector<int> found;
  // Ids are handed out in order; removed objects leave gaps.
  for (int id = from; id < from + 4096; ++id) {
    InteractiveObject* object = room->objectById(id);
    Surface* surface = object != nullptr ? room->surfaceOf(object) : nullptr;
    // Objects without a surface are skipped even when the name is empty and matches any resource.
    if (surface != nullptr && (resource.empty() || surface->resourceName == resource)) found.push_back(id);
  }
  return found;
}

std::vector<Surface*> CreatureHarness::made(const std::string& resource, int from) const {
  std::vector<Surface*> found;
  for (int id : idsMade(resource, from)) found.push_back(room->surfaceOf(room->objectById(id)));
  return found;
}

// Goes from the body's centre half a frame left and half a frame up (y grows upwards on the
// screen) to the frame's top-left corner. The frame size comes from the surface and not from the
// box, so a box shrunk about its centre still gives the same cell.
Point CreatureHarness::SpawnCell(const Surface* surface) {
  const auto [cx, cy] = GetCenterOfBB(surface->body->bb);
  const auto [halfWidth, halfHeight] = surface->scaling();
  const auto cell = GridCoordSystem::TranslateNdcToGrid({cx - halfWidth, cy + halfHeight, 0.0f, 0.0f, 0.0f});
  return Point{cell.x, cell.y};
}

void CreatureHarness::holdPlayerAt(float gx, float gy) {
  const auto centre = GridCoordSystem::TranslateGridToNdc({gx, gy, 0.0f, 0.0f, 0.0f});
  holdPlayerCentre(centre.x, centre.y);
}

// The box's y is its top edge. For y = 0.5 and a box 0.2 high, the box's centre goes to 0.5 -
// 0.034 = 0.466 and its top to 0.566. Gravity stays off after the call, and the velocity is
// cleared so that no earlier movement carries the player away.
void CreatureHarness::holdPlayerCentre(float x, float y) {
  PhysicalProperties* body = player->getProperty();
  body->gravity = false;
  body->velocity = Vector2();
  body->bb.x = x - body->bb.width / 2.0f;
  body->bb.y = y - CENTRE_RAISE + body->bb.height / 2.0f;
}

// Places the player by arithmetic, then measures through the creature's own playerGrid and nudges
// the box outwards by the smallest float step on each axis that came out short. An offset of 0 is
// never short, so that axis stays put. At most 64 steps are taken, which covers rounding but no
// real distance.
void CreatureHarness::holdPlayerFrom(const NativeEntity& creature, float dx, float dy) {
  const Point e = creature.entityGrid();
  holdPlayerAt(e.x + dx, e.y + dy);
  BoundingBox& box = player->getProperty()->bb;
  for (int step = 0; step < 64; ++step) {
    const Point p = creature.playerGrid();
    const bool nearX = std::fabs(p.x - e.x) < std::fabs(dx);
    const bool nearY = std::fabs(p.y - e.y) < std::fabs(dy);
    if (!nearX && !nearY) return;
    if (nearX) box.x = std::nextafter(box.x, dx < 0.0f ? -INFINITY : INFINITY);
    if (nearY) box.y = std::nextafter(box.y, dy < 0.0f ? -INFINITY : INFINITY);
  }
}

// The condition is asked before each frame, so one that already holds gives 0 and runs nothing. A
// result equal to limit can also mean it came to hold on the last frame, so ask it again to tell
// the two apart.
int CreatureHarness::framesUntil(const std::function<bool()>& condition, int limit) {
  int count = 0;
  while (count < limit && !condition()) {
    frame();
    ++count;
  }
  return count;
}

// Earlier draws are dropped first so that this frame's alone are counted. A surface drawn twice in
// the frame counts twice.
int CreatureHarness::drawnNextFrame(const std::string& resource) {
  draws.clear();
  frame();
  int count = 0;
  for (const auto& draw : draws.draws) count += draw.surface->resourceName == resource ? 1 : 0;
  return count;
}

// A surface without an animation answers an empty string.
std::string CreatureHarness::TrackOf(const Surface* surface) {
  return surface->animation ? surface->animation->currentTrack() : std::string();
}

::testing::AssertionResult Same(const Vector2& actual, const Vector2& expected) {
  // Compares without tolerance, so an expected value must come from the same float arithmetic as
  // the actual one.
  if (actual.x == expected.x && actual.y == expected.y) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
                                       << expected.y << ")";
}

// Takes ownership of args, which must come from new and not be deleted by the caller. The id stays
// -1 unless the spawner writes one.
int CreatureHarness::spawn(const std::string& kind, float gx, float gy, Scripting::LuaMember* args) {
  int id = -1;
  room->itemSpawner()->spawnGrid(kind, &id, gx, gy, 0.2f, std::unique_ptr<Scripting::LuaMember>(args), "");
  return id;
}

// gone() has to be asked first: for an object that has left there is no surface whose body could
// be read.
bool CreatureHarness::dead(int id) const {
  return gone(id) || !room->surfaceOf(room->objectById(id))->body->activated;
}

} // namespace Velkor::Tests
