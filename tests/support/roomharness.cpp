#include "support/roomharness.h"

#include "app/config.h"
#include "app/utf8.h"
#include "content/levelwriter.h"
#include "player/playerkeys.h"
#include "profile/profileapi.h"
#include "render/fontcache.h"
#include "render/gridcoordsystem.h"
#include "render/inputoverlay.h"
#include "render/surface.h"
#include "world/binaryloader.h"
#include "world/mapreader.h"

#include <boost/filesystem.hpp>
#include <fstream>

namespace Velkor::Tests {

namespace {

const char* const MAP_JSON = R"({"worlds": [{"test/room.level": {"placement": 0, "x": 0, "y": 0, "width": 1, "height": 1}}]})";

const char* const CONFIG_JSON = R"({
  "areas": {"test": {"name": "area.test", "banner": "banner.test"}},
  "config": {"default": {"name": "area.unknown", "banner": "banner.unknown",
                         "map_color": {"r": 1, "g": 2, "b": 3}, "map_highlight": {"r": 4, "g": 5, "b": 6}}}
})";

const char* const QUESTS_JSON = R"({"TEST_QUEST": {"title": "quest.title", "objectives": ["quest.o0"]}})";

} // namespace

const char* const HARNESS_PLAYER_SCRIPT = R"(
local LEFT, RIGHT, JUMP = 0x4, 0x8, 0x10
local state = "idle"
function main(args) player:configure({type = 2}) end
function update(dt)
  local vx = 0
  if controller:hasBit(RIGHT) then vx = vx + 0.6 end
  if controller:hasBit(LEFT) then vx = vx - 0.6 end
  player:setVelocityX(vx)
  if controller:hasBit(JUMP) and not player:inAir() then player:setVelocityY(2.5) end
end
function fsmInput(name, args) state = name end
function fsmState() return state end
function onHealthBottle() end
function playerHurt(hp) end
function recoil(x, y, w, h, triggers) end
function get_charm_meta() return {}, {}, {} end
)";

RoomHarness::RoomHarness() {
  writeFile("data/map.json", MAP_JSON);
  writeFile("data/config.json", CONFIG_JSON);
  writeFile("quests.json", QUESTS_JSON);
  boost::filesystem::create_directories(dir.file("scripts"));
  ProfileApi::UsePath(Utf8::ToWide(dir.path()));
  ProfileApi::UseConfiguration("data/config.json");
  profile = std::make_unique<Profile>(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, true);

  context.composer = &composer;
  context.audio = &audio;
  context.events = &events;
}

RoomHarness::~RoomHarness() {
  leave();
  ownPlayer_.reset();
  Font::Cache::get().clear();
  profile.reset();
  ProfileApi::ClearConfiguration();
}

Resource& RoomHarness::addResource(const std::string& name, int w, int h, const SurfaceProperty& property,
                                   const std::vector<Track>& tracks, int frameW, int frameH) {
  // Each picture gets a row of the (never drawn) atlas of its own.
  const std::string key = "atlas-" + name;
  atlas.atlasMap()[key] = Pak::AtlasTexel{0, atlasRow_, w, h};
  atlasRow_ += h;

  Resource& resource = context.resources[name];
  resource.name = name;
  resource.atlasKey = key;
  resource.property = property;
  resource.animated = !tracks.empty();
  resource.trackCollection.frameWidth = frameW > 0 ? frameW : w;
  resource.trackCollection.frameHeight = frameH > 0 ? frameH : h;
  resource.trackCollection.tracks = tracks;
  return resource;
}

void RoomHarness::writeFile(const std::string& path, const std::string& contents) const {
  const boost::filesystem::path file(dir.file(path));
  boost::filesystem::create_directories(file.parent_path());
  std::ofstream(file.string(), std::ios::binary) << contents;
}

PlayableArea& RoomHarness::enter(const Content::LevelBuilder& level, const std::string& arrival, int state) {
  leave();
  Content::WriteLevel(".", level.data.levelName, state, level.data);
  BinaryLoader loader(&composer, &context.resources);
  room = std::make_unique<PlayableArea>(loader.load(level.data.levelName, state), &context, &camera, player, nullptr,
                                        level.data.levelName, arrival, nullptr, false, &draws);
  return *room;
}

void RoomHarness::frame(double dt) {
  if (player != nullptr) player->advance(dt);
  room->advance(dt);
  room->render();
  if (player != nullptr) player->render();
}

void RoomHarness::frames(int count, double dt) {
  for (int i = 0; i < count; ++i) frame(dt);
}

void RoomHarness::leave() {
  // The stage takes the player out of a room before the room goes.
  if (room && player != nullptr) room->detachPlayer();
  room.reset();
}

Player& RoomHarness::makePlayer(float gx, float gy, const std::string& script) {
  Config::Store::ConfigureDefault(Config::GenerateDefaultSettings());
  // One frame per glyph of the font, enough to lay out any text.
  std::vector<Track> glyphs;
  for (const auto& [unit, name] : Font::FontMap) glyphs.push_back(Track{name, 0, 0, 1});
  for (const auto& [name, scale] : {std::pair{Keys::Glyph::DEFAULT_FONT, 0.5f}, {Keys::Glyph::SMALL_GUI_FONT, 0.3f}})
    Font::Cache::get().add(name, scale, Font::MakeGlyphSheet(&composer, addResource(name, 16, 16, {}, glyphs)));

  const std::vector<Track> poses = {{"idle", 0, 0, 1}, {"walk", 0, 1, 8}, {"jump", 1, 1, 1}, {"fall", 1, 1, 1}};
  // The input glyphs that texts such as "{input: up}" show.
  for (const char* overlay : {"XBOX", "PS", "SWITCH", "KEYBOARD"})
    addResource(std::string("RESOURCES\\INPUT\\CONTROLLEROVERLAY_") + overlay, 16, 16, {}, {{"default", 0, 0, 1}});
  for (const std::string& armour : Keys::ARMORS) addResource(armour, 160, 80, {}, poses, 80, 80);
  addResource(Keys::COMPASS_PROGRESS, 32, 16, {}, {{"stopped", 0, 0, 1}, {"running", 0, 1, 4}}, 16, 16);
  writeFile("scripts/special/player.lua", script);

  ownPlayer_ = std::make_unique<Player>(&context, profile.get(), &camera, nullptr);
  player = ownPlayer_.get();
  player->setDrawTarget(&draws);
  placePlayer(gx, gy);
  return *player;
}

void RoomHarness::placePlayer(float gx, float gy) {
  const auto corner = GridCoordSystem::TranslateGridToNdc({gx, gy, 0.0f, 0.0f, 0.0f});
  // The grid position is a cell's top-left corner; the body stands on the cell's bottom edge.
  const float bottom = corner.y - GridCoordSystem::Unit.h;
  const BoundingBox box = player->getBoundingBox();
  player->setPosition(Vector2(corner.x, bottom + box.height));
  player->updateVelocity(0.0f, 0.0f);
}

} // namespace Velkor::Tests
