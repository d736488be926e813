#include "support/roomharness.h"

#include "app/utf8.h"
#include "content/levelwriter.h"
#include "player/chancerandomizer.h"
#include "profile/profileapi.h"
#include "world/binaryloader.h"
#include "world/mapreader.h"

#include <boost/filesystem.hpp>
#include <fstream>
#include <sstream>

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

void RoomHarness::FixLootRolls() {
  // A Mersenne twister whose state is all zeros gives zeros for ever.
  std::ostringstream zeros;
  for (int i = 0; i < 624; ++i) zeros << "0 ";
  zeros << "624";
  std::istringstream state(zeros.str());
  state >> Distribution::Detail::chanceGenerator;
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
  room->advance(dt);
  room->render();
}

void RoomHarness::frames(int count, double dt) {
  for (int i = 0; i < count; ++i) frame(dt);
}

void RoomHarness::leave() {
  // As the stage does: the player leaves the room's physics before the room goes.
  if (room && player != nullptr) room->detachPlayer();
  room.reset();
}

} // namespace Velkor::Tests
