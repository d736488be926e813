#pragma once

#include "scriptvalues/luatypes.h"
#include "scriptvalues/scriptevents.h"
#include "support/roomharness.h"

#include <memory>
#include <string>
#include <vector>

namespace Velkor {
class Player;
}

namespace Velkor::Tests {

// The fixture player script "scripts/special/player.lua": held bits become velocities, and
// every call the engine makes into the script is reported back as a script message named
// "fixture-" and the call ("fixture-hurt" with {hp}, "fixture-bottle", ...). It turns
// invincible after a hit, as a real player script does.
extern const char* const FIXTURE_PLAYER_SCRIPT;

// Script messages as they came, each with a copy of its data.
class ScriptMessageLog : public SubscribeTo<Event::ScriptEvent> {
public:
  explicit ScriptMessageLog(EventAggregator* events);
  ~ScriptMessageLog() override;
  void handle(const Event::ScriptEvent& event) override;

  // The data of the messages of that name, in order.
  std::vector<const Scripting::LuaMember*> named(const std::string& name) const;
  int count(const std::string& name) const { return static_cast<int>(named(name).size()); }

  std::vector<std::string> names;
  std::vector<std::unique_ptr<Scripting::LuaMember>> data;

private:
  EventAggregator* events_;
};

// A room harness with what a player needs: the two fonts, the four armour sheets (tracks
// idle, walk, jump, fall, hurt), the compass, the seven kinds of minor loot with their
// bodies and object types, and the fixture player script. The player joins the rooms the
// harness enters after it was made.
class PlayerHarness : public RoomHarness {
public:
  PlayerHarness();
  ~PlayerHarness();

  // A new player from the profile as it stands, drawing into `draws`; the room is left first.
  Player& makePlayer();
  // One frame as the stage runs it: player and room advance, the camera follows, room and
  // player draw.
  void playFrame(double dt = 1.0 / 60.0);
  void playFrames(int count, double dt = 1.0 / 60.0);
  // How often the surface was drawn since draws was last cleared.
  int drawCount(const Surface* surface) const;

  ScriptMessageLog messages{&events};
  std::unique_ptr<Player> ownPlayer;
};

} // namespace Velkor::Tests
