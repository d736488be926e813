/*
 * Sets up a small game world in a temporary folder and runs single rooms in it. The constructor
 * writes the data files, opens the profile on them and points the context at the harness's own
 * composer, audio and events. Tests then add resources, and a player if they want one, before
 * enter writes a level, loads it back and builds the room from it; frame drives that room. The
 * room holds a plain pointer to the player and the player one to the profile, so teardown goes
 * room, player, profile.
 */
#include "support/roomharness.h"

#include "core/config.h"
#include "core/utf8.h"
#include "content/levelwriter.h"
#include "profile/chancerandomizer.h"
#include "gameplay/player/player.h"
#include "resources/playerkeys.h"
#include "profile/profileapi.h"
#include "render/fontcache.h"
#include "render/gridcoordsystem.h"
#include "render/surface.h"
#include "render/inputoverlay.h"
#include "world/binaryloader.h"
#include "worlddata/mapreader.h"

#include <boost/filesystem.hpp>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Velkor::Tests {

namespace {

const char* const MAP_JSON = R"({"worlds": [{"test/room.level": {"placement": 0, "x": 0, "y": 0, "width": 1, "height": 1}}]})";

const char* const CONFIG_JSON = R"({
  "areas": {"test": {"name": "area.test", "banner": "banner.test"}},
  "config": {"default": {"name": "area.unknown", "banner": "banner.unknown",
                         "map_color": {"r": 1, "g": 2, "b": 3}, "map_highlight": {"r": 4, "g": 5, "b": 6}}}
})";

const char* const QUESTS_JSON = R"({"TEST_QUEST": {"title": "quest.title", "objectives": ["quest.o0"]}})";

const char* const PLAYER_PATH = "scripts/special/player.lua";

// Our content scripts the equipment runs.
const char* const EQUIPMENT_SCRIPTS[] = {"equippable/skeleton-wand.lua", "equippable/magnet.lua",
                                         "equippable/flintlock.lua",     "entities/item-shot.lua",
                                         "entities/magnet-pull.lua",     "entities/lantern-fire.lua"};

SurfaceProperty Body(int type, int behaviour, const std::string& script = "") {
  SurfaceProperty property;
  property.physics = 1;
  property.type = type;
  property.behaviour = behaviour;
  property.activated = true;
  property.resolve = false;
  property.script = script;
  return property;
}

} // namespace

// Each track names its first and last frame, both included. The highest frame used is 14, which
// has to stay below POSE_FRAMES because addEquipment makes its sheets just that many frames wide.
// Ground, air and ladder variants share frames, so the picture alone doesn't tell them apart.
const std::vector<Track>& RoomHarness::PlayerPoses() {
  static const std::vector<Track> poses = {
      {"idle", 0, 0, 1},           {"walk", 1, 2, 8},           {"jump", 3, 3, 1},
      {"fall", 4, 4, 1},           {"hurt", 5, 5, 1},           {"land", 0, 0, 1},
      {"attack", 6, 6, 1},         {"engage_blocking", 7, 8, 10}, {"blocking", 9, 9, 1},
      {"engage_blocking_air", 7, 8, 10}, {"blocking_air", 9, 9, 1}, {"gauntlet_shoot", 10, 11, 10},
      {"gauntlet_empty", 12, 12, 1},     {"gauntlet_shoot_air", 10, 11, 10},
      {"gauntlet_empty_air", 12, 12, 1}, {"gauntlet_shoot_ladder", 10, 11, 10},
      {"gauntlet_empty_ladder", 12, 12, 1}, {"lantern_use", 13, 14, 10}, {"lantern_use_air", 13, 14, 10},
      {"lantern_use_ladder", 13, 14, 10}};
  return poses;
}

