#pragma once

#include "physics/phys.h"
#include "player/player.h"
#include "support/playerharness.h"

namespace Velkor::Tests {

// The harness's new player, standing still with its body's bottom-left corner at (x, bottom).
inline Player& StandPlayer(PlayerHarness& room, float x, float bottom) {
  Player& player = room.makePlayer();
  PhysicalProperties* body = player.getProperty();
  body->bb.x = x;
  body->bb.y = bottom + body->bb.height;
  body->velocity = Vector2();
  return player;
}

} // namespace Velkor::Tests
