/*
 * Draws a small animated picture just above the player while it is switched on. The constructor
 * sizes the sprite, show and hide change its track together with the flag, and render reads the
 * player's position afresh on each call.
 */
#include "gameplay/player/compass.h"

#include "core/gamecontext.h"
#include "gameplay/player/player.h"
#include "resources/playerkeys.h"
#include "render/animation.h"
#include "render/scenegraph.h"
#include "render/surface.h"
#include "render/surfacecomposer.h"

namespace Velkor {

namespace {
constexpr float PIXELS_PER_CELL = 16.0f;
constexpr float ABOVE_PLAYER = 0.1f;
constexpr float DEPTH = 0.999f;
} // namespace

Compass::Compass(Player* player, GameContext* context)
    : player_(player),
      sprite_(context->composer->create(context->resources.at(Keys::COMPASS_PROGRESS), nullptr)) {
  float w = static_cast<float>(sprite_->pixelWidth) / PIXELS_PER_CELL;
  float h = static_cast<float>(sprite_->pixelHeight) / PIXELS_PER_CELL;
  // An animated picture is a sheet, so its size is that of one frame: 128 pixels make 8 cells, and
  // 4 frames per row reduce that to 2. Counts that are not positive leave the whole picture as the
  // size and avoid a division by zero.
  if (sprite_->animation && sprite_->animation->framesPerRow() > 0 && sprite_->animation->framesPerColumn() > 0) {
    w /= static_cast<float>(sprite_->animation->framesPerRow());
    h /= static_cast<float>(sprite_->animation->framesPerColumn());
  }
  sprite_->scaleGrid(w, h);
  sprite_->translateGrid(0.0f, 0.0f, 0.0f);
}

Compass::~Compass() = default;

void Compass::show() {
  if (sprite_->animation) sprite_->animation->setTrack("running", false, true, false);
  shown_ = true;
}

void Compass::hide() {
  if (sprite_->animation) sprite_->animation->setTrack("stopped", false, true, false);
  shown_ = false;
}

void Compass::render(double dt, SceneDrawTarget* target) {
  if (!shown_) return;
  const Vector2 at = player_->position();
  sprite_->translate(at.x, at.y + ABOVE_PLAYER, DEPTH);
  target->draw(sprite_.get(), dt);
}

} // namespace Velkor
