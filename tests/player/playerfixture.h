#pragma once

#include "app/eventaggregator.h"
#include "app/gamecontext.h"
#include "audio/audioplayer.h"
#include "physics/tilephysicsengine.h"
#include "player/player.h"
#include "profile/profile.h"
#include "render/camera.h"
#include "render/scenegraph.h"
#include "render/surfacecomposer.h"
#include "resources/atlas.h"
#include "scripting/luatypes.h"
#include "scripting/scriptevents.h"
#include "support/tempdir.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Velkor::Tests {

// Every sound effect asked for.
class RecordingAudio : public AudioPlayer {
public:
  void playBackgroundMusic(AudioType::Type, float) override {}
  void playSoundFx(AudioType::Type type, float volume, bool force) override { effects.push_back({type, volume, force}); }
  void stopBackgroundMusic() override {}
  void volume(const AudioVolume&, int) override {}
  void update() override {}

  struct Effect {
    int type;
    float volume;
    bool force;
  };
  std::vector<Effect> effects;
};

// Every draw, with the view matrix in force and where the surface stood.
class RecordingTarget : public SceneDrawTarget {
public:
  struct Draw {
    Surface* surface;
    glm::mat4 view;
    Vector3 at;
    std::pair<float, float> scale;
    double dt;
  };

  void pushViewMatrix(const glm::mat4& view) override { views.push_back(view); }
  void popViewMatrix() override { views.pop_back(); }
  void draw(Surface* surface, double dt) override;

  int count(const Surface* surface) const;
  void clear() { draws.clear(); }

  std::vector<glm::mat4> views;
  std::vector<Draw> draws;
};

// Events of one type as they came; script messages keep a copy of their data.
template <typename E>
class EventLog : public SubscribeTo<E> {
public:
  explicit EventLog(EventAggregator* events) : events_(events) { events_->template subscribe<E>(this); }
  ~EventLog() override { events_->template unsubscribe<E>(this); }
  void handle(const E& event) override { received.push_back(event); }
  std::vector<E> received;

private:
  EventAggregator* events_;
};

class ScriptMessageLog : public SubscribeTo<Event::ScriptEvent> {
public:
  explicit ScriptMessageLog(EventAggregator* events);
  ~ScriptMessageLog() override;
  void handle(const Event::ScriptEvent& event) override;

  // The messages of that name, in order.
  std::vector<const Scripting::LuaMember*> named(const std::string& name) const;
  int count(const std::string& name) const { return static_cast<int>(named(name).size()); }
  std::vector<std::string> names;
  std::vector<std::unique_ptr<Scripting::LuaMember>> data;

private:
  EventAggregator* events_;
};

// The fixture's player script: held bits become velocities, and every call the engine
// makes into it is reported back as a script message named "fixture-" and the call.
extern const char* const FIXTURE_PLAYER_SCRIPT;

// A player in a small room of tiles with real physics and Lua: a floor with its top at
// FLOOR_TOP that ends in a ledge at LEDGE_X, a lower floor to the right, and a soft
// platform above the floor's left part. The player starts standing at START_X.
class PlayerTest : public ::testing::Test {
protected:
  static constexpr float FLOOR_TOP = -0.5f;
  static constexpr float LEDGE_X = 0.6f;
  static constexpr float LOWER_FLOOR_TOP = -0.9f;
  static constexpr float PLATFORM_TOP = -0.2f;
  static constexpr float PLATFORM_LEFT = -1.4f;
  static constexpr float START_X = -0.5f;
  static constexpr double FRAME = 1.0 / 60.0;

  PlayerTest();
  ~PlayerTest() override;

  // Builds the player from the profile as it stands and joins it to the room.
  void makePlayer();
  // One frame as the stage runs it: player, physics, camera, drawing.
  void frame(double dt = FRAME);
  void frames(int count, double dt = FRAME);
  void press(InputAction action, bool virtualKey = false) { player->actionKeyPressed(action, virtualKey); }
  void release(InputAction action, bool virtualKey = false) { player->actionKeyReleased(action, virtualKey); }
  // Places the body's bottom-left corner.
  void placeAt(float x, float bottom);
  float bottom() const;
  // A body of the room with the given object type, resolving nothing, over the player.
  PhysicalProperties* addHazard(int objectType, float baseDamage, int damage);
  // Configures one key of the player, as the player script would.
  void configure(const std::string& key, Scripting::LuaMember* value);
  Surface* fontSheet(const std::string& font) const;

  TempDir dir;
  ScopedCwd cwd{dir.path()};
  EventAggregator events;
  RecordingAudio audio;
  std::unique_ptr<Pak::Atlas> atlas;
  std::unique_ptr<SurfaceComposer> composer;
  GameContext context;
  std::unique_ptr<Profile> profile;
  Camera camera;
  std::unique_ptr<TilePhysicsEngine> engine;
  RecordingTarget target;
  ScriptMessageLog messages{&events};
  std::unique_ptr<Player> player;
};

} // namespace Velkor::Tests
