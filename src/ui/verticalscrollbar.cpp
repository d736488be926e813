/*
 * Draws a vertical scroll bar with one sprite, which is moved and switched to another track for
 * each piece. Every update draws the ends, the body cells and the thumb in a fixed order, from the
 * position and the fraction last stored by setGridPosition and report.
 */
#include "ui/verticalscrollbar.h"

#include "core/gamecontext.h"
#include "render/animation.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"
#include "ui/guisurface.h"
#include "resources/screenkeys.h"

namespace Velkor::UI {

namespace {
const std::string TOP = "0";
const std::string BODY = "1";
const std::string BOTTOM = "2";
const std::string THUMB = "3";
} // namespace

struct VerticalScrollBarImpl {
  GameContext* context;
  int height;
  float progress = 0.0f;
  std::unique_ptr<Surface> sprite;
  float x = 0.0f;
  float y = 0.0f;
  float depth = 1.1f;

  VerticalScrollBarImpl(GameContext* context_, int height_)
      : context(context_), height(height_), sprite(MakeGuiSurface(context_, Keys::Gui::SCROLLBARS)) {}

  // offset counts cells downward and is therefore subtracted from y. The track is chosen before
  // the draw, because the shared sprite still shows the piece drawn before.
  void drawPiece(const std::string& track, float offset, double dt) {
    sprite->translateGrid(x, y - offset, depth);
    if (sprite->animation) sprite->animation->setTrack(track, false, true, false);
    context->renderer->draw(sprite.get(), dt);
  }
};

VerticalScrollBar::VerticalScrollBar(GameContext* context, int height)
    : impl_(std::make_unique<VerticalScrollBarImpl>(context, height)) {}

VerticalScrollBar::~VerticalScrollBar() = default;

// The first body piece covers the top piece; the thumb lies over the body.
void VerticalScrollBar::update(double dt) {
  impl_->drawPiece(TOP, 0.0f, dt);
  for (int k = 0; k < impl_->height; ++k) impl_->drawPiece(BODY, static_cast<float>(k), dt);
  impl_->drawPiece(BOTTOM, static_cast<float>(impl_->height), dt);
  // With height 8 and fraction 0.25 the thumb is drawn 2 cells below the top. The fraction is used
  // as reported, without clamping.
  impl_->drawPiece(THUMB, static_cast<float>(impl_->height) * impl_->progress, dt);
}

void VerticalScrollBar::setGridPosition(float x, float y) {
  impl_->x = x;
  impl_->y = y;
}

void VerticalScrollBar::report(float fraction) { impl_->progress = fraction; }

} // namespace Velkor::UI
