#pragma once

#include "core/eventaggregator.h"
#include "core/gamecontext.h"
#include "gameplay/player/playerpresence.h"
#include "content/levelbuilder.h"
#include "profile/profile.h"
#include "render/camera.h"
#include "render/surfacecomposer.h"
#include "resources/atlas.h"
#include "support/fakes.h"
#include "support/tempdir.h"
#include "world/playablearea.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace Velkor::UI {
class MessagePump;
}

namespace Velkor::Tests {

// A room as the game runs it, for tests of room objects, enemies and the player: a fresh
// content folder (data files, scripts), a resource index held in memory, headless
// surfaces, the real event hub, a recording audio player, slot one as the profile, and
// rooms written as level files, read by the real loader and built with real physics,
// object factory and Lua. Frames run as the stage runs them: advance, then render.
class RoomHarness {
public:
  RoomHarness();
  ~RoomHarness();
  RoomHarness(const RoomHarness&) = delete;
  RoomHarness& operator=(const RoomHarness&) = delete;

  // A resource whose picture is w x h pixels. With tracks it is a sprite sheet of frames
  // frameW x frameH; every track may name frames 0 to (w / frameW) * (h / frameH) - 1.
  Resource& addResource(const std::string& name, int w = 16, int h = 16, const SurfaceProperty& property = {},
                        const std::vector<Track>& tracks = {}, int frameW = 0, int frameH = 0);
  // Writes a file of the content folder (for example "scripts/door.lua").
  void writeFile(const std::string& path, const std::string& contents) const;

  // Makes the player from slot one's profile, standing with its body's bottom-left corner at
  // (x, bottom), with the pictures, font and loot it needs; rooms entered from now on take it
  // in (frames leave it alone). The player script is PLAYER_SCRIPT unless the test wrote
  // "scripts/special/player.lua" itself.
  Player& addPlayer(float x, float bottom);
  // What the player's equipment needs and puts into rooms: the sword, shield and item sheets
  // over the carrier's poses, both arrows, after-images, the two explosions, the lantern's
  // fire and what the item scripts throw, and our item scripts with the entity scripts they
  // spawn (from the sources' content folder). What a test gave before stays.
  void addEquipment();
  // The carrier's poses, the equipment's included, 80 x 80 frames 0 to POSE_FRAMES - 1.
  static const std::vector<Track>& PlayerPoses();
  static constexpr int POSE_FRAMES = 15;

  // Puts the player's body with its bottom-left corner at (x, bottom), at rest and carried
  // by nothing.
  void placePlayer(float x, float bottom);
  // The same at the bottom-left corner of grid cell (gx, gy): standing in that cell.
  void placePlayerInCell(float gx, float gy);
  // Every minor-loot roll from now on draws the rarest item, Keys::RUBY (the chance stream
  // yields only zeros), so each loot drop thrown spawns exactly one surface of it.
  static void FixLootRolls();

  // Builds the level's room (written and read as the game does) and makes it current; the
  // room before it goes first. The player, when there is one, joins it. Object ids follow
  // the order of the level's records: record i gets id i.
  // loadedAs, when given, is the name the room is loaded by, while the file's header keeps
  // the level's own name (a state of a room is loaded by one name and records another).
  PlayableArea& enter(const Content::LevelBuilder& level, const std::string& arrival = "", int state = 0,
                      const std::string& loadedAs = "");
  // One frame as the stage runs it: the room advances, then draws, which updates its objects.
  void frame(double dt = 1.0 / 60.0);
  void frames(int count, double dt = 1.0 / 60.0);
  // Drops the current room.
  void leave();
  // The current room's object with this id as its class; std::runtime_error when there is
  // none or it is of another class.
  template <typename T>
  T& objectAs(int id) const {
    T* found = dynamic_cast<T*>(room->objectById(id));
    if (found == nullptr) throw std::runtime_error("object " + std::to_string(id) + " is no " + typeid(T).name());
    return *found;
  }

  TempDir dir;
  ScopedCwd cwd{dir.path()};
  EventAggregator events;
  RecordingAudio audio;
  RecordingDrawTarget draws;
  Pak::Atlas atlas{{}, {}, nullptr, 0};
  SurfaceComposer composer{&atlas, COMPOSER_HEADLESS};
  GameContext context;
  Camera camera;
  std::unique_ptr<Profile> profile;
  // The player the rooms join; none unless a test makes one.
  Player* player = nullptr;
  // The same player as room objects see it, for tests that need no more of it.
  PlayerPresence* presence = nullptr;
  // The UI hub the rooms entered from now on hand to their objects; none unless a test sets one.
  UI::MessagePump* pump = nullptr;
  std::unique_ptr<PlayableArea> room;

  // The harness's player script: it walks nowhere by itself and reports the engine's calls
  // as script messages: "player-hurt" {hp} and "player-recoil" {x, y}.
  static const char* const PLAYER_SCRIPT;

private:
  int atlasRow_ = 0;
  std::unique_ptr<Player> ownPlayer_;
  bool ownFont_ = false;
};

// Places the resource with its top-left corner at cell (gx, gy); answers the id the room
// gives its object, the index of its record.
int Place(Content::LevelBuilder& level, const std::string& resource, float gx, float gy, float w = 1.0f,
          float h = 1.0f);

} // namespace Velkor::Tests