void RoomHarness::addEquipment() {
  const auto add = [this](const std::string& name, int w, int h, const SurfaceProperty& property,
                          const std::vector<Track>& tracks, int frameW, int frameH) {
    // A resource already in the index is kept, so a test can put in its own version first;
    // addResource by itself would overwrite it.
    if (context.resources.count(name) == 0) addResource(name, w, h, property, tracks, frameW, frameH);
  };
  // One row of 15 frames, 80 pixels each: 1200 pixels wide.
  const int sheet = 80 * POSE_FRAMES;
  std::vector<std::string> sheets(Keys::SWORDS.begin(), Keys::SWORDS.end());
  sheets.insert(sheets.end(), Keys::SHIELDS.begin(), Keys::SHIELDS.end());
  for (const std::string& item : {Keys::GAUNTLET, Keys::LANTERN, Keys::SKELETON_WAND, Keys::MAGNET, Keys::FLINTLOCK})
    sheets.push_back(item);
  for (const std::string& name : sheets) add(name, sheet, 80, {}, PlayerPoses(), 80, 80);

  // Arrows fly on bodies of object type 37; particles are native entities.
  for (const std::string& arrow : {Keys::GAUNTLET_ARROW, Keys::GAUNTLET_ARROW_2}) add(arrow, 16, 16, Body(37, 0), {}, 0, 0);
  // 48 / 16 gives 3 frames, just what the track 0 to 2 needs.
  add(Keys::Particles::ARROW_AFTER_IMAGES, 48, 16, Body(6, 60), {{"default", 0, 2, 20}}, 16, 16);
  // Both explosion sheets hold 4 frames (64 / 16 and 128 / 32): three for the burst and one for
  // what follows it.
  const std::vector<Track> burst = {{"explode", 0, 2, 20}, {"post_explode", 3, 3, 1}};
  add(Keys::Particles::EXPLOSION_DUST, 64, 16, Body(6, 62), burst, 16, 16);
  add(Keys::Particles::EXPLOSION_FIRE, 128, 32, Body(6, 62), burst, 32, 32);
  // The lantern's fire and what the item scripts throw are scripted objects.
  add(Keys::Particles::LANTERN_FIRE, 32, 16, Body(38, 0, "scripts/entities/lantern-fire.lua"),
      {{"default", 0, 1, 8}}, 16, 16);
  add("RESOURCES\\EQUIPPABLE\\WAND-BOLT", 16, 16, Body(38, 0, "scripts/entities/item-shot.lua"), {}, 0, 0);
  add("RESOURCES\\EQUIPPABLE\\FLINT-SHOT", 16, 16, Body(38, 0, "scripts/entities/item-shot.lua"), {}, 0, 0);
  add("RESOURCES\\EQUIPPABLE\\MAGNET-PULL", 16, 16, Body(38, 0, "scripts/entities/magnet-pull.lua"), {}, 0, 0);

  for (const char* script : EQUIPMENT_SCRIPTS) {
    const std::string path = std::string("scripts/") + script;
    // A script the test wrote earlier wins over the one from the content folder.
    if (boost::filesystem::exists(dir.file(path))) continue;
    std::ifstream in(std::string(DUSK_CONTENT_SCRIPTS) + "/" + script, std::ios::binary);
    // Stops here with the script's name, rather than later in a room that tries to run it.
    if (!in) throw std::runtime_error(std::string("The content script ") + script + " is missing");
    std::ostringstream text;
    text << in.rdbuf();
    writeFile(path, text.str());
  }
}

// The state functions are stubs: fsmInput drops what it is given and fsmState answers "idle"
// whatever came before. Tests that need real state changes have to write their own script before
// addPlayer.
const char* const RoomHarness::PLAYER_SCRIPT = R"(
function main(args) end
function playerHurt(hp) event:notify("player-hurt", {hp = hp}) end
function recoil(x, y, w, h, triggers) event:notify("player-recoil", {x = x, y = y}) end
function fsmInput(name, args) end
function fsmState() return "idle" end
)";

// The files come first, because the configuration and the profile are opened from them.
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

// leave needs the player pointer to detach the body, so it runs before the pointers are cleared.
// The font cache is shared by the whole process and is emptied only if addPlayer filled it; its
// glyph sheets were made with this harness's composer, which is still alive here.
RoomHarness::~RoomHarness() {
  leave();
  player = nullptr;
  presence = nullptr;
  ownPlayer_.reset();
  if (ownFont_) Font::Cache::get().clear();
  profile.reset();
  ProfileApi::ClearConfiguration();
}

