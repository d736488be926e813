/*
 * Turns a fast vertical crossing of a line into a sound and a splash sprite. A collision that
 * passes the speed and cooldown tests plays the sound, spawns the sprite and then restarts one
 * timer, which updateEntity runs down. The timer belongs to the line, not to the body that hit it,
 * so a second body arriving during the cooldown is ignored too.
 */
#include "gameplay/objects/watersurface.h"

#include "core/logger.h"
#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "gameplay/player/itemspawner.h"
#include "render/gridcoordsystem.h"
#include "render/surface.h"
#include "scriptvalues/luatypes.h"

#include <cmath>
#include <exception>

namespace Velkor {

namespace {
// The splash sprite's height above the line, in cells.
constexpr float SPLASH_RISE = 3.4f;
} // namespace

WaterSurface::WaterSurface(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                           const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile) {
  splashTimer_.registerTimer(SPLASH_TIMER, COOLDOWN);
  PhysicalProperties* body = surface_->body;
  body->type = SCRIPT_TYPE;
  body->interactsWithPlayer = true;
  body->interactsWithPlayerSword = false;
  body->damagesPlayer = false;
  body->resolveStatic = false;
  body->resolveDynamic = false;
  body->resolveOptOut = true;
  body->gravity = false;
  body->velocity = Vector2();
  bbScaleX(0.5f);
  bbScaleY(0.5f);
  surface_->hideInStaticRender = false;
}

void WaterSurface::updateEntity(double dt) { splashTimer_.reduceTick(dt); }

void WaterSurface::onCollide(PhysicalProperties* own, PhysicalProperties* other) {
  NativeEntity::onCollide(own, other);
  // The sign of the speed is dropped: falling in at -2.0 and leaping out at 2.0 both splash, while
  // exactly 1.5 does not. The negated comparison also turns away a NaN speed.
  if (other == nullptr || coolingDown() || !(std::fabs(other->velocity.y) > SPLASH_SPEED)) return;
  if (audio_ != nullptr) audio_->playSoundFx(Sounds::CLOTH_TEAR, 1.0f, true);
  splash(other);
  // Restarted even when the sprite could not be spawned, so a missing sprite logs at most one
  // error per cooldown.
  splashTimer_.restart(SPLASH_TIMER);
}

void WaterSurface::splash(const PhysicalProperties* other) {
  if (spawner_ == nullptr) return;
  Scripting::HeldTable scale;
  scale["bbScaleX"].reset(Scripting::CreateLuaNumber(0));
  scale["bbScaleY"].reset(Scripting::CreateLuaNumber(0));
  std::unique_ptr<Scripting::LuaMember> args(Scripting::AdoptTable(std::move(scale)));

  const auto [cx, cy] = GetCenterOfBB(other->bb);
  const auto centre = GridCoordSystem::TranslateNdcToGrid({cx, cy, 0.0f, 0.0f, 0.0f});
  const float x = centre.x - other->bb.width / GridCoordSystem::Unit.w;
  // The height comes from this entity and not from the body, so the splash sits on the line
  // however deep the body already is.
  const float y = entityGrid().y + SPLASH_RISE;
  try {
    spawner_->spawnGrid(SPLASH, nullptr, x, y, 0.0f, std::move(args), "");
  } catch (const std::exception& e) {
    // The sound is the splash's part that always works; a pack without the sprite keeps the room.
    Log::Write(Log::error, std::string("The water surface of ") + levelFile_ + " cannot throw its splash: " + e.what());
  }
}

} // namespace Velkor
