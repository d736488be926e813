/*
 * Builds a small world on disk and in memory for player tests and steps it frame by frame. The
 * constructor prepares settings, resources, profile, camera and physics tiles but no player, so a
 * test can still change the profile before makePlayer() joins a player to the room. The helpers
 * that press keys, step frames or place the body use that player and need makePlayer() first.
 * Draws and script messages end up in recorders that the tests read afterwards.
 */
#include "playerfixture.h"

#include "app/config.h"
#include "app/utf8.h"
#include "physics/physicsservice.h"
#include "player/playerkeys.h"
#include "profile/profileapi.h"
#include "render/fontcache.h"
#include "render/surface.h"
#include "render/textfixture.h"
#include "render/testpack.h"
#include "scripting/luatypes.h"

#include <algorithm>

namespace Velkor::Tests {

// An input's name becomes the state that fsmState() returns, except that "give-nothing" and
// "give-table" make it return no value or a table instead. The input "charms" leaves the state
// alone and picks what get_charm_meta() answers. fsmInput() indexes args on each call, so an input
// must come with a table, even an empty one.
const char* const FIXTURE_PLAYER_SCRIPT = R"(
local LEFT, RIGHT, JUMP = 0x4, 0x8, 0x10
local SPEED, JUMP_SPEED = 0.6, 2.5
local state = "idle"
local charms = "good"

local function report(name, data) event:notify("fixture-" .. name, data or {}) end

function main(args) player:configure({type = 2}) end

function update(dt)
  local vx = 0
  if controller:hasBit(RIGHT) then vx = vx + SPEED end
  if controller:hasBit(LEFT) then vx = vx - SPEED end
  player:setVelocityX(vx)
  if controller:hasBit(JUMP) and not player:inAir() then player:setVelocityY(JUMP_SPEED) end
end

function fsmInput(name, args)
  if name == "charms" then charms = args.set else state = name end
  report("input", {name = name, fields = args.set ~= nil})
end

function fsmState()
  if state == "give-nothing" then return end
  if state == "give-table" then return {} end
  return state, "later result"
end

function onHealthBottle() report("bottle") end
function playerHurt(hp) report("hurt", {hp = hp}); player:configure({invincible = true}) end
function recoil(x, y, w, h, triggers) report("recoil", {x = x, y = y, w = w, h = h, triggers = triggers}) end
function onAreaChanged(level) report("area", {level = level}) end

function get_charm_meta()
  if charms == "none" then return end
  if charms == "number" then return 7 end
  return {{{title = "Edge", description = "Cuts deeper"}}, {}, {{title = "Feather"}}}
end
)";

// Position and scale are stored by value, so an entry keeps what held at the draw even if the
// surface moves later. Without a pushed view the identity matrix is recorded.
void RecordingTarget::draw(Surface* surface, double dt) {
  draws.push_back({surface, views.empty() ? glm::mat4(1.0f) : views.back(), surface->translation(),
                   surface->scaling(), dt});
}

// Compares addresses only and counts since the last clear().
int RecordingTarget::count(const Surface* surface) const {
  return static_cast<int>(
      std::count_if(draws.begin(), draws.end(), [surface](const Draw& d) { return d.surface == surface; }));
}

// The aggregator has to outlive the log, since the destructor unsubscribes through it.
ScriptMessageLog::ScriptMessageLog(EventAggregator* events) : events_(events) { events_->subscribe(this); }

ScriptMessageLog::~ScriptMessageLog() { events_->unsubscribe(this); }

// Both lists grow together, so an index means the same message in each. The data is cloned to stay
// readable once the event is gone.
void ScriptMessageLog::handle(const Event::ScriptEvent& event) {
  names.push_back(event.name);
  data.emplace_back(Scripting::Clone(event.data));
}

// The pointers are borrowed from the log. They survive further messages, because a growing vector
// moves the owning pointers and not the values they own.
std::vector<const Scripting::LuaMember*> ScriptMessageLog::named(const std::string& name) const {
  std::vector<const Scripting::LuaMember*> found;
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) found.push_back(data[i].get());
  return found;
}

namespace {

TestPack PlayerPack() {
  TestPack pack = GlyphPack();
  // The free rows under the glyphs: four armour sheets, the compass and the loot.
  const std::vector<Track> poses = {{"idle", 0, 0, 1}, {"walk", 1, 2, 8}, {"jump", 3, 3, 1}, {"fall", 4, 4, 1},
                                    {"hurt", 5, 5, 1}};
  // The poses use frames 0 to 5, hence six colours per sheet. The shade tells the levels apart:
  // 40, 100, 160 and 220, the last still within a byte.
  for (int level = 0; level < 4; ++level) {
    const uint8_t shade = static_cast<uint8_t>(60 * level + 40);
    pack.addSheet(Keys::ARMORS[level], 32 * level, 32, 4, 4, std::vector<Rgba>(6, Rgba{shade, 0, 255, 255}), poses);
  }
  pack.addSheet(Keys::COMPASS_PROGRESS, 0, 40, 4, 4, {{255, 255, 0, 255}, {128, 128, 0, 255}},
                {{"stopped", 0, 0, 1}, {"running", 0, 1, 4}});
  const std::string loot[] = {Keys::COIN,         Keys::COIN_COLLECTION, Keys::SMALL_HEALTH, Keys::MAGNUS_AMMO,
                              Keys::FLINTLOCK_AMMO, Keys::RUBY,            Keys::EMERALD};
  // The pictures sit edge to edge from x = 16 to x = 44, in the order of the array. The limit of 7
  // must match its length.
  for (int i = 0; i < 7; ++i) pack.addImage(loot[i], 16 + 4 * i, 40, 4, 4, Rgba{255, 200, 0, 255});
  return pack;
}

} // namespace

