/*
 * Gives a room harness what a player needs, then makes players and steps them together with the
 * room. The constructor fills in fonts, sheets, loot and the fixture script, so makePlayer() can
 * follow at once. A room may refer to the player, so it is detached and dropped before a player is
 * replaced or destroyed. The message log listens on the harness's events and keeps what the script
 * reports back.
 */
#include "support/playerharness.h"

#include "core/config.h"
#include "gameplay/player/player.h"

#include "resources/playerkeys.h"
#include "render/fontcache.h"
#include "render/inputoverlay.h"
#include "render/surface.h"

#include <algorithm>
#include <cstdio>

namespace Velkor::Tests {

// fsmInput picks what later calls answer. An input named "give-nothing" or "give-table" makes
// fsmState return no value or a table instead of a state name, and "charms" set to "none" or
// "number" does the same kind of thing to get_charm_meta. Other input names simply become the
// current state.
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

ScriptMessageLog::ScriptMessageLog(EventAggregator* events) : events_(events) { events_->subscribe(this); }

// The log unsubscribes itself, so the aggregator has to outlive it.
ScriptMessageLog::~ScriptMessageLog() { events_->unsubscribe(this); }

void ScriptMessageLog::handle(const Event::ScriptEvent& event) {
  // Both lists grow together: names[i] belongs to data[i], and named() relies on that.
  names.push_back(event.name);
  data.emplace_back(Scripting::Clone(event.data));
}

std::vector<const Scripting::LuaMember*> ScriptMessageLog::named(const std::string& name) const {
  std::vector<const Scripting::LuaMember*> found;
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) found.push_back(data[i].get());
  // The pointers stay owned by the log. They survive later messages, since growing the list moves
  // only the owning pointers, but not clearing it.
  return found;
}

PlayerHarness::PlayerHarness() {
  Config::Store::ConfigureDefault(Config::GenerateDefaultSettings());
  // Fonts: a space, a few letters and the digits, each glyph one frame.
  std::vector<Track> glyphs = {{"_0x20", 0, 0, 1}};
  for (const char c : std::string("ABC0123456789")) {
    char track[8];
    // 'A' gives "_0x41" and '0' gives "_0x30": five characters and the terminator, which fit the
    // eight bytes.
    std::snprintf(track, sizeof track, "_0x%x", c);
    glyphs.push_back({track, 1, 1, 1});
  }
  for (const auto& [font, scale] : {std::pair{Keys::Glyph::DEFAULT_FONT, 0.5f}, {Keys::Glyph::SMALL_GUI_FONT, 0.3f}}) {
    Font::Cache::get().add(font, scale, Font::MakeGlyphSheet(&composer, addResource(font, 32, 16, {}, glyphs, 16, 16)));
  }

  // One 80 pixel cell for each pose frame, side by side, with the same tracks for each armour.
  for (const std::string& armour : Keys::ARMORS) addResource(armour, 80 * POSE_FRAMES, 80, {}, PlayerPoses(), 80, 80);
  addResource(Keys::COMPASS_PROGRESS, 32, 16, {}, {{"stopped", 0, 0, 1}, {"running", 0, 1, 4}}, 16, 16);

  // Minor loot falls and rests without pushing anything; gems are native entities.
  const std::pair<const std::string*, std::pair<int, int>> loot[] = {
      {&Keys::COIN, {27, 0}},       {&Keys::COIN_COLLECTION, {32, 0}}, {&Keys::SMALL_HEALTH, {4, 0}},
      {&Keys::MAGNUS_AMMO, {31, 0}}, {&Keys::FLINTLOCK_AMMO, {48, 0}}, {&Keys::RUBY, {6, 51}},
      {&Keys::EMERALD, {6, 49}}};
  // The pair is the object type and then the behaviour: a ruby gets type 6 and behaviour 51.
  for (const auto& [key, kind] : loot) {
    SurfaceProperty property;
    property.physics = 1;
    property.type = kind.first;
    property.behaviour = kind.second;
    property.gravity = true;
    property.activated = true;
    property.resolve = false;
    addResource(*key, 4, 4, property);
  }
  writeFile("scripts/special/player.lua", FIXTURE_PLAYER_SCRIPT);
  addEquipment();
}

PlayerHarness::~PlayerHarness() {
  // Detaching comes first, while both the room and the player still exist.
  if (room) room->detachPlayer();
  room.reset();
  ownPlayer.reset();
  Font::Cache::get().clear();
}

Player& PlayerHarness::makePlayer() {
  // The next room has to be entered after this call, as the current one is gone when it returns.
  if (room) room->detachPlayer();
  room.reset();
  ownPlayer = std::make_unique<Player>(&context, profile.get(), &camera, nullptr);
  ownPlayer->setDrawTarget(&draws);
  player = ownPlayer.get();
  return *ownPlayer;
}

void PlayerHarness::playFrame(double dt) {
  // Both a player and a room must exist by now; neither pointer is checked.
  player->advance(dt);
  room->advance(dt);
  player->updateCameraOnPlayer(dt);
  room->render();
  player->render();
}

void PlayerHarness::playFrames(int count, double dt) {
  for (int i = 0; i < count; ++i) playFrame(dt);
}

int PlayerHarness::drawCount(const Surface* surface) const {
  // Surfaces are matched by address, so an equal picture in another surface does not count.
  return static_cast<int>(std::count_if(draws.draws.begin(), draws.draws.end(),
                                        [surface](const RecordingDrawTarget::Draw& d) { return d.surface == surface; }));
}

} // namespace Velkor::Tests
