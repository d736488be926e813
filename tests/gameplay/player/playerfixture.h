#pragma once

#include "content/levelbuilder.h"
#include "gameplay/player/player.h"
#include "support/fakes.h"
#include "support/playerharness.h"

#include <gtest/gtest.h>

#include <string>

namespace Velkor::Tests {

// The player in a room of the shared harness: a floor with its top at FLOOR_TOP that ends
// in a ledge at LEDGE_X, a lower floor to the right, and a soft platform above the floor's
// left part, thin enough to stand under. The player starts standing at START_X.
class PlayerTest : public ::testing::Test {
protected:
  static constexpr float FLOOR_TOP = -0.46666667f;
  static constexpr float LEDGE_X = 0.6f;
  static constexpr float LOWER_FLOOR_TOP = -0.86666667f;
  static constexpr float PLATFORM_TOP = -0.2f;
  static constexpr float PLATFORM_LEFT = -0.76f;
  static constexpr float START_X = -0.2f;
  static constexpr double FRAME = 1.0 / 60.0;

  PlayerTest();

  // A player from the profile as it stands, in a freshly entered room.
  void makePlayer();
  void frame(double dt = FRAME) { harness.playFrame(dt); }
  void frames(int count, double dt = FRAME) { harness.playFrames(count, dt); }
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

  PlayerHarness harness;
  Content::LevelBuilder level{"test/room.level"};
  Player* player = nullptr;
  // Short names for the harness's parts.
  Profile* profile = harness.profile.get();
  Camera& camera = harness.camera;
  GameContext& context = harness.context;
  EventAggregator& events = harness.events;
  RecordingAudio& audio = harness.audio;
  RecordingDrawTarget& target = harness.draws;
  ScriptMessageLog& messages = harness.messages;

private:
  int platformId_ = -1;
};

} // namespace Velkor::Tests