PlayerTest::PlayerTest() {
  Config::Store::ConfigureDefault(Config::GenerateDefaultSettings());
  atlas = PlayerPack().build(dir.file("resources.pak"));
  composer = std::make_unique<SurfaceComposer>(atlas.get(), COMPOSER_HEADLESS);
  context.resources = atlas->resourceIndex();
  context.composer = composer.get();
  context.events = &events;
  context.audio = &audio;
  RegisterFonts(composer.get(), context.resources);

  dir.write("data/map.json", R"({"worlds": []})");
  dir.write("scripts/special/player.lua", FIXTURE_PLAYER_SCRIPT);
  ProfileApi::UsePath(Utf8::ToWide(dir.path()));
  profile = std::make_unique<Profile>(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, false);
  // Written straight into the profile's data, where a test may replace it until makePlayer() runs.
  // The height is 0.2 above the floor's top, at -0.3.
  profile->data().spawnPosition = Vector2(START_X, FLOOR_TOP + 0.2f);

  const Bounds bounds{-3.0f, -3.0f, 3.0f, 3.0f};
  camera.setLevelBounds(bounds);
  camera.setViewBounds(bounds);

  engine = std::make_unique<TilePhysicsEngine>();
  SurfaceProperty tile;
  SurfaceProperty soft;
  soft.type = Physics::SOFT_COLLIDER;
  // RegisterBody hands the new body back through the pointer in its last argument, which lets the
  // caller adjust the body after it has joined the engine.
  const auto add = [&](const SurfaceProperty& property, BoundingBox box) {
    PhysicalProperties* body = nullptr;
    PhysicsService::RegisterBody(property, engine.get(), {box, 0.0f, 0, 0, &body});
    return body;
  };
  // The margin absorbs rounding. Adding 0.2 repeatedly to -2.0 may land just below 0.6, and
  // without the margin that would put one more tile beyond the ledge. The last tile wanted starts
  // at 0.4 and ends at 0.6.
  for (float x = -2.0f; x < LEDGE_X - 0.01f; x += 0.2f) add(tile, {x, FLOOR_TOP, 0.2f, 0.2f});
  for (float x = LEDGE_X; x < 2.6f; x += 0.2f) add(tile, {x, LOWER_FLOOR_TOP, 0.2f, 0.2f});
  PhysicalProperties* platform = add(soft, {PLATFORM_LEFT, PLATFORM_TOP, 0.4f, 0.05f});
  platform->collisionMode = Physics::TOP_FACE;
}

// A test may never have made a player, hence the check. The player leaves the graph while the
// engine still exists, as members are destroyed only after this body. The font cache is shared
// between tests and would otherwise carry this test's fonts into the next.
PlayerTest::~PlayerTest() {
  if (player) player->detachFromGraph(engine.get());
  player.reset();
  Font::Cache::get().clear();
}

void PlayerTest::makePlayer() {
  player = std::make_unique<Player>(&context, profile.get(), &camera, nullptr);
  player->setDrawTarget(&target);
  player->addToGraph(engine.get(), nullptr);
  camera.realignForNewScene(Point{player->lastKnownGroundPosition().x, player->lastKnownGroundPosition().y});
}

// The order matters: velocities set while the player advances are applied by the physics step of
// the same frame, and the camera and the drawing then see the moved body rather than last frame's
// position.
void PlayerTest::frame(double dt) {
  player->advance(dt);
  engine->stepSimulation(dt);
  player->updateCameraOnPlayer(dt);
  player->render();
}

// With the default step, 60 frames make one second.
void PlayerTest::frames(int count, double dt) {
  for (int i = 0; i < count; ++i) frame(dt);
}

// The box's y is its top edge, so the height is added to the wanted bottom. Clearing the velocity
// keeps an earlier fall or run from carrying on at the new place.
void PlayerTest::placeAt(float x, float bottomY) {
  PhysicalProperties* body = player->getProperty();
  body->bb.x = x;
  body->bb.y = bottomY + body->bb.height;
  body->velocity = Vector2();
}

float PlayerTest::bottom() const {
  const BoundingBox box = player->getBoundingBox();
  return box.y - box.height;
}

// The box is copied from where the player is now and does not follow later moves. Gravity is off
// so that the body stays there, and the returned pointer lets a test change it further.
PhysicalProperties* PlayerTest::addHazard(int objectType, float baseDamage, int damage) {
  SurfaceProperty property;
  property.type = objectType;
  property.resolve = false;
  property.baseDamage = baseDamage;
  PhysicalProperties* body = nullptr;
  const BoundingBox box = player->getBoundingBox();
  PhysicsService::RegisterBody(property, engine.get(), {box, 0.0f, 0, 0, &body});
  body->damagesPlayer = true;
  body->damageMultiplier = damage;
  body->gravity = false;
  return body;
}

// The table is destroyed when this returns, so it serves for this one call only.
void PlayerTest::configure(const std::string& key, Scripting::LuaMember* value) {
  std::unique_ptr<Scripting::LuaMember> table(Scripting::CreateLuaTable({{key, value}}));
  player->configure(table.get());
}

Surface* PlayerTest::fontSheet(const std::string& font) const { return Font::Cache::get().font(font).sheet; }

} // namespace Velkor::Tests
