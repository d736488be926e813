#include "gameplay/objects/gem.h"

#include "core/gamecontext.h"
#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "gameplay/enemies/creaturekit.h"
#include "gameplay/player/playerpresence.h"
#include "profile/profile.h"
#include "render/gridcoordsystem.h"
#include "render/surface.h"

#include <cmath>
#include <cstdio>

namespace Velkor {

namespace {

// As %.1f writes it: stored saves hold keys in this form.
std::string positionStr(float value) {
  char text[64];
  std::snprintf(text, sizeof(text), "%.1f", static_cast<double>(value));
  return text;
}

// The level and the grid cell of the box's centre.
std::string KeyOf(const PhysicalProperties* body, const std::string& levelFile) {
  const auto [x, y] = GetCenterOfBB(body->bb);
  const auto grid = GridCoordSystem::TranslateNdcToGrid({x, y, 0.0f, 0.0f, 0.0f});
  return Gem::KEY_PREFIX + levelFile + "_" + positionStr(grid.x) + "_" + positionStr(grid.y);
}

} // namespace

std::string Gem::generateKey(PhysicalProperties* body, const std::string& levelFile) const {
  return KeyOf(body, levelFile);
}

Gem::Gem(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
         const std::string& levelFile, const std::string& sparkleResource, int value)
    : NativeConsumable(surface, id, player, context, spawner, levelFile, KeyOf(surface->body, levelFile)),
      sparkleResource_(sparkleResource), value_(value) {
  if (player_ != nullptr) ai_ = std::make_unique<AI>(surface_, player_);
  PhysicalProperties* body = surface_->body;
  // Gems never push one another apart.
  body->type = GEM_TYPE;
  body->typeWhitelist.insert(GEM_TYPE);
  const auto [x, y] = GetCenterOfBB(body->bb);
  restPosition_ = Point{x, y};
  // A random phase keeps neighbouring gems out of step.
  bobStart_ = bobTime_ = rand() * 49.0 + 1.0;
  bbScaleX(HIDDEN_SCALE);
  bbScaleY(HIDDEN_SCALE);
}

void Gem::updateEntity(double dt) {
  NativeConsumable::updateEntity(dt);
  if (surface_->spawned) return;
  if (!revealed_) {
    revealed_ = ai_ != nullptr && ai_->isRevealed();
    bobTime_ += dt;
    if (!revealed_) return;
  } else {
    bobTime_ += dt;
  }
  if (bobTime_ >= bobStart_ + PERIODIC_TIME) bobTime_ = bobStart_;
  bbScaleX(REVEALED_SCALE);
  bbScaleY(REVEALED_SCALE);
  const double y = restPosition_.y - BOB_AMPLITUDE * std::cos(BOB_RATE * bobTime_);
  translate(restPosition_.x, static_cast<float>(y));
}

void Gem::onConsumed() {
  Profile* profile = player_ != nullptr ? player_->getProfile() : nullptr;
  if (profile != nullptr) profile->increaseGold(static_cast<unsigned>(value_));
  if (player_ != nullptr) player_->notifyGold(value_);
  if (context_->audio != nullptr) context_->audio->playSoundFx(Sounds::GEM_PICK_UP, 1.0f, true);
  const Point cell = entityGrid();
  // A pack without the sparkle is reported by the spawn, and the gem is taken all the same.
  Creature::Spawn(spawner_, levelFile_, sparkleResource_, Creature::At::GRID, cell.x - 0.5f, cell.y + 0.5f,
                  entityZValue());
}

} // namespace Velkor
