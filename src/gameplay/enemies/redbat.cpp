#include "gameplay/enemies/redbat.h"

#include "core/gamecontext.h"
#include "gameplay/enemies/bodypreset.h"
#include "gameplay/enemies/creaturekit.h"
#include "gameplay/player/playerpresence.h"
#include "sound/sounds.h"
#include "profile/profile.h"
#include "render/surface.h"

namespace Velkor {

const std::string RedBat::KNOT_KILLED = "4d582d1d-538f-4f18-b206-81c52f6023a0";

namespace {

constexpr float DEPTH = 0.5f;
constexpr float BOX_SCALE = 0.5f;
// The player is near: closer than this (squared, between box corners) and at most this many
// cells above the bat.
constexpr float NEAR_SQUARED = 0.6f;
constexpr float NEAR_CELLS_ABOVE = 2.0f;
constexpr float DIVE_SPEED = 1.5f;

} // namespace

RedBat::RedBat(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
               const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile), redBatStory_(surface),
      redBatAI_(surface, player) {
  BodyPreset::Flier(surface->body);
  bindDirectionToSpeed(true);
  setMaxHitPoints(1);
  surface->translate(AXIS_Z, DEPTH);
  bbScaleX(BOX_SCALE);
  bbScaleY(BOX_SCALE);

  redBatStory_.track("hangs")
      .While([this] {
        return redBatAI_.sqDistToPlayer() > NEAR_SQUARED || playerGrid().y - entityGrid().y > NEAR_CELLS_ABOVE;
      })
      .track("default")
      .then([this] {
        Creature::Play(context_->audio, Sounds::LITTLE_MOUSE);
        Creature::Play(context_->audio, Sounds::FLUTTERING);
        // Along the line between the box corners; with none (corners together) it stays put.
        surface_->body->velocity = redBatAI_.dirToPlayer() * DIVE_SPEED;
      });

  const Profile* profile = player != nullptr ? player->getProfile() : nullptr;
  if (hasArg("sentinel_quest") && profile != nullptr && profile->getBoolean(KNOT_KILLED)) removeEntity();
}

void RedBat::updateEntity(double dt) { redBatStory_.tick(dt); }

} // namespace Velkor
