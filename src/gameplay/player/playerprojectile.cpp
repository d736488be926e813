/*
 * Sets up an arrow's physics body once, then watches it every frame. The body's activated flag
 * links it with the rest of the game: set here at construction, and found cleared in update after
 * a hit. Both endings hide the surface and set removed, but only leaving the view also detaches
 * the body.
 */
#include "gameplay/player/playerprojectile.h"

#include "physics/culling.h"
#include "physics/phys.h"
#include "gameplay/player/gauntlet.h"
#include "gameplay/player/itemspawner.h"
#include "gameplay/player/player.h"
#include "resources/playerkeys.h"
#include "profile/profile.h"
#include "render/camera.h"
#include "render/surface.h"

namespace Velkor {

namespace {
constexpr float AFTER_IMAGE_DEPTH = 0.1f;
constexpr float BOX_WIDTH = 0.8f;
constexpr float BOX_HEIGHT = 0.05f;
} // namespace

PlayerProjectile::PlayerProjectile(Surface* surface, int id, Player* player, Camera* camera, ItemSpawner* spawner)
    : InteractiveObject(id), surface_(surface), camera_(camera), spawner_(spawner) {
  const Profile* profile = player != nullptr ? player->getProfile() : nullptr;
  // Read once, so a profile change does not alter an arrow already made. Without a player or
  // profile the arrow is the plain one.
  upgraded_ = profile != nullptr && profile->getBoolean(Equippable::Gauntlet::ARROW_UPGRADE);
  if (PhysicalProperties* body = surface->body) {
    body->affectedByDynamicStoppers = false;
    body->gravity = false;
    body->baseDamage = upgraded_ ? 2.0f : 1.0f;
    body->resolveDynamic = false;
    body->resolveStatic = false;
    body->activated = true;
    body->type = SCRIPT_TYPE;
    body->bb = ScaleBB(body->bb, BOX_WIDTH, BOX_HEIGHT);
  }
  surface->translate(AXIS_Z, DEPTH);
}

void PlayerProjectile::update(double dt) {
  sinceAfterImage_ += dt;
  PhysicalProperties* body = surface_->body;
  if (body == nullptr) return;
  if (upgraded_ && sinceAfterImage_ >= AFTER_IMAGE_SECONDS && afterImages_ < MAX_AFTER_IMAGES &&
      spawner_ != nullptr) {
    ++afterImages_;
    const Vector3& at = surface_->translation();
    spawner_->spawn(Keys::Particles::ARROW_AFTER_IMAGES, nullptr, at.x, at.y, AFTER_IMAGE_DEPTH, nullptr, "");
    // Reset to zero rather than reduced by the interval, so a long frame of 0.2 seconds leaves one
    // image, not four.
    sinceAfterImage_ = 0.0;
  }
  if (!body->activated) {
    // A target took the hit.
    surface_->visible = false;
    removed = true;
    return;
  }
  if (camera_ == nullptr) return;
  ViewPort view;
  camera_->getViewPort(&view);
  if (Culling().firstInsideSecond(body->bb, view.box)) return;
  // Out of sight: gone for good, its object with it.
  surface_->visible = false;
  // The body is flagged and cut from its owner before the surface lets go of it; a later update
  // then stops at the null check.
  body->activated = false;
  body->removed = true;
  body->owner = nullptr;
  surface_->body = nullptr;
  removed = true;
}

} // namespace Velkor