// Adding a name again overwrites its entry and takes fresh atlas rows. Without tracks the resource
// is not animated, and a frame size of 0 stands for the whole picture.
Resource& RoomHarness::addResource(const std::string& name, int w, int h, const SurfaceProperty& property,
                                   const std::vector<Track>& tracks, int frameW, int frameH) {
  // Each picture gets a row of the (never drawn) atlas of its own.
  const std::string key = "atlas-" + name;
  atlas.atlasMap()[key] = Pak::AtlasTexel{0, atlasRow_, w, h};
  // Rows never overlap: after a picture 80 high at row 0, the next starts at row 80.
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

// Everything the player looks up is put in place before it is constructed. The armours, compass
// and overlays replace entries of the same name, while loot, player script and equipment give way
// to what the test supplied.
Player& RoomHarness::addPlayer(float x, float bottom) {
  Config::Store::ConfigureDefault(Config::GenerateDefaultSettings());
  for (const std::string& armor : Keys::ARMORS) addResource(armor, 80, 80);
  addResource(Keys::COMPASS_PROGRESS);
  SurfaceProperty loot;
  loot.physics = Physics::DYNAMIC;
  loot.gravity = true;
  // A test may have given the loot bodies and object types of its own.
  for (const std::string& item : {Keys::COIN, Keys::COIN_COLLECTION, Keys::SMALL_HEALTH, Keys::MAGNUS_AMMO,
                                  Keys::FLINTLOCK_AMMO, Keys::RUBY, Keys::EMERALD})
    if (context.resources.count(item) == 0) addResource(item, 16, 16, loot);
  // The notices' fonts (gold amounts use the small one) and the input glyphs of prompts.
  try {
    // The lookup throws when the font is missing, which is how a cache already filled by the test
    // is told apart; that one is kept and not cleared by the destructor.
    Font::Cache::get().font(Keys::Glyph::DEFAULT_FONT);
  } catch (const std::out_of_range&) {
    for (const auto& [name, scale] : {std::pair{Keys::Glyph::DEFAULT_FONT, 0.5f}, {Keys::Glyph::SMALL_GUI_FONT, 0.3f}})
      Font::Cache::get().add(name, scale, Font::MakeGlyphSheet(&composer, addResource(name, 16, 16)));
    ownFont_ = true;
  }
  for (const char* overlay : {"XBOX", "PS", "SWITCH", "KEYBOARD"})
    addResource(std::string("RESOURCES\\INPUT\\CONTROLLEROVERLAY_") + overlay);
  if (!boost::filesystem::exists(dir.file(PLAYER_PATH))) writeFile(PLAYER_PATH, PLAYER_SCRIPT);
  addEquipment();

  ownPlayer_ = std::make_unique<Player>(&context, profile.get(), &camera, nullptr);
  player = ownPlayer_.get();
  presence = player;
  player->setDrawTarget(&draws);
  placePlayer(x, bottom);
  return *player;
}

void RoomHarness::placePlayer(float x, float bottom) {
  PhysicalProperties* body = player->getProperty();
  body->bb.x = x;
  // The box's y is its top edge and y grows upwards: bottom 2 with height 1.5 gives y = 3.5.
  body->bb.y = bottom + body->bb.height;
  body->velocity = Vector2();
  // Clears the motion taken over from whatever carried the body, or it would keep drifting from
  // its new place.
  body->carriedVelocity = Vector2();
}

void RoomHarness::placePlayerInCell(float gx, float gy) {
  // A cell's grid position is its top-left corner.
  const auto corner = GridCoordSystem::TranslateGridToNdc({gx, gy, 0.0f, 0.0f, 0.0f});
  // Going down one cell height turns the top edge into the floor of the cell.
  placePlayer(corner.x, corner.y - GridCoordSystem::Unit.h);
}

// The generator is global, so the effect outlasts the harness and reaches later tests in the same
// process.
void RoomHarness::FixLootRolls() {
  // A Mersenne twister whose state is all zeros gives zeros for ever.
  std::ostringstream zeros;
  for (int i = 0; i < 624; ++i) zeros << "0 ";
  // The position after the 624 state words: 624 marks them all as used, so the next draw
  // regenerates the block, and zeros mix to zeros.
  zeros << "624";
  std::istringstream state(zeros.str());
  state >> Distribution::Detail::chanceGenerator;
}

void RoomHarness::writeFile(const std::string& path, const std::string& contents) const {
  const boost::filesystem::path file(dir.file(path));
  boost::filesystem::create_directories(file.parent_path());
  // Replaces a file that is already there. The temporary stream closes at the end of the
  // statement, so the contents are on hand for whatever reads the file next.
  std::ofstream(file.string(), std::ios::binary) << contents;
}

// Resources and the player have to be added before this call, since the loader and the room take
// them from the harness here. The returned reference holds until the next enter or leave.
PlayableArea& RoomHarness::enter(const Content::LevelBuilder& level, const std::string& arrival, int state,
                                 const std::string& loadedAs) {
  leave();
  const std::string name = loadedAs.empty() ? level.data.levelName : loadedAs;
  // The file goes under the name it is loaded by, while level.data keeps its own name for the
  // header.
  Content::WriteLevel(".", name, state, level.data);
  BinaryLoader loader(&composer, &context.resources);
  room = std::make_unique<PlayableArea>(loader.load(name, state), &context, &camera, player, pump, name, arrival,
                                        nullptr, false, &draws);
  return *room;
}

// Needs a current room, so enter has to come first.
void RoomHarness::frame(double dt) {
  room->advance(dt);
  room->render();
}

void RoomHarness::frames(int count, double dt) {
  for (int i = 0; i < count; ++i) frame(dt);
}

// Does nothing when there is no room, so enter and the destructor can call it regardless.
void RoomHarness::leave() {
  // As the stage does: the player leaves the room's physics before the room goes.
  if (room && player != nullptr) room->detachPlayer();
  room.reset();
}

int Place(Content::LevelBuilder& level, const std::string& resource, float gx, float gy, float w, float h) {
  level.place(resource, gx, gy, w, h);
  // The new record is the last one: the third placed gets id 2.
  return static_cast<int>(level.data.records.size()) - 1;
}

} // namespace Velkor::Tests
