/*
 * Draws a sprite as the selection frame, at the place last given through setGridPosition and at
 * the depth fixed on construction.
 */
#include "ui/dropmenuselector.h"

#include "core/gamecontext.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"
#include "ui/guisurface.h"
#include "resources/screenkeys.h"

namespace Velkor::UI {

DropMenuSelector::DropMenuSelector(GameContext* context, float depth)
    : context_(context), depth_(depth), frame_(MakeGuiSurface(context, Keys::Hud::HUD_SELECTOR)) {}

DropMenuSelector::~DropMenuSelector() = default;

void DropMenuSelector::update(double dt) { context_->renderer->draw(frame_.get(), dt); }

// For a cell at (3, 2) the frame starts at (2.5, 2.5), half a cell left and up.
void DropMenuSelector::setGridPosition(float x, float y) { frame_->translateGrid(x - 0.5f, y + 0.5f, depth_); }

} // namespace Velkor::UI
